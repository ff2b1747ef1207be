/*
 * Builds the About box: icon, title, version and database lines, a notice box and a credits box.
 * TransferDataToWindow fills in the title and both version lines. A SHIFT or CTRL double-click on
 * the icon starts a CAboutAnimation that the timer ticks. Each tick hides the controls once,
 * erases and draws lines on the off-screen m_canvas, and repaints by copying that bitmap. When the
 * animation finishes, the client area takes the closing picture's size, and that picture is
 * painted once.
 */
#include "shell/AboutDlg.h"

#include "MessageBoxes.h"
#include "NumberText.h"
#include "shell/ProductArtwork.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>
#include <memory>

namespace
{
const wxColour kLightGrey(192, 192, 192);
// The id of the title text, passed to get_string.
constexpr int kTitleString = 128;
} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Über Melvora 2001")),
      m_animation(CAboutAnimation::CreditLines(), [] { return GetRandom(0, 1); }), m_timer(this)
{
    const wxBitmap icon(DrawProgramIcon(FromDIP(48)));
    m_pIcon = new wxStaticBitmap(this, kIcon, icon);
    auto* title = new wxStaticText(this, kTitle, wxString());
    title->SetFont(title->GetFont().Bold().Larger().Larger());
    auto* version = new wxStaticText(this, kVersion, wxString());
    // The label is also the format: TransferDataToWindow reads it back and fills its two %s with
    // version and build.
    auto* database = new wxStaticText(this, kDatabase, "Datenbank: libmeldb (Version %s, Build %s)");

    auto* versions = new wxBoxSizer(wxVERTICAL);
    versions->Add(title, 0, wxBOTTOM, FromDIP(6));
    versions->Add(version);
    versions->Add(database, 0, wxTOP, FromDIP(2));
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(m_pIcon, 0, wxRIGHT, FromDIP(14));
    head->Add(versions, 1, wxALIGN_CENTER_VERTICAL);

    auto* noticeBox = new wxStaticBoxSizer(wxVERTICAL, this);
    noticeBox->Add(new wxStaticText(noticeBox->GetStaticBox(), wxID_ANY,
                                    wxString::FromUTF8("Copyright © 2001 Korvel Software\nAlle Rechte vorbehalten."),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
                   0, wxEXPAND | wxALL, FromDIP(6));
    auto* creditBox = new wxStaticBoxSizer(wxVERTICAL, this);
    creditBox->Add(new wxStaticText(creditBox->GetStaticBox(), wxID_ANY,
                                    wxString::FromUTF8("Melvora 2001 benutzt SQLite, wxWidgets, libcdio, SDL,\n"
                                                       "FFmpeg, mpg123, LAME, TagLib, libcurl und FFTW."),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
                   0, wxEXPAND | wxALL, FromDIP(6));

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(head, 0, wxEXPAND | wxALL, FromDIP(12));
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(12));
    top->Add(noticeBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
    top->Add(creditBox, 0, wxEXPAND | wxALL, FromDIP(12));
    top->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(12));
    SetSizerAndFit(top);
    CentreOnParent();

    // The icon takes the double-click itself; the dialog takes it elsewhere.
    Bind(wxEVT_LEFT_DCLICK, &CAboutDlg::OnLeftDoubleClick, this);
    m_pIcon->Bind(wxEVT_LEFT_DCLICK, &CAboutDlg::OnLeftDoubleClick, this);
    Bind(wxEVT_TIMER, &CAboutDlg::OnTimer, this);
    Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
    Bind(wxEVT_BUTTON, &CAboutDlg::OnOK, this, wxID_OK);
}

wxString CAboutDlg::VersionLine(const wxString& format, const wxString& fileVersion)
{
    // Without a ".", BeforeLast gives an empty text and AfterLast the whole text.
    return wxString::Format(format, fileVersion.BeforeLast('.'), fileVersion.AfterLast('.'));
}

bool CAboutDlg::TransferDataToWindow()
{
    m_strTitle = get_string(kTitleString);
    FindWindow(kTitle)->SetLabel(m_strTitle);
    // The program and the catalog library are built as one version.
    FindWindow(kVersion)->SetLabel(VersionLine("Version %s (Build %s)", MEL_VERSION_STRING));
    wxWindow* database = FindWindow(kDatabase);
    database->SetLabel(VersionLine(database->GetLabel(), MEL_VERSION_STRING));
    Layout();
    return true;
}

void CAboutDlg::OnLeftDoubleClick(wxMouseEvent& event)
{
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A click on the icon arrives in the icon's own coordinates. It is moved through screen
    // coordinates into the dialog's, where the icon's GetRect lies.
    const wxPoint point = source && source != this ? ScreenToClient(source->ClientToScreen(event.GetPosition()))
                                                   : event.GetPosition();
    OnDoubleClick(point, event.ShiftDown() || event.ControlDown());
}

void CAboutDlg::OnDoubleClick(const wxPoint& point, bool shiftOrControl)
{
    if (!shiftOrControl || !m_pIcon->GetRect().Contains(point))
        return;
    // The canvas starts light grey, the same grey DrawLine erases with.
    m_canvas = wxBitmap(GetClientSize(), 24);
    {
        wxMemoryDC dc(m_canvas);
        dc.SetBackground(wxBrush(kLightGrey));
        dc.Clear();
    }
    // The flag is cleared so a restart does not take the first tick's paint for the closing
    // picture.
    m_bClosingPictureDue = false;
    m_animation.Start();
    m_timer.Start(CAboutAnimation::kTickMilliseconds);
}

void CAboutDlg::OnTimer(wxTimerEvent&)
{
    const CAboutAnimation::STick tick = m_animation.Tick();
    if (tick.scrollAway)
        for (wxWindow* child : GetChildren())
            child->Hide();
    if (tick.erase)
        DrawLine(*tick.erase, true);
    if (tick.draw)
        DrawLine(*tick.draw, false);
    if (tick.finished)
    {
        // The timer is stopped first so no further tick follows the closing picture. The canvas is
        // then replaced and the flag set for a single paint.
        m_timer.Stop();
        const wxBitmap picture(DrawClosingPicture());
        SetClientSize(picture.GetSize());
        m_canvas = picture;
        m_bClosingPictureDue = true;
    }
    // false skips erasing the background, since the canvas covers it.
    Refresh(false);
}

// The line centred on the client area, its base line through the centre.
void CAboutDlg::DrawLine(const CAboutAnimation::SLineDrawing& drawing, bool erase)
{
    // Nothing is drawn before the canvas exists, and nothing at frame 0, whose height is 0.
    if (!m_canvas.IsOk() || drawing.height <= 0)
        return;
    wxMemoryDC dc(m_canvas);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold());
    font.SetPixelSize(wxSize(0, drawing.height));
    gc->SetFont(font, erase ? kLightGrey : drawing.colour);
    double width = 0;
    double height = 0;
    double descent = 0;
    gc->GetTextExtent(drawing.text, &width, &height, &descent);
    const wxSize client = m_canvas.GetSize();
    gc->Translate(client.x / 2.0, client.y / 2.0);
    // The origin moves to the centre before rotating, so the text turns about the centre. The
    // angle is negated because y grows downward, which makes a growing angle turn
    // counter-clockwise on screen.
    gc->Rotate(-drawing.angleDegrees * M_PI / 180.0);
    if (erase)
    {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(kLightGrey));
        // The erase box is the text box with a 1-pixel margin, filled in the same rotated space as
        // the drawing it covers.
        gc->DrawRectangle(-width / 2 - 1, -(height - descent) - 1, width + 2, height + 2);
    }
    // The text's top lies its ascent above the origin, which puts the base line through the
    // centre.
    gc->DrawText(drawing.text, -width / 2, -(height - descent));
}

void CAboutDlg::OnPaint(wxPaintEvent& event)
{
    // Before the animation and after the closing picture's one paint, painting is left to the
    // default handling.
    if (!m_animation.IsAnimating() && !m_bClosingPictureDue)
    {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    if (m_canvas.IsOk())
        dc.DrawBitmap(m_canvas, 0, 0);
    m_bClosingPictureDue = false;
}

void CAboutDlg::OnOK(wxCommandEvent&)
{
    // The timer is stopped first so no tick fires against a dialog that has ended.
    if (m_timer.IsRunning())
        m_timer.Stop();
    EndModal(wxID_OK);
}
