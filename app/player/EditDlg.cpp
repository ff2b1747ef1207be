/*
 * Builds a program of tracks that fits a maximum length. The maximum field is set from a preset
 * list that the spin button steps through, the radio buttons choose best fit or kept order, and
 * the include and exclude lists are edited in CEditInclExclDlg. Calculate passes the track lengths
 * and both lists to CProgramBuilder::Build, then shows the result and its length. OK is enabled
 * only after a calculation that chose something, and it copies that program into the player. Run
 * must supply the player and both CD objects before any button is used.
 */
#include "player/EditDlg.h"

#include "CD.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "TimeText.h"
#include "VirtualCD.h"
#include "player/EditInclExclDlg.h"
#include "player/Player.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
constexpr int kNumberColumnWidth = 30;
}

CEditDlg::CEditDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Erstellung eines Programms")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* maximum = new wxBoxSizer(wxHORIZONTAL);
    maximum->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("&Maximallänge des Programms:")), 0,
                 wxALIGN_CENTER_VERTICAL);
    maximum->Add(new wxTextCtrl(this, kMaximum, kPresets[0], wxDefaultPosition, wxSize(80, -1)), 0, wxLEFT, 8);
    auto* spin = new wxSpinButton(this, kSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Each event is reset to 0, so its position is only the direction of one preset step.
    spin->SetRange(-1, 1);
    spin->SetValue(0);
    maximum->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(maximum, 0, wxALL, 8);
    top->Add(new wxRadioButton(this, kBestFit, "&Optimale Kombination suchen", wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP),
             0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxRadioButton(this, kKeepOrder, "&Reihenfolge beibehalten"), 0, wxALL, 8);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(new wxButton(this, kInclude, "Lieder &inklusive..."));
    lists->Add(new wxButton(this, kExclude, "Lieder &exklusive..."), 0, wxLEFT, 8);
    top->Add(lists, 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Gefundene Kombination:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_pGrid = new CGridListCtrl(this, kGrid, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(360, 200),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    top->Add(m_pGrid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* length = new wxBoxSizer(wxHORIZONTAL);
    length->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Programmlänge:")));
    length->Add(new wxStaticText(this, kLength, wxString(), wxDefaultPosition, wxSize(80, -1)), 0, wxLEFT, 8);
    length->AddStretchSpacer();
    length->Add(new wxButton(this, kCalculate, "&Berechnen"));
    top->Add(length, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    m_pGrid->AppendColumn(get_string(33), wxLIST_FORMAT_LEFT, kNumberColumnWidth);
    m_pGrid->AppendColumn(get_string(6), wxLIST_FORMAT_LEFT,
                          std::max(60, m_pGrid->GetClientSize().GetWidth() - kNumberColumnWidth));
    // OK stays disabled until Calculate produces a non-empty program.
    FindWindow(wxID_OK)->Disable();

    Bind(wxEVT_SPIN, [this, spin](wxSpinEvent& event) {
        // Stepping overwrites whatever was typed in the field with the preset text.
        m_nPreset = StepPreset(m_nPreset, event.GetPosition());
        spin->SetValue(0);
        static_cast<wxTextCtrl*>(FindWindow(kMaximum))->SetValue(kPresets[m_nPreset]);
    }, kSpin);
    // The sub-dialog gets the record, the track count and this dialog's include and exclude lists
    // for the chosen mode.
    auto editList = [this](CEditInclExclDlg::EMode mode) {
        CEditInclExclDlg dialog(this);
        dialog.Run(*m_pCD, m_pVirtualCD->GetNumberOfTracks(), mode, m_Include, m_Exclude);
    };
    Bind(wxEVT_BUTTON, [editList](wxCommandEvent&) { editList(CEditInclExclDlg::Include); }, kInclude);
    Bind(wxEVT_BUTTON, [editList](wxCommandEvent&) { editList(CEditInclExclDlg::Exclude); }, kExclude);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Calculate(); }, kCalculate);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        TakeProgram();
        EndModal(wxID_OK);
    }, wxID_OK);
}

int CEditDlg::StepPreset(int preset, int direction)
{
    // Only the sign of the direction counts, and the index stays within 0..2. For example, preset
    // 2 with direction +1 stays at 2.
    return std::clamp(preset + (direction > 0 ? 1 : direction < 0 ? -1 : 0), 0, 2);
}

int CEditDlg::Run(CPlayer& player, CCD& cd, CVirtualCD& virtualCD)
{
    m_pPlayer = &player;
    m_pCD = &cd;
    m_pVirtualCD = &virtualCD;
    // The lists are cleared on each Run, so choices from an earlier opening do not carry over.
    m_Include.clear();
    m_Exclude.clear();
    return ShowModal();
}

bool CEditDlg::Calculate()
{
    wxBusyCursor wait;
    const long maximum = time2long(static_cast<wxTextCtrl*>(FindWindow(kMaximum))->GetValue());
    // Taking the smaller count keeps GetTracks() indexing in range. For example, 12 tracks on the
    // disc but 10 in the record give 10 lengths.
    const int count = std::min(m_pVirtualCD->GetNumberOfTracks(), static_cast<int>(m_pCD->GetTracks().size()));
    std::vector<long> lengths;
    for (int i = 0; i < count; ++i)
        lengths.push_back(m_pCD->GetTracks()[static_cast<size_t>(i)].m_dwLaenge);
    // A negative maximum is treated as 0. The last argument is the best-fit choice; false keeps
    // the track order.
    SBuiltProgram built = CProgramBuilder::Build(lengths, m_Include, m_Exclude, std::max(0L, maximum),
                                                 static_cast<wxRadioButton*>(FindWindow(kBestFit))->GetValue());
    // When the included tracks alone are too long, an error is shown, and the previous result,
    // grid and length stay as they were.
    if (built.includedTooLong)
    {
        ErrorResBox(this, 132);
        return false;
    }
    m_Built = built;
    m_pGrid->DeleteAllItems();
    for (int track : m_Built.tracks)
    {
        // Program entries are 1-based track numbers: track 7 shows as "07", and its title comes
        // from index 6.
        const long row = m_pGrid->InsertItem(m_pGrid->GetItemCount(), wxString::Format("%02d", track));
        m_pGrid->SetItem(row, 1, m_pCD->GetTracks()[static_cast<size_t>(track - 1)].m_szTitel);
    }
    FindWindow(kLength)->SetLabel(CMisc::Long2Time(m_Built.GetShownLengthMS()));
    FindWindow(wxID_OK)->Enable(m_Built.chosenTenths > 0);
    return true;
}

void CEditDlg::TakeProgram()
{
    // For a virtual CD nothing is copied, although the dialog still ends with OK. Otherwise
    // program mode is switched on, and shuffle, A-B and intro are switched off.
    if (!m_pVirtualCD->IsVirtual())
    {
        m_pPlayer->m_PlayList = m_Built.tracks;
        m_pPlayer->m_bProgram = true;
        m_pPlayer->m_bShuffle = false;
        m_pPlayer->m_bABActive = false;
        m_pPlayer->m_bIntro = false;
    }
}
