/*
 * Carries out the catalog file commands for the application through the callbacks and settings in
 * SContext. Each Run step asks for paths with file dialogs and stops quietly on an empty path,
 * which is what a cancelled dialog gives. It then calls the matching operation, which refuses a
 * target that is open in a document or in use elsewhere, does the work and reports errors in
 * message boxes. Opening goes through the context's openDocumentFile callback, and only a catalog
 * that opened is written into the configuration as the last catalog.
 */
#include "shell/CatalogFileCommands.h"

#include "Config.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "exchange/ConvertOldDlg.h"
#include "exchange/CreateNewCatalog.h"
#include "files/OpenFileLock.h"
#include "shell/NeighbourServices.h"
#include "ui/CatalogFiles.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace
{
wxString AskFile(wxWindow* parent, const wxString& title, unsigned filter, long style)
{
    // The filter is a string resource id, turned into the dialog's filter format.
    wxFileDialog dialog(parent, title, wxString(), wxString(), FileDialogFilter(get_string(static_cast<int>(filter))),
                        style);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // A save dialog's path goes through the catalog helper for save paths, an open dialog's
    // through the plain helper.
    return (style & wxFD_SAVE) ? GetSaveDialogCatalogPath(dialog) : GetDialogPath(dialog);
}
} // namespace

CCatalogFileCommands::CCatalogFileCommands(SContext context) : m_context(std::move(context))
{
}

wxString CCatalogFileCommands::TemplatePath() const
{
    return m_context.programDirectory + "template.org";
}

bool CCatalogFileCommands::IsCatalogInUse(const wxString& path) const
{
    // Its holder would go on writing into the replaced, unlinked file.
    return (m_context.isCatalogOpen && m_context.isCatalogOpen(path)) || files::IsInUse(path);
}

bool CCatalogFileCommands::RefuseCatalogInUse(const wxString& path) const
{
    if (!IsCatalogInUse(path))
        return false;
    ErrorResBox(m_context.parent, 39992, path);
    return true;
}

bool CCatalogFileCommands::IsPredecessorCatalog(const wxString& path)
{
    return path.Lower().EndsWith(".st");
}

void CCatalogFileCommands::RunNewCatalog()
{
    CCreateNewCatalog dialog(m_context.parent);
    // The dialog gets the same in-use test. The lambda captures this, which stays valid because
    // the dialog is shown modally here.
    dialog.m_isCatalogOpen = [this](const wxString& path) { return IsCatalogInUse(path); };
    if (dialog.ShowModal() == wxID_OK)
        NewCatalog(dialog.m_strFileName);
}

bool CCatalogFileCommands::NewCatalog(const wxString& path)
{
    if (RefuseCatalogInUse(path))
        return false;
    // The template is template.org in the program directory; when creation fails, error 397 names
    // the path.
    if (!CDataBase::Create(path, TemplatePath()))
    {
        ErrorResBox(m_context.parent, 397, path);
        return false;
    }
    // The path is made absolute so that the remembered catalog does not depend on the current
    // directory at a later start.
    wxFileName full(path);
    full.MakeAbsolute();
    // Like an opened one, the new catalog is configured once it has opened.
    if (!m_context.openDocumentFile || !m_context.openDocumentFile(full.GetFullPath()))
        return false;
    m_context.config->m_LastDatabase = full.GetFullPath();
    return true;
}

void CCatalogFileCommands::RunOpenCatalog()
{
    wxString path = AskFile(m_context.parent, CMisc::DefaultFileDialogTitle(wxFD_OPEN), 176, wxFD_OPEN);
    if (path.empty())
        return;
    // A .st file, in any case, is converted first: the user confirms, picks a target, and the
    // converted copy is opened in place of the old file.
    if (IsPredecessorCatalog(path))
    {
        CConvertOldDlg notice(m_context.parent);
        if (notice.ShowModal() != wxID_OK)
            return;
        // The save dialog asks before overwriting; ConvertPredecessor still refuses a target that
        // is in use.
        wxString target = AskFile(m_context.parent, get_string(372), 373, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (target.empty())
            return;
        if (!ConvertPredecessor(path, target))
            return;
        path = target;
    }
    OpenCatalog(path);
}

bool CCatalogFileCommands::OpenCatalog(const wxString& path)
{
    if (!m_context.openDocumentFile || !m_context.openDocumentFile(path))
        return false;
    m_context.config->m_LastDatabase = path;
    return true;
}

bool CCatalogFileCommands::ConvertPredecessor(const wxString& oldPath, const wxString& newPath)
{
    if (RefuseCatalogInUse(newPath))
        return false;
    if (!CDataBase::Create(newPath, TemplatePath()))
    {
        ErrorResBox(m_context.parent, 397, newPath);
        return false;
    }
    CDataBase catalog;
    if (!catalog.Open(newPath, 0, 0))
        return false;
    // The template's categories are deleted, then categories, codes, media and properties are read
    // before the import runs against the catalog.
    catalog.DeleteAllCategories();
    catalog.ReadAllCategories();
    catalog.ReadAllCodes();
    catalog.ReadAllMedia();
    catalog.ReadDBProperties();
    // The catalog is closed whatever the outcome; a nonzero import result counts as success.
    bool imported = ImportPredecessorCatalog(catalog, oldPath) != 0;
    catalog.Close();
    return imported;
}

void CCatalogFileCommands::RunCompactCatalog()
{
    // The source must exist; only the target is checked for use, because the target is the file
    // that gets replaced.
    wxString source = AskFile(m_context.parent, get_string(410) + ":", 181, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (source.empty())
        return;
    wxString target = AskFile(m_context.parent, get_string(411) + ":", 181, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (target.empty())
        return;
    CompactCatalog(source, target);
}

bool CCatalogFileCommands::CompactCatalog(const wxString& source, const wxString& target)
{
    // A catalog in use would lose what its holder writes after the swap.
    if (RefuseCatalogInUse(target))
        return false;
    // The status text is shown while the work runs and is cleared in both outcomes.
    SetStatusText(get_string(412));
    wxString error;
    // The leading :: calls the global function of the same name, not this member.
    bool ok = ::CompactCatalog(source, target, error);
    SetStatusText(wxString());
    if (!ok)
        ErrorResBox(m_context.parent, 39993, error);
    return ok;
}

void CCatalogFileCommands::RunRepairCatalog()
{
    wxString path = AskFile(m_context.parent, get_string(413) + ":", 181, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty())
        RepairCatalog(path);
}

bool CCatalogFileCommands::RepairCatalog(const wxString& path)
{
    // Success shows message 415; a failure shows error 39994 with the error text from the repair.
    SetStatusText(get_string(414));
    wxString error;
    bool ok = ::RepairCatalog(path, error);
    SetStatusText(wxString());
    if (ok)
        MessageResBox(415, wxOK | wxICON_INFORMATION);
    else
        ErrorResBox(m_context.parent, 39994, error);
    return ok;
}
