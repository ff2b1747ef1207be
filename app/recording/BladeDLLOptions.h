#pragma once

// The encoder library's options: bitrate and the copyright, CRC, original
// and private bits, kept in the "BladeDLL..." global values.

#include <wx/dialog.h>

class wxChoice;

class CBladeDLLOptions : public wxDialog
{
public:
    explicit CBladeDLLOptions(wxWindow* parent);

    wxChoice* GetBitrateList() const { return m_pBitrate; }

private:
    void OnOK(wxCommandEvent& event);

    wxChoice* m_pBitrate = nullptr;
};
