/*
 * Edits the player's A and B positions in place while the dialog is open. Each end has a read-only
 * time field and a vertical spin button. Each spin event moves that end by a step from
 * m_Acceleration, clamped to the disc's total time, and the fields are redrawn. Run must come
 * first, because it supplies the player and the CD and saves the opening positions that Cancel
 * writes back.
 */
#include "player/ABDlg.h"

#include "TimeText.h"
#include "VirtualCD.h"
#include "player/Player.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr int kSpinRange = 10000;
}

CEditABDlg::CEditABDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "A <-> B bearbeiten")
{
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    auto addRow = [&](const char* label, int field, int spin) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        // The fields only show the positions; typing changes nothing.
        grid->Add(new wxTextCtrl(this, field, wxString(), wxDefaultPosition, wxSize(110, -1), wxTE_READONLY));
        auto* button = new wxSpinButton(this, spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        // The range only needs room for one step on either side of 0, because every event puts the
        // button back to 0.
        button->SetRange(-kSpinRange, kSpinRange);
        button->SetValue(0);
        grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    };
    addRow("&von:", kFieldA, kSpinA);
    addRow("&bis:", kFieldB, kSpinB);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Each event is one step; the spin goes back to 0 so the next one is too.
    for (int spin : {int(kSpinA), int(kSpinB)})
        Bind(wxEVT_SPIN, [this, spin](wxSpinEvent& event) {
            const int step = event.GetPosition();
            // The reset comes before the step, so the next event's position is again relative to 0
            // and only its sign counts.
            static_cast<wxSpinButton*>(FindWindow(spin))->SetValue(0);
            if (step != 0)
                Step(spin == kSpinA, (step > 0 ? 1 : -1) * m_Acceleration.NextStep());
        }, spin);
}

// Both pointers are set together here, so Step's check of m_pPlayer also covers m_pCD. Any result
// other than wxID_OK, including closing the window, restores both saved positions.
int CEditABDlg::Run(CPlayer& player, CVirtualCD& cd)
{
    m_pPlayer = &player;
    m_pCD = &cd;
    m_nOldPosA = player.m_nPosA;
    m_nOldPosB = player.m_nPosB;
    ShowPositions();
    const int result = ShowModal();
    if (result != wxID_OK)
    {
        player.m_nPosA = m_nOldPosA;
        player.m_nPosB = m_nOldPosB;
    }
    return result;
}

long CEditABDlg::StepPosition(long position, long stepMS, long totalMS)
{
    // Clamping to max(total, 0) keeps the upper bound from dropping below the lower one. For
    // example, position 5000 with step -8000 and total 60000 gives 0.
    return std::clamp(position + stepMS, 0L, std::max(totalMS, 0L));
}

void CEditABDlg::Step(bool a, long stepMS)
{
    // Spin events that arrive before Run has supplied a player change nothing.
    if (!m_pPlayer)
        return;
    long& position = a ? m_pPlayer->m_nPosA : m_pPlayer->m_nPosB;
    position = StepPosition(position, stepMS, static_cast<long>(m_pCD->GetTotalTimeMS()));
    ShowPositions();
}

void CEditABDlg::ShowPositions()
{
    // ChangeValue sets the text without sending a text event; long2mstime formats the
    // milliseconds.
    static_cast<wxTextCtrl*>(FindWindow(kFieldA))->ChangeValue(long2mstime(m_pPlayer->m_nPosA));
    static_cast<wxTextCtrl*>(FindWindow(kFieldB))->ChangeValue(long2mstime(m_pPlayer->m_nPosB));
}
