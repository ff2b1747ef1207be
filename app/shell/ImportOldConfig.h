#pragma once

// The predecessor kept its settings in "quillon.ini" in its program folder.
// While such a file lies in this program's folder, start-up offers to take its
// settings over and renames it to "quillon.in0" afterwards.

#include <wx/string.h>

class CConfig;

class CImportOldConfig
{
public:
    static constexpr const char* kFileName = "quillon.ini";
    static constexpr const char* kDoneName = "quillon.in0";

    // The start-up step: ask (340), import, rename, tell (341 or 342).
    static void ImportOldConfiguration(const wxString& programDir, CConfig& config);
    // Reads the file's keys into the settings; every listed setting is
    // overwritten, also by 0 or empty text when its key is missing.
    static void ReadOldConfiguration(const wxString& path, CConfig& config);
};
