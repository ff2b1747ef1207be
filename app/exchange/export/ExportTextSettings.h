#pragma once

// The wizard's last choices under the product key's sub-key "ExportText".
// A value missing, of another type or longer than 259 characters counts as
// absent; failed writes go unnoticed, as the wizard works on without them.

#include <wx/string.h>

#include <cstdint>
#include <optional>

// The two layouts of the file, by the ids of their radio buttons.
enum EExportLayout : int
{
    ExportLayoutVariable = 1102, // no header, as many track groups as the longest CD has
    ExportLayoutHeader = 1103    // a header line, 99 track groups
};

namespace ExportTextSettings
{
inline const char* const kFileName = "ExportTextFileName";
inline const char* const kExportType = "ExportTextExportType";
inline const char* const kFieldSeparator = "ExportTextTrennFeld";
inline const char* const kRecordSeparator = "ExportTextTrennSatz";
inline const char* const kFieldsCD = "ExportTextFieldsCD";
inline const char* const kFieldsTrack = "ExportTextFieldsSONG";

// The key's path below the user's root.
wxString KeyPath();

std::optional<wxString> ReadString(const char* name);
std::optional<uint32_t> ReadNumber(const char* name);
void WriteString(const char* name, const wxString& value);
void WriteNumber(const char* name, uint32_t value);

// The stored layout; the variable one when absent or unknown.
EExportLayout ReadLayout();
} // namespace ExportTextSettings
