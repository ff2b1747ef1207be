#pragma once

// One plug-in library: the shared object opened with dlopen, its checked
// description and the modules it offers. Knows no window.

#include "plugin_api.h"

#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// What the host keeps of one module: its texts copied, its calls as given.
struct SPlugInModule
{
    wxString strName;
    wxString strVersion;
    wxString strCopyright;
    wxString strURL;
    wxString strComment;
    wxImage bitmap; // not Ok() when the module has none
    bool bFullScreen = false;
    const ModuloraModule* pCalls = nullptr;
};

class CPlugInLibrary
{
public:
    ~CPlugInLibrary();
    CPlugInLibrary(const CPlugInLibrary&) = delete;
    CPlugInLibrary& operator=(const CPlugInLibrary&) = delete;

    // Opens the library at path and checks its description. Null when the
    // library cannot be used; every problem (also of single modules of a
    // library that loads) is added to problems as a text naming the file.
    static std::unique_ptr<CPlugInLibrary> Open(const wxString& path, std::vector<wxString>& problems);

    const wxString& GetPath() const { return m_path; }
    // The file's name without folder, as lists show it.
    wxString GetFileName() const;
    const std::vector<SPlugInModule>& GetModules() const { return m_modules; }

private:
    CPlugInLibrary(const wxString& path, void* handle);

    bool ReadDescription(std::vector<wxString>& problems);

    wxString m_path;
    void* m_handle = nullptr;
    std::vector<SPlugInModule> m_modules;
};

// A text of a plug-in: UTF-8 (else Latin-1), at most limit bytes read; empty
// for NULL.
wxString PlugInText(const char* text, std::size_t limit = 1024);
// The image of a plug-in's bitmap; not Ok() for NULL or a bitmap out of bounds.
wxImage PlugInBitmap(const ModuloraBitmap* bitmap);
