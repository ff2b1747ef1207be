#pragma once

// The application's commands on catalog files: new catalog from the
// template, open (converting a predecessor catalog on the way), compact and
// repair. They work whether or not a catalog is open. The Run... operations
// ask the user through dialogs and then call the operation of the same name.

#include <wx/string.h>

#include <functional>

class CConfig;
class wxWindow;

class CCatalogFileCommands
{
public:
    struct SContext
    {
        CConfig* config = nullptr;
        wxString programDirectory;
        // The application's open of a catalog; true when a document opened.
        std::function<bool(const wxString& path)> openDocumentFile;
        // True when a document of the program has that file open.
        std::function<bool(const wxString& path)> isCatalogOpen;
        wxWindow* parent = nullptr;
    };

    explicit CCatalogFileCommands(SContext context);

    void RunNewCatalog();
    void RunOpenCatalog();
    void RunCompactCatalog();
    void RunRepairCatalog();

    // Creates the catalog from the template, makes it the configured catalog
    // and opens it; error box 397 when it cannot be created.
    bool NewCatalog(const wxString& path);
    // Opens a catalog; one that opens becomes the configured catalog.
    bool OpenCatalog(const wxString& path);
    // Makes newPath from the template and imports the predecessor catalog
    // oldPath into it; true when the import succeeded.
    bool ConvertPredecessor(const wxString& oldPath, const wxString& newPath);
    // Compacts source into target; false (and the user told) on failure.
    bool CompactCatalog(const wxString& source, const wxString& target);
    // Repairs the catalog; the success message only when its check passes.
    bool RepairCatalog(const wxString& path);

    static bool IsPredecessorCatalog(const wxString& path);

private:
    wxString TemplatePath() const;
    // True when path is a catalog that must not be replaced: open in a
    // document here, or held by another process (another instance).
    bool IsCatalogInUse(const wxString& path) const;
    // Tells the user that path is in use when it is; true then.
    bool RefuseCatalogInUse(const wxString& path) const;

    SContext m_context;
};
