#pragma once

// A static text in a colour of its own on the menu colour. The background is
// the menu colour as it was when the control was made.

#include <wx/stattext.h>

class CStaticColor : public wxStaticText
{
public:
    CStaticColor(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Sets the text colour; the previous one is returned. The control shows it
    // when it is drawn next.
    wxColour SetTextColor(const wxColour& colour);
    const wxColour& GetTextColor() const { return m_textColour; }
    const wxColour& GetBackColor() const { return m_backColour; }

private:
    wxColour m_textColour;
    wxColour m_backColour;
};
