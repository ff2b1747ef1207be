/*
 * A dialog that maintains a named list through a CCatalogListEditor it owns, using a list box with
 * buttons to add, rename, delete, reorder and import entries. Every change goes to the editor, and
 * the list box is then rebuilt from the editor's names. A failed change is reported in a message
 * box. The selection is kept after a rename and follows an entry that was moved.
 */
#include "catalog/CatalogListDlg.h"

#include "MessageBoxes.h"
#include "Misc.h"
#include "catalog/CatalogListEditor.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
// Failure of a write the user asked for.
constexpr unsigned kNotChanged = 39602;
constexpr unsigned kCannotOpen = 39997;
} // namespace

// The buttons are stacked on the right, with Schließen pushed to the bottom by a stretch spacer.
// Escape closes the dialog through wxID_CANCEL.
CCatalogListDlg::CCatalogListDlg(wxWindow* parent, const wxString& caption, const wxString& listLabel,
                                 std::unique_ptr<CCatalogListEditor> editor)
    : wxDialog(parent, wxID_ANY, caption), m_pEditor(std::move(editor))
{
    m_pList = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(220, 240), 0, nullptr, wxLB_SINGLE);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto addButton = [this, buttons](int id, const wxString& label)
    { buttons->Add(new wxButton(this, id, label), 0, wxEXPAND | wxBOTTOM, 4); };
    addButton(ID_ADD, wxString::FromUTF8("&Hinzufügen..."));
    addButton(ID_RENAME, wxString::FromUTF8("Ä&ndern..."));
    addButton(ID_DELETE, wxString::FromUTF8("&Löschen..."));
    addButton(ID_IMPORT, "&Importieren...");
    // The arrows of the system's font stand in for the old symbol font.
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new wxButton(this, ID_UP, wxString::FromUTF8("\xE2\x96\xB2"), wxDefaultPosition, wxSize(36, -1)));
    arrows->Add(new wxButton(this, ID_DOWN, wxString::FromUTF8("\xE2\x96\xBC"), wxDefaultPosition, wxSize(36, -1)), 0,
                wxLEFT, 4);
    buttons->Add(arrows, 0, wxBOTTOM, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxEXPAND);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, listLabel), 0, wxBOTTOM, 4);
    left->Add(m_pList, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);

    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    // A double click renames the entry, like the Ändern button.
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RenameEntry(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddEntry(); }, ID_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RenameEntry(); }, ID_RENAME);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteEntry(); }, ID_DELETE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(-1); }, ID_UP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(+1); }, ID_DOWN);
    Bind(wxEVT_BUTTON, &CCatalogListDlg::OnImport, this, ID_IMPORT);
    // The list starts with nothing selected, so rename, delete and both arrows start disabled.
    FillList(wxNOT_FOUND);
}

CCatalogListDlg::~CCatalogListDlg() = default;

void CCatalogListDlg::FillList(int select)
{
    m_pList->Clear();
    for (const wxString& name : m_pEditor->Names())
        m_pList->Append(name);
    // A select value outside 0..count-1, such as wxNOT_FOUND, leaves no row selected.
    if (select >= 0 && select < static_cast<int>(m_pList->GetCount()))
        m_pList->SetSelection(select);
    UpdateButtons();
}

void CCatalogListDlg::UpdateButtons()
{
    const int selected = m_pList->GetSelection();
    const int count = static_cast<int>(m_pList->GetCount());
    FindWindow(ID_RENAME)->Enable(selected >= 0);
    FindWindow(ID_DELETE)->Enable(selected >= 0);
    FindWindow(ID_UP)->Enable(selected > 0);
    // Down needs a row below the selection. With 5 entries, selection 4 disables it and selection
    // 3 enables it.
    FindWindow(ID_DOWN)->Enable(selected >= 0 && selected < count - 1);
}

void CCatalogListDlg::AddEntry()
{
    // A full list is refused before the user is asked for a name.
    if (m_pEditor->IsFull())
    {
        ShowFullMessage();
        return;
    }
    wxString name;
    if (!AskNewName(name))
        return;
    if (!m_pEditor->Add(name))
        ErrorResBox(this, kNotChanged);
    // The list is refilled even after a failure, and the selection is dropped.
    FillList(wxNOT_FOUND);
}

void CCatalogListDlg::RenameEntry()
{
    const int index = m_pList->GetSelection();
    if (index < 0)
        return;
    wxString name;
    // The entry's current name is passed to AskRename.
    if (!AskRename(m_pEditor->Names()[static_cast<size_t>(index)], name))
        return;
    const bool renamed = m_pEditor->Rename(index, name);
    if (!renamed)
        ErrorResBox(this, kNotChanged);
    // Only a successful rename keeps the row selected.
    FillList(renamed ? index : wxNOT_FOUND);
}

void CCatalogListDlg::DeleteEntry()
{
    const int index = m_pList->GetSelection();
    if (index < 0)
        return;
    wxString replacement;
    // AskDelete can also fill in a replacement, which is passed to the editor along with the
    // deletion.
    if (!AskDelete(index, replacement))
        return;
    if (!m_pEditor->Delete(index, replacement))
        ErrorResBox(this, kNotChanged);
    FillList(wxNOT_FOUND);
}

void CCatalogListDlg::MoveEntry(int direction)
{
    const int index = m_pList->GetSelection();
    if (index < 0)
        return;
    // A refused move keeps the selection where it was. A move that succeeds selects the entry at
    // its new row; for example, moving row 2 up selects row 1.
    const bool moved = direction < 0 ? m_pEditor->MoveUp(index) : m_pEditor->MoveDown(index);
    if (!moved)
    {
        FillList(index);
        return;
    }
    FillList(index + direction);
}

void CCatalogListDlg::ImportFrom(const wxString& path)
{
    bool limitReached = false;
    int added = 0;
    {
        // The busy cursor lasts only while the editor imports, not while a message is shown.
        wxBusyCursor wait;
        added = m_pEditor->Import(path, &limitReached);
    }
    // A negative count means the file could not be opened. Otherwise a reached limit is reported,
    // even when some entries were added.
    if (added < 0)
        ErrorResBox(this, kCannotOpen, path);
    else if (limitReached)
        ShowFullMessage();
    FillList(wxNOT_FOUND);
}

void CCatalogListDlg::OnImport(wxCommandEvent&)
{
    // Only existing files can be picked; cancelling the dialog does nothing.
    wxFileDialog dialog(this, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(),
                        FileDialogFilter(get_string(181)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        ImportFrom(dialog.GetPath());
}
