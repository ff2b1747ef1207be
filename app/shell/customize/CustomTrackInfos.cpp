/*
 * Builds the track-field page: a kind chooser, the available and shown lists with buttons between
 * them, up and down buttons beside the shown list, and a Standard button. Every edit goes to
 * m_model first, then the list boxes are refilled from the model's vectors, so a row in a list box
 * always has the same index as the field in the model. A selection change only recomputes which
 * buttons are enabled, through the model's States. Only Standard writes the settings from here;
 * the shown order is stored when the sheet calls OnSheetOk.
 */
#include "shell/customize/CustomTrackInfos.h"

#include "MessageBoxes.h"
#include "ui/Utf8Text.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Row i of the list box becomes element i of the vector; the page's index-based calls into the
// model depend on this.
void FillList(wxListBox* list, const std::vector<CCustomTrackInfosModel::SField>& fields)
{
    // Clearing also drops the selection, so after a refill no row is selected.
    list->Clear();
    for (const CCustomTrackInfosModel::SField& field : fields)
        list->Append(field.caption);
}
} // namespace

// host.virtualCD picks the kind the page starts with; the model reads the stored list of that kind
// at once.
CCustomTrackInfos::CCustomTrackInfos(wxWindow* parent, const SCustomizeHost& host)
    : wxPanel(parent, 261), m_model(*host.config, host.catalog,
                                    host.virtualCD ? CCustomTrackInfosModel::kVirtualCD : CCustomTrackInfosModel::kCD)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* kind = new wxBoxSizer(wxHORIZONTAL);
    kind->Add(new wxStaticText(this, wxID_ANY, U("Anzeige definieren für:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pKind = new wxChoice(this, kKind);
    m_pKind->Append(get_string(349));
    m_pKind->Append(get_string(564));
    // The choice's entry order must match EKind: entry 0 is kCD and entry 1 kVirtualCD, as the
    // choice handler also assumes.
    m_pKind->SetSelection(m_model.GetKind());
    kind->Add(m_pKind, 1);
    top->Add(kind, 0, wxEXPAND | wxALL, 4);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    // Creates a labelled column holding a list box and adds it to the row, so the order of the
    // calls sets the order on screen.
    auto addList = [this, lists](const char* label, int id)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_ANY, U(label)), 0, wxBOTTOM, 2);
        auto* list = new wxListBox(this, id, wxDefaultPosition, wxSize(160, 200));
        column->Add(list, 1, wxEXPAND);
        lists->Add(column, 1, wxEXPAND | wxALL, 4);
        return list;
    };
    m_pAvailable = addList("Felder:", kAvailable);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddStretchSpacer();
    middle->Add(new wxButton(this, kAdd, "->", wxDefaultPosition, wxSize(40, -1)), 0, wxBOTTOM, 4);
    middle->Add(new wxButton(this, kRemove, "<-", wxDefaultPosition, wxSize(40, -1)));
    middle->AddStretchSpacer();
    lists->Add(middle, 0, wxEXPAND);
    m_pShown = addList("Anzeige:", kShown);
    auto* order = new wxBoxSizer(wxVERTICAL);
    order->AddStretchSpacer();
    // The up and down buttons show stock arrow bitmaps instead of text.
    for (auto [id, art] : {std::pair{int(kUp), wxART_GO_UP}, std::pair{int(kDown), wxART_GO_DOWN}})
    {
        auto* button = new wxButton(this, id, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
        order->Add(button, 0, wxBOTTOM, 4);
    }
    order->AddStretchSpacer();
    lists->Add(order, 0, wxEXPAND);
    top->Add(lists, 1, wxEXPAND);
    top->Add(new wxButton(this, kStandard, "Standard"), 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizer(top);
    // Filled before the handlers are bound, so the lists and the buttons' states are set when the
    // page is created.
    Fill();

    m_pKind->Bind(wxEVT_CHOICE,
                  [this](wxCommandEvent& event)
                  {
                      // Any selection other than 1 counts as a CD. SetKind rebuilds the model from
                      // the other kind's stored list, so unconfirmed changes of the previous kind
                      // are dropped.
                      m_model.SetKind(event.GetSelection() == 1 ? CCustomTrackInfosModel::kVirtualCD
                                                                : CCustomTrackInfosModel::kCD);
                      Fill();
                  });
    // A selection change alters no field, so only the buttons are updated.
    m_pAvailable->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    m_pShown->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    // A double click on either list acts like the matching arrow button.
    m_pAvailable->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(); });
    m_pShown->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnRemove(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemove);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); }, kUp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); }, kDown);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnStandard(); }, kStandard);
}

void CCustomTrackInfos::Fill()
{
    FillList(m_pAvailable, m_model.GetAvailable());
    FillList(m_pShown, m_model.GetShown());
    UpdateButtons();
}

void CCustomTrackInfos::OnAdd()
{
    // Add is false when no valid row is selected (GetSelection gives -1 then), and nothing is
    // refilled.
    if (!m_model.Add(m_pAvailable->GetSelection()))
        return;
    // Both lists changed, so both are refilled; the selection is lost.
    Fill();
}

void CCustomTrackInfos::OnRemove()
{
    // Remove gives the field's new index in the available list, or -1 when the selection names no
    // field; here it only decides whether to refill.
    const int placed = m_model.Remove(m_pShown->GetSelection());
    if (placed < 0)
        return;
    Fill();
}

void CCustomTrackInfos::OnMove(bool up)
{
    const int selection = m_pShown->GetSelection();
    // A move that cannot happen returns the same index, and comparing with the selection skips the
    // refill.
    const int moved = up ? m_model.MoveUp(selection) : m_model.MoveDown(selection);
    if (moved == selection)
        return;
    // Only the shown list changed. The moved field stays selected, so repeated clicks keep moving
    // it: selection 2 with Up gives 1, and row 1 is selected.
    FillList(m_pShown, m_model.GetShown());
    m_pShown->SetSelection(moved);
    UpdateButtons();
}

void CCustomTrackInfos::OnStandard()
{
    // Standard writes the settings at once and refills the model; the page then mirrors it.
    m_model.Standard();
    Fill();
}

void CCustomTrackInfos::UpdateButtons()
{
    // With no row selected, GetSelection gives -1, which States treats as no selection.
    const CCustomTrackInfosModel::SStates states =
        m_model.States(m_pAvailable->GetSelection(), m_pShown->GetSelection());
    // The buttons are found by their ids, since the page keeps no pointers to them.
    FindWindow(kAdd)->Enable(states.add);
    FindWindow(kRemove)->Enable(states.remove);
    FindWindow(kUp)->Enable(states.up);
    FindWindow(kDown)->Enable(states.down);
}
