/*
 * Modal dialog for one index's position and name. ShowModal copies m_strName and m_strPosition
 * into the fields. The spin button moves the position by accelerating steps, and "&Jetzt" puts in
 * the playing position. OK ends the dialog only when TakeFields can parse the position, leaving
 * the results in m_strName, m_strPosition and m_nPosition.
 */
#include "player/IndexNewDlg.h"

#include "MessageBoxes.h"
#include "TimeText.h"
#include "VirtualCD.h"

#include <wx/button.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr int kSpinRange = 10000;
constexpr unsigned kNotATime = 20001;

// Only called with kPosition and kName, both of which are created as text controls.
wxTextCtrl* Field(wxWindow* dialog, int id)
{
    return static_cast<wxTextCtrl*>(dialog->FindWindow(id));
}
} // namespace

CIndexNewDlg::CIndexNewDlg(CVirtualCD* player, const wxString& caption, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, caption.empty() ? wxString("Neuen Index definieren") : caption), m_pPlayer(player)
{
    auto* grid = new wxFlexGridSizer(4, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Position:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kPosition, wxString(), wxDefaultPosition, wxSize(110, -1)));
    auto* spin = new wxSpinButton(this, kSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The button returns to 0 after every event, so each event's position only gives the direction
    // of the step.
    spin->SetRange(-kSpinRange, kSpinRange);
    spin->SetValue(0);
    grid->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxButton(this, kNow, "&Jetzt"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kName, wxString(), wxDefaultPosition, wxSize(220, -1)));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_SPIN, [this, spin](wxSpinEvent& event) {
        const int step = event.GetPosition();
        spin->SetValue(0);
        if (step != 0)
            Step((step > 0 ? 1 : -1) * m_Acceleration.NextStep());
    }, kSpin);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TakeNow(); }, kNow);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (TakeFields())
            EndModal(wxID_OK);
    }, wxID_OK);
}

int CIndexNewDlg::ShowModal()
{
    // ChangeValue fills the fields without sending text events. Callers set the members before
    // calling ShowModal.
    Field(this, kName)->ChangeValue(m_strName);
    Field(this, kPosition)->ChangeValue(m_strPosition);
    return wxDialog::ShowModal();
}

bool CIndexNewDlg::ParsePosition(const wxString& text, long& positionMS)
{
    // Accepts digits with an optional ":digits" and an optional ".digits", for example "3:05.250",
    // "3:05" or "185", after trimming spaces at both ends. A negative result from mstime2long is
    // also refused. On failure positionMS is left as it was.
    static const wxRegEx time("^[0-9]+(:[0-9]+)?(\\.[0-9]+)?$");
    const wxString trimmed = wxString(text).Trim().Trim(false);
    if (!time.Matches(trimmed))
        return false;
    const long parsed = mstime2long(trimmed);
    if (parsed < 0)
        return false;
    positionMS = parsed;
    return true;
}

void CIndexNewDlg::Step(long stepMS)
{
    long position = 0;
    // Text that cannot be parsed counts as 0, because the result of ParsePosition is ignored. The
    // new value is held between 0 and the CD's total time, and 0 is the only value without a
    // player. At 0:10, a step of -15000 gives 0.
    ParsePosition(Field(this, kPosition)->GetValue(), position);
    const long total = m_pPlayer ? static_cast<long>(m_pPlayer->GetTotalTimeMS()) : 0;
    Field(this, kPosition)->ChangeValue(long2mstime(std::clamp(position + stepMS, 0L, std::max(0L, total))));
}

void CIndexNewDlg::TakeNow()
{
    if (!m_pPlayer)
        return;
    // Counts from the first track's start, so a playing position before that start is shown as 0.
    const long now = m_pPlayer->GetPlayPositionMS() - static_cast<long>(m_pPlayer->GetStartPositionMS());
    Field(this, kPosition)->ChangeValue(long2mstime(std::max(0L, now)));
}

bool CIndexNewDlg::TakeFields()
{
    m_strName = Field(this, kName)->GetValue();
    m_strPosition = Field(this, kPosition)->GetValue();
    if (ParsePosition(m_strPosition, m_nPosition))
        return true;
    // The name and position text are already stored even when the check fails. The error shows the
    // rejected text, and focus goes back to the position field.
    ErrorResBox(this, kNotATime, m_strPosition);
    Field(this, kPosition)->SetFocus();
    return false;
}
