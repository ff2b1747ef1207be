/*
 * Builds the appearance page's controls over a COptColorsModel loaded from the host's settings.
 * The background radio buttons have no validator: the transfer overrides map them to and from
 * m_BackgroundType. OnBackgroundType updates the model at once, so the colour and pattern buttons
 * follow the model's enable rules. Each colour button opens a colour dialog on the model field
 * that ColourOfButton maps it to, then repaints the preview. The preview draws digits with the
 * shared digit routine while CPreviewDisplayColors lends the page's colours to the settings.
 */
#include "shell/options/OptColors.h"

#include "MessageBoxes.h"
#include "shell/options/FileOpenBmpDialog.h"
#include "ui/DigitDisplay.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

namespace
{
wxColour ToColour(CConfig::Colour colour)
{
    // SetRGB here is the counterpart of the GetRGB used when a chosen colour is saved.
    wxColour result;
    result.SetRGB(colour);
    return result;
}

constexpr int kDisplayButtons[] = {COptColors::kLCDOnButton, COptColors::kLCDOffButton, COptColors::kDisplayBgButton};
} // namespace

COptColors::COptColors(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 314, host)
{
    if (host.config)
        m_model.Load(*host.config);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    auto* surface = new wxStaticBoxSizer(wxVERTICAL, this, U("Oberfläche"));
    wxWindow* box = surface->GetStaticBox();
    auto* plain = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP on the first button starts the group, so plain and pattern are mutually
    // exclusive.
    plain->Add(new wxRadioButton(box, kPlain, "&Glatt", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 1,
               wxALIGN_CENTER_VERTICAL);
    plain->Add(new wxButton(box, kColorButton, "&Farbe..."));
    surface->Add(plain, 0, wxEXPAND | wxALL, 4);
    auto* pattern = new wxBoxSizer(wxHORIZONTAL);
    pattern->Add(new wxRadioButton(box, kPattern, "&Strukturiert"), 1, wxALIGN_CENTER_VERTICAL);
    pattern->Add(new wxButton(box, kPatternButton, "M&uster..."));
    surface->Add(pattern, 0, wxEXPAND | wxALL, 4);
    surface->Add(new wxButton(box, kCurrentTrackButton, "Hintergrund aktuelles Lied..."), 0, wxEXPAND | wxALL, 4);
    row->Add(surface, 1, wxEXPAND | wxALL, 4);

    auto* display = new wxStaticBoxSizer(wxVERTICAL, this, "Anzeige");
    box = display->GetStaticBox();
    display->Add(new wxButton(box, kLCDOnButton, "LCD an..."), 0, wxEXPAND | wxALL, 4);
    display->Add(new wxButton(box, kLCDOffButton, "LCD aus..."), 0, wxEXPAND | wxALL, 4);
    display->Add(new wxButton(box, kDisplayBgButton, "Hintergrund..."), 0, wxEXPAND | wxALL, 4);
    row->Add(display, 1, wxEXPAND | wxALL, 4);

    auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, "Vorschau:");
    m_pPreview = new wxWindow(preview->GetStaticBox(), kPreview, wxDefaultPosition, wxSize(150, 70));
    preview->Add(m_pPreview, 1, wxEXPAND | wxALL, 4);
    row->Add(preview, 1, wxEXPAND | wxALL, 4);
    top->Add(row, 0, wxEXPAND);

    wxArrayString aligns;
    // The radio box's selection index (0, 1, 2) is the alignment value the model keeps within
    // 0..2.
    for (const char* label : {"&Links", "Mi&tte", "&Rechts"})
        aligns.push_back(label);
    top->Add(new wxRadioBox(this, kAlign, "CD-Spieler Position", wxDefaultPosition, wxDefaultSize, aligns, 3,
                            wxRA_SPECIFY_COLS, wxGenericValidator(&m_model.m_CDPlayerAlign)),
             0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    // Both radio buttons share one handler, which tells them apart by id.
    Bind(wxEVT_RADIOBUTTON, &COptColors::OnBackgroundType, this, kPlain);
    Bind(wxEVT_RADIOBUTTON, &COptColors::OnBackgroundType, this, kPattern);
    for (int id : {int(kColorButton), int(kCurrentTrackButton), int(kLCDOnButton), int(kLCDOffButton),
                   int(kDisplayBgButton)})
        Bind(wxEVT_BUTTON, &COptColors::OnColorButton, this, id);
    Bind(wxEVT_BUTTON, &COptColors::OnPatternButton, this, kPatternButton);
    m_pPreview->Bind(wxEVT_PAINT, &COptColors::OnPaintPreview, this);

    // A display of 8 bits per pixel or fewer disables the three display-colour buttons and shows
    // the message once, when the page is built; the surface buttons stay usable.
    if (!COptColorsModel::CanChooseDisplayColors(wxDisplayDepth()))
    {
        for (int id : kDisplayButtons)
            FindWindow(id)->Disable();
        MessageResBox(449, wxOK | wxICON_INFORMATION);
    }
}

bool COptColors::TransferDataToWindow()
{
    // Only 0 selects plain; the model's Load has already reduced any nonzero value to 1.
    wxStaticCast(FindWindow(m_model.m_BackgroundType == 0 ? kPlain : kPattern), wxRadioButton)->SetValue(true);
    UpdateControls();
    return COptionsPage::TransferDataToWindow();
}

bool COptColors::TransferDataFromWindow()
{
    // The pattern button being checked means 1, and anything else means 0.
    m_model.m_BackgroundType = wxStaticCast(FindWindow(kPattern), wxRadioButton)->GetValue() ? 1 : 0;
    return COptionsPage::TransferDataFromWindow();
}

void COptColors::StoreValues(CConfig& config)
{
    m_model.Store(config);
}

void COptColors::UpdateControls()
{
    FindWindow(kColorButton)->Enable(m_model.IsColorEnabled());
    FindWindow(kPatternButton)->Enable(m_model.IsPatternEnabled());
}

void COptColors::OnBackgroundType(wxCommandEvent& event)
{
    m_model.m_BackgroundType = event.GetId() == kPattern ? 1 : 0;
    UpdateControls();
}

CConfig::Colour* COptColors::ColourOfButton(int id)
{
    switch (id)
    {
    case kColorButton:
        return &m_model.m_BackgroundColor;
    case kCurrentTrackButton:
        return &m_model.m_DisplayBgCurrentTrackColor;
    case kLCDOnButton:
        return &m_model.m_DisplayLCDOnColor;
    case kLCDOffButton:
        return &m_model.m_DisplayLCDOffColor;
    case kDisplayBgButton:
        return &m_model.m_DisplayBgColor;
    default:
        return nullptr;
    }
}

void COptColors::OnColorButton(wxCommandEvent& event)
{
    CConfig::Colour* colour = ColourOfButton(event.GetId());
    // An id that ColourOfButton does not map is ignored.
    if (!colour)
        return;
    wxColourData data;
    data.SetColour(ToColour(*colour));
    wxColourDialog dialog(this, &data);
    // Cancelling leaves the colour unchanged.
    if (dialog.ShowModal() != wxID_OK)
        return;
    *colour = dialog.GetColourData().GetColour().GetRGB();
    // Every change repaints, though only the three display colours appear in the preview.
    m_pPreview->Refresh();
}

void COptColors::OnPatternButton(wxCommandEvent&)
{
    // The dialog starts at the current pattern path and adds "bmp" to a chosen name that has no
    // extension.
    CFileOpenBmpDialog dialog(true, "bmp", m_model.m_BackgroundPattern, 0, get_string(371), wxGetTopLevelParent(this));
    // Any result other than wxID_CANCEL takes the path.
    if (dialog.ShowModal() != wxID_CANCEL)
        m_model.m_BackgroundPattern = dialog.GetPathName();
}

void COptColors::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC dc(m_pPreview);
    const wxColour background = ToColour(m_model.m_DisplayBgColor);
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(wxPoint(0, 0), m_pPreview->GetClientSize());
    // Without settings to lend colours to, only the background is drawn.
    if (!Host().config)
        return;
    // The lender lives until the end of this function, so DrawDigitString reads the page's
    // colours, and the settings' own colours are restored on return.
    CPreviewDisplayColors lent(*Host().config, m_model);
    DrawDigitString(&dc, 20, 20, "26:14");
}
