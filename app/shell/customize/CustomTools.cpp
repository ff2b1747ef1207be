/*
 * Tools page that edits the user tools held by CCustomToolsModel on the host's settings. The list
 * box mirrors the model's menu texts index for index. Selecting a tool shows its record in three
 * edits, and typing writes straight through the model for the selected index. New (through
 * CAddTool), delete and move change the model first and then patch the list. UpdateControls
 * enables controls from the model's States.
 */
#include "shell/customize/CustomTools.h"

#include "shell/customize/AddTool.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// host.config must not be null; the model is built on it.
CCustomTools::CCustomTools(wxWindow* parent, const SCustomizeHost& host) : wxPanel(parent, 138), m_model(*host.config)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, U("&Menü-Inhalt:")), 0, wxLEFT | wxRIGHT | wxTOP, 4);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_pList = new wxListBox(this, kList, wxDefaultPosition, wxSize(260, 160));
    listRow->Add(m_pList, 1, wxEXPAND | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kNew, U("&Neu...")), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kDelete, U("&Löschen")), 0, wxEXPAND | wxBOTTOM, 12);
    buttons->Add(new wxButton(this, kUp, U("Nach &oben")), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kDown, U("Nach &unten")), 0, wxEXPAND);
    listRow->Add(buttons, 0);
    top->Add(listRow, 1, wxEXPAND | wxALL, 4);

    // Two columns, label and edit, with gaps of 4 and 6 pixels; the edit column takes the extra
    // width.
    auto* edits = new wxFlexGridSizer(2, 4, 6);
    edits->AddGrowableCol(1);
    auto addEdit = [this, edits](const char* label, int id, int limit)
    {
        edits->Add(new wxStaticText(this, wxID_ANY, U(label)), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, id);
        // A limit of 0 or less leaves the edit unlimited.
        if (limit > 0)
            edit->SetMaxLength(static_cast<unsigned long>(limit));
        edits->Add(edit, 1, wxEXPAND);
        return edit;
    };
    m_pMenuText = addEdit("Menü-&Text:", kMenuText, CCustomToolsModel::kMenuTextEditLimit);
    m_pCommand = addEdit("&Befehlszeile:", kCommand, CCustomToolsModel::kCommandEditLimit);
    m_pInitDir = addEdit("Start-Verzeichnis:", kInitDir, CCustomToolsModel::kMaxInitDir);
    top->Add(edits, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    // Filled in model order, so a list index is a model index.
    for (int i = 0; i < m_model.GetCount(); ++i)
        m_pList->Append(m_model.GetMenuText(i));

    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    m_pMenuText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnMenuTextEdited(); });
    m_pCommand->Bind(wxEVT_TEXT,
                     [this](wxCommandEvent&) { m_model.SetCommand(m_pList->GetSelection(), m_pCommand->GetValue()); });
    m_pInitDir->Bind(wxEVT_TEXT,
                     [this](wxCommandEvent&) { m_model.SetInitDir(m_pList->GetSelection(), m_pInitDir->GetValue()); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, kNew);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); }, kUp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); }, kDown);
    UpdateControls();
}

void CCustomTools::OnSelectionChanged()
{
    ShowTool(m_pList->GetSelection());
    UpdateControls();
}

void CCustomTools::OnMenuTextEdited()
{
    const int selection = m_pList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_model.SetMenuText(selection, m_pMenuText->GetValue());
    // Shows the model's stored text, not the raw typed text.
    m_pList->SetString(static_cast<unsigned>(selection), m_model.GetMenuText(selection));
    // Selected again after the entry's string is replaced.
    m_pList->SetSelection(selection);
}

void CCustomTools::OnNew()
{
    // A full model takes no more tools, and the dialog is not opened.
    if (m_model.IsFull())
        return;
    CAddTool dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int index = m_model.Add(dialog.GetCommand());
    // A negative index means the model added nothing.
    if (index < 0)
        return;
    m_pList->Append(m_model.GetMenuText(index));
    // SetSelection sends no selection event, so the tool is shown directly.
    m_pList->SetSelection(index);
    ShowTool(index);
    UpdateControls();
}

void CCustomTools::OnDelete()
{
    const int selection = m_pList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_model.Delete(selection);
    m_pList->Delete(static_cast<unsigned>(selection));
    // -1 stands for no tool, since nothing is selected after the delete.
    ShowTool(-1);
    UpdateControls();
}

void CCustomTools::OnMove(bool up)
{
    const int selection = m_pList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const int moved = up ? m_model.MoveUp(selection) : m_model.MoveDown(selection);
    // When the model leaves the tool where it is, the list is left unchanged.
    if (moved == selection)
        return;
    // The two entries swapped places in the model, so both strings are rewritten before the
    // selection follows the moved tool.
    m_pList->SetString(static_cast<unsigned>(selection), m_model.GetMenuText(selection));
    m_pList->SetString(static_cast<unsigned>(moved), m_model.GetMenuText(moved));
    m_pList->SetSelection(moved);
    UpdateControls();
}

void CCustomTools::ShowTool(int index)
{
    // Shown, not typed: the records stay as they are.
    m_pCommand->ChangeValue(m_model.GetCommand(index));
    m_pMenuText->ChangeValue(m_model.GetMenuText(index));
    m_pInitDir->ChangeValue(m_model.GetInitDir(index));
}

void CCustomTools::UpdateControls()
{
    // Computed from the selection alone, so it runs after every change of selection or count.
    const CCustomToolsModel::SStates states = m_model.States(m_pList->GetSelection());
    m_pMenuText->Enable(states.edits);
    m_pCommand->Enable(states.edits);
    m_pInitDir->Enable(states.edits);
    FindWindow(kDelete)->Enable(states.remove);
    FindWindow(kUp)->Enable(states.up);
    FindWindow(kDown)->Enable(states.down);
    FindWindow(kNew)->Enable(states.add);
}
