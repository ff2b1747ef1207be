/*
 * Loads the tag module at run time with dlopen, checks its interface version and resolves its read
 * and write functions into Read and Write; Get opens the module beside this library once and keeps
 * it.
 */
#include "Id3Module.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <dlfcn.h>

namespace
{

const char* const kModuleName = "libaudorin_id3.so";

// An address inside this library, to ask the loader where the library lies.
void Anchor() {}

} // namespace

CId3Module::~CId3Module()
{
    dlclose(m_handle);
}

const CId3Module* CId3Module::Get()
{
    // Never closed, as a linked library would not be.
    static const CId3Module* const module = Open(DefaultPath()).release();
    return module;
}

std::unique_ptr<CId3Module> CId3Module::Open(const wxString& path)
{
    if (path.empty())
        return nullptr;
    void* handle = dlopen(path.fn_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        wxLogDebug("The tag module cannot be loaded: %s", dlerror());
        return nullptr;
    }
    std::unique_ptr<CId3Module> module(new CId3Module(handle));
    // The object owns the handle, so returning null here destroys it and its destructor closes the
    // library again.
    if (!module->Resolve())
    {
        wxLogDebug("%s is not a tag module of this version.", path);
        return nullptr;
    }
    return module;
}

bool CId3Module::Resolve()
{
    auto version = reinterpret_cast<MelId3InterfaceVersionFn>(dlsym(m_handle, MEL_ID3_INTERFACE_VERSION_NAME));
    if (!version || version() != MEL_ID3_INTERFACE_VERSION)
        return false;
    Read = reinterpret_cast<MelId3ReadFn>(dlsym(m_handle, MEL_ID3_READ_NAME));
    Write = reinterpret_cast<MelId3WriteFn>(dlsym(m_handle, MEL_ID3_WRITE_NAME));
    return Read && Write;
}

wxString CId3Module::DefaultPath()
{
    Dl_info info{};
    // dladdr on a function of this library gives the path of the file it was loaded from, whose
    // folder is where the module is looked for.
    if (!dladdr(reinterpret_cast<void*>(&Anchor), &info) || !info.dli_fname)
        return wxString();
    wxFileName library(wxString(info.dli_fname, *wxConvFileName));
    return wxFileName(library.GetPath(), kModuleName).GetFullPath();
}
