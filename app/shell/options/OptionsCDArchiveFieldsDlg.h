#pragma once

// The fields taken over from the CD archive besides the standard ones. The
// caller sets the six values before the run and reads them after wxID_OK.

#include <wx/dialog.h>

#include <array>

class COptionsCDArchiveFieldsDlg : public wxDialog
{
public:
    // The check boxes in the order of the values.
    static constexpr std::array<int, 6> kBoxes = {1124, 1181, 1286, 1204, 1287, 1288};

    explicit COptionsCDArchiveFieldsDlg(wxWindow* parent);

    // Category, medium, CD comment, BPM, track comment, lyrics.
    std::array<bool, 6> m_bFields{};
};
