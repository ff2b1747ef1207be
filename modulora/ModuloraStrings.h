#pragma once

// String-table ids of the plug-in host's own messages (texts in
// app/res/strings/modulora.inc).
namespace modulora_strings
{
// "%s": file; second "%s": the system's reason.
inline constexpr unsigned kCannotOpen = 41100;
// "%s": file.
inline constexpr unsigned kNoEntryPoint = 41101;
// "%s": file; "%u": the library's version, then the host's.
inline constexpr unsigned kWrongVersion = 41102;
// "%s": file.
inline constexpr unsigned kNoDescription = 41103;
// "%s": module; second "%s": file.
inline constexpr unsigned kBadModule = 41104;
// "%s": module; second "%s": file.
inline constexpr unsigned kModuleFailed = 41105;
// "%d": the most modules listed; "%s": module; second "%s": file.
inline constexpr unsigned kTooManyModules = 41106;
// "%s": the list of messages, one a line.
inline constexpr unsigned kSkippedList = 41107;
} // namespace modulora_strings
