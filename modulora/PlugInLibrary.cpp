/*
 * Loads one plug-in shared object with dlopen and asks its entry point for a description of the
 * API version the host was built for. Each complete module in it becomes an SPlugInModule with
 * copied texts and an image. Open wraps the handle in the object first, so the destructor closes
 * it on any failure, and then runs ReadDescription. Every problem becomes a formatted text in the
 * caller's list. PlugInText and PlugInBitmap convert the plug-in's raw strings and RGBA pixels,
 * bounding how much they read.
 */
#include "PlugInLibrary.h"

#include "MessageBoxes.h"
#include "ModuloraStrings.h"

#include <wx/filename.h>

#include <dlfcn.h>

#include <cstring>

namespace
{
// A bitmap is at most 256*256 = 65536 pixels, so width*height and 4*i stay far inside int.
constexpr int kMaxBitmapSide = 256;

// A module the host can drive: a name and the three calls every visualizer
// answers; the settings dialog is optional.
bool IsComplete(const ModuloraModule& module)
{
    // A null or empty name fails just like a missing call; configure is not required.
    return module.name && *module.name && module.start && module.stop && module.wave_data;
}
} // namespace

wxString PlugInText(const char* text, std::size_t limit)
{
    if (!text)
        return wxString();
    // strnlen stops at limit, so an unterminated text is read no further than limit bytes.
    std::size_t length = strnlen(text, limit);
    wxString result = wxString::FromUTF8(text, length);
    // FromUTF8 yields an empty string for invalid UTF-8. Each byte is then taken as a Latin-1
    // character, so any non-empty input gives non-empty text.
    if (result.empty() && length > 0)
        result = wxString(text, wxConvISO8859_1, length);
    return result;
}

wxImage PlugInBitmap(const ModuloraBitmap* bitmap)
{
    if (!bitmap || !bitmap->rgba || bitmap->width < 1 || bitmap->height < 1 || bitmap->width > kMaxBitmapSide ||
        bitmap->height > kMaxBitmapSide)
        return wxImage();
    const int pixels = bitmap->width * bitmap->height;
    // false skips clearing, since the loop writes every pixel.
    wxImage image(bitmap->width, bitmap->height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < pixels; ++i)
    {
        // The source is packed RGBA, 4 bytes a pixel, while wxImage keeps RGB and alpha in
        // separate arrays.
        const unsigned char* pixel = bitmap->rgba + 4 * i;
        std::memcpy(rgb + 3 * i, pixel, 3);
        alpha[i] = pixel[3];
    }
    return image;
}

CPlugInLibrary::CPlugInLibrary(const wxString& path, void* handle) : m_path(path), m_handle(handle)
{
}

CPlugInLibrary::~CPlugInLibrary()
{
    // Closing the handle unloads the library's code and data, which every pCalls of m_modules
    // points into.
    if (m_handle)
        dlclose(m_handle);
}

wxString CPlugInLibrary::GetFileName() const
{
    return wxFileName(m_path).GetFullName();
}

std::unique_ptr<CPlugInLibrary> CPlugInLibrary::Open(const wxString& path, std::vector<wxString>& problems)
{
    using namespace modulora_strings;
    const wxString file = wxFileName(path).GetFullName();
    // RTLD_NOW: a library with a missing symbol fails here, not in the middle of a call.
    void* handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        // dlerror describes the failed dlopen; PlugInText turns a null reason into empty text.
        const char* reason = dlerror();
        problems.push_back(wxString::Format(get_string(kCannotOpen), file, PlugInText(reason)));
        return nullptr;
    }
    // From here the unique_ptr owns the handle, so returning null after a bad description closes
    // it through the destructor.
    std::unique_ptr<CPlugInLibrary> library(new CPlugInLibrary(path, handle));
    if (!library->ReadDescription(problems))
        return nullptr;
    return library;
}

bool CPlugInLibrary::ReadDescription(std::vector<wxString>& problems)
{
    using namespace modulora_strings;
    const wxString file = GetFileName();
    // Clears any earlier error so that a failing dlsym is judged only on its own result.
    dlerror();
    auto entry = reinterpret_cast<ModuloraEntryPoint>(dlsym(m_handle, MODULORA_ENTRY_POINT_NAME));
    if (!entry)
    {
        problems.push_back(wxString::Format(get_string(kNoEntryPoint), file));
        return false;
    }
    const ModuloraLibrary* description = nullptr;
    // An exception thrown out of the plug-in is treated the same as a missing description.
    try
    {
        description = entry(MODULORA_API_VERSION);
    }
    catch (...)
    {
        description = nullptr;
    }
    if (!description)
    {
        problems.push_back(wxString::Format(get_string(kNoDescription), file));
        return false;
    }
    // Only the first member is read before the versions match: the rest may
    // have another layout.
    if (description->api_version != MODULORA_API_VERSION)
    {
        problems.push_back(
            wxString::Format(get_string(kWrongVersion), file, description->api_version, MODULORA_API_VERSION));
        return false;
    }
    // module_count must lie in 1..MODULORA_MAX_MODULES before the array is indexed.
    if (description->module_count < 1 || description->module_count > MODULORA_MAX_MODULES || !description->modules)
    {
        problems.push_back(wxString::Format(get_string(kNoDescription), file));
        return false;
    }
    for (int i = 0; i < description->module_count; ++i)
    {
        const ModuloraModule& calls = description->modules[i];
        // An incomplete module is reported and skipped; the library still loads if another module
        // is complete.
        if (!IsComplete(calls))
        {
            // An unnamed module is named by its 1-based place, so the third becomes "#3".
            wxString name = PlugInText(calls.name);
            problems.push_back(
                wxString::Format(get_string(kBadModule), name.empty() ? wxString::Format("#%d", i + 1) : name, file));
            continue;
        }
        SPlugInModule module;
        // Names are capped at 255 bytes; the other texts use the default 1024.
        module.strName = PlugInText(calls.name, 255);
        module.strVersion = PlugInText(calls.version);
        module.strCopyright = PlugInText(calls.copyright);
        module.strURL = PlugInText(calls.url);
        module.strComment = PlugInText(calls.comment);
        module.bitmap = PlugInBitmap(calls.bitmap);
        module.bFullScreen = calls.full_screen != 0;
        // Points into the library's own memory and stays valid only while m_handle is open.
        module.pCalls = &calls;
        m_modules.push_back(std::move(module));
    }
    // A library without one complete module is reported as having no description and is closed.
    if (m_modules.empty())
    {
        problems.push_back(wxString::Format(get_string(kNoDescription), file));
        return false;
    }
    return true;
}
