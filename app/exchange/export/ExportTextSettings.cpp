/*
 * Reads and writes the export wizard's stored choices under the key that KeyPath names, opening
 * the key afresh for every call. A string longer than the value buffer allows counts as absent.
 */
#include "exchange/export/ExportTextSettings.h"

#include "Config.h"
#include "registry/Registry.h"

namespace
{
// The longest text the values hold (a buffer of 260 bytes with its end mark).
constexpr size_t kMaxTextLength = 259;

reg::CRegistryKey OpenKey()
{
    reg::CRegistryKey key;
    // Create opens the key or makes it; its result is not checked here.
    key.Create(ExportTextSettings::KeyPath());
    return key;
}
} // namespace

namespace ExportTextSettings
{
wxString KeyPath()
{
    return wxString(CConfig::kProductKey) + "\\ExportText";
}

std::optional<wxString> ReadString(const char* name)
{
    std::optional<wxString> value = OpenKey().QueryString(name);
    // A text that is too long is treated like a missing one, so the caller falls back to its
    // default.
    if (value && value->length() > kMaxTextLength)
        return std::nullopt;
    return value;
}

std::optional<uint32_t> ReadNumber(const char* name)
{
    return OpenKey().QueryDWord(name);
}

void WriteString(const char* name, const wxString& value)
{
    OpenKey().SetString(name, value);
}

void WriteNumber(const char* name, uint32_t value)
{
    OpenKey().SetDWord(name, value);
}

EExportLayout ReadLayout()
{
    std::optional<uint32_t> stored = ReadNumber(kExportType);
    // Any stored number other than the header layout's id gives the variable layout.
    return stored && *stored == ExportLayoutHeader ? ExportLayoutHeader : ExportLayoutVariable;
}
} // namespace ExportTextSettings
