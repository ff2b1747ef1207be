#pragma once

// String-table ids and fixed texts that the catalog's printouts share, and
// their message boxes.

#include "MessageBoxes.h"

namespace print_text
{
inline constexpr const char* kProductName = "Melvora 2001";
inline constexpr unsigned kTracks = 9;
inline constexpr unsigned kPageString = 34;
inline constexpr unsigned kSortBy = 36;
inline constexpr unsigned kCategory = 39;
inline constexpr unsigned kNone = 52;
inline constexpr unsigned kCodes = 56;
inline constexpr unsigned kNoRecords = 61;
inline constexpr unsigned kComment = 110;
inline constexpr unsigned kArchiveNumber = 111;
inline constexpr unsigned kTotalLength = 112;
inline constexpr unsigned kCDSet = 315;
inline constexpr unsigned kSampler = 320;
inline constexpr unsigned kYes = 321;
inline constexpr unsigned kNo = 322;
inline constexpr unsigned kMedium = 406;

// A length in millimetres as device pixels at ppi pixels per inch.
inline int Millimetres(double mm, int ppi)
{
    return static_cast<int>(mm * ppi / 25.4);
}
// A message of the string table with the program's title, owned by the
// window the user acts in (a dialog, the preview), so that it opens above it.
template <typename... Args> int OwnedMessageBox(wxWindow* owner, unsigned id, long style, const Args&... args)
{
    using namespace melmisc_detail;
    return ShowBox(owner ? owner : MainWindow(), FormatText(get_string(static_cast<int>(id)), args...), AppTitle(),
                   style, kMessageBoxTextLimit);
}
} // namespace print_text
