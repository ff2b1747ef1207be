/*
 * Static text whose text colour starts black and can be changed later. Its background is fixed to
 * the system menu colour at construction, and both colours are kept in fields so they can be read
 * back.
 */
#include "ui/StaticColor.h"

#include <wx/settings.h>

CStaticColor::CStaticColor(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxStaticText(parent, id, label, pos, size, style), m_textColour(*wxBLACK),
      m_backColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU))
{
    // A label draws on its parent; its own window carries the background.
    SetBackgroundStyle(wxBG_STYLE_COLOUR);
    SetBackgroundColour(m_backColour);
    SetForegroundColour(m_textColour);
}

wxColour CStaticColor::SetTextColor(const wxColour& colour)
{
    const wxColour previous = m_textColour;
    m_textColour = colour;
    SetForegroundColour(colour);
    return previous;
}
