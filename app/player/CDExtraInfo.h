#pragma once

// What the CD-Extra dialog lists and what the record takes of a disc's
// CD-Extra texts; no window involved.

#include <wx/string.h>

#include <vector>

class CCD;
class CCDExtra;

// One item below the dialog's root: the disc (string 349) or a track, with
// the lines of its non-empty entries in the dialog's fixed order.
struct SCDExtraItem
{
    wxString text;
    std::vector<wxString> lines;
};

// Items for the disc and each of its tracks 1..trackCount.
std::vector<SCDExtraItem> BuildCDExtraItems(const CCDExtra& extra, int trackCount);

// Artist, title and sampler flag of the disc and the artists and titles of
// the record's tracks from the CD-Extra texts; entries the texts lack leave
// the record's values as they are. Returns 1.
int ApplyCDExtraInfo(const CCDExtra& extra, CCD& record);
