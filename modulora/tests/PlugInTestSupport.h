#pragma once

// What the plug-in host's tests share: a plug-in folder made of the fixture
// libraries and the fixture's recorded values.

#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "TempDir.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <dlfcn.h>

#include <string>

// The application as the host sees it, with the English string table.
class CPlugInTestServices : public CFakeAppServices
{
public:
    CPlugInTestServices()
    {
        strings = [](unsigned id) { return CStringTable::Get(id, false); };
    }
};

inline wxString FixtureLibrary(const char* name)
{
    return wxString(MODULORA_FIXTURE_DIR) + "/" + name + ".so";
}

inline bool CopyInto(const CTempDir& folder, const wxString& source, const wxString& name)
{
    return wxCopyFile(source, folder.File(name));
}

// A global of the recorder fixture loaded from path (0 when it is not loaded).
inline int RecorderValue(const wxString& path, const char* name)
{
    void* handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return 0;
    int value = 0;
    if (auto* variable = static_cast<int*>(dlsym(handle, name)))
        value = *variable;
    dlclose(handle);
    return value;
}

inline const unsigned char* RecorderBytes(const wxString& path)
{
    // Only while the host keeps the library loaded, which the caller ensures.
    void* handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto* bytes = static_cast<const unsigned char*>(dlsym(handle, "recorder_last_bytes"));
    dlclose(handle);
    return bytes;
}
