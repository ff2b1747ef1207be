#pragma once

// "Schnellsuche": three texts (artist, CD title, track name) that the caller
// sets before the run and reads back after OK.

#include <wx/dialog.h>

class CQuickSearchDlg : public wxDialog
{
public:
    enum
    {
        ID_ARTIST = 1390,
        ID_TITLE = 1391,
        ID_TRACK = 1428
    };

    explicit CQuickSearchDlg(wxWindow* parent);

    wxString m_strArtist;
    wxString m_strTitle;
    wxString m_strTrackName;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
};
