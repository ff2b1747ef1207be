// The settings store's file (registry.conf): every key and value walked
// through the store, then read by the settings object as at start-up.

#include "Config.h"
#include "FuzzSupport.h"
#include "registry/Registry.h"

namespace
{
void Walk(const reg::CRegistryKey& key, int depth)
{
    for (const wxString& name : key.EnumValues())
    {
        switch (key.GetValueType(name))
        {
        case reg::ValueType::DWord:
            (void)key.QueryDWord(name);
            break;
        case reg::ValueType::String:
            (void)key.QueryString(name);
            break;
        case reg::ValueType::Binary:
            (void)key.QueryBinary(name);
            break;
        case reg::ValueType::None:
            break;
        }
    }
    // Deeper keys only repeat what the file's group lines already took apart.
    if (depth >= 8)
        return;
    for (const wxString& name : key.EnumSubKeys())
        Walk(key.OpenSubKey(name), depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    // wxFileConfig asserts on a group that a file names twice and on a value
    // line without a name, and reads on.
    fuzz::ToleratedAsserts() = {{"fileconf.cpp", "!m_pParent || !m_pLine || !pLine"},
                                {"fileconf.cpp", "!strName.empty()"}};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString path = [] {
        const wxString file = reg::GetStoreFile();
        wxFileName::Mkdir(wxFileName(file).GetPath(), 0700, wxPATH_MKDIR_FULL);
        return file;
    }();
    fuzz::WriteFile(path, data, size);
    reg::ReloadStore();
    reg::CRegistryKey root;
    if (root.Open(wxEmptyString))
        Walk(root, 0);
    // Reading creates missing keys; the batch writes the file once, not per key.
    reg::CWriteBatch batch;
    CConfig config;
    config.ReadRegistry();
    return 0;
}
