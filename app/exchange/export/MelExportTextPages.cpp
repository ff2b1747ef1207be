/*
 * Builds the five pages of the text export wizard and keeps each page's choices in
 * ExportTextSettings: the constructor loads the stored value and OnKillActive writes it back. Page
 * one takes the target file name and asks before an existing file is replaced. Page two takes the
 * two separators and the layout. Pages three and four move field codes between an available list
 * and an exported list through a list model. Page five edits the selection and starts the export
 * on Finish. Each page turns the sheet's Next button on or off when it becomes active, and the
 * list pages also do so when their lists change.
 */
#include "exchange/export/MelExportTextPages.h"

#include "Misc.h"
#include "exchange/export/ExportTargetFile.h"
#include "exchange/export/ExportTextRun.h"
#include "exchange/export/ExportTextSettings.h"
#include "exchange/export/MelExportTextSheet.h"


#include "DataBase.h"
#include "MessageBoxes.h"
#include "ui/CatalogFiles.h"
#include "ui/SelectionEditor.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// String-table ids for get_string and the message boxes.
constexpr int kSearchCaption = 120;
constexpr int kExportFilter = 513;
constexpr int kReplaceFileQuestion = 421;
// Shown on page five when the selection gives no filter text.
const char* const kNoFilter = "<keiner>";

// The single characters both separator lists offer after their two names.
const char* const kSeparatorChars[] = {";", ",",        "|",  "_", "-", ":", ".", "#", "+", "=", "*",
                                       "~", "\xC2\xA7", "\\", "/", "!", "$", "%", "&", "?", "'", "^"};

// The two named choices come first, then the single characters. The combo box is editable, so
// other text can also be typed. Selection 0 shows the first name until a stored value replaces it.
wxComboBox* MakeSeparatorCombo(wxWindow* parent, int id, const wxString& first, const wxString& second)
{
    wxArrayString choices;
    choices.Add(first);
    choices.Add(second);
    // The entries are UTF-8 byte strings, converted here so that non-ASCII characters come out
    // right.
    for (const char* c : kSeparatorChars)
        choices.Add(wxString::FromUTF8(c));
    auto* combo = new wxComboBox(parent, id, first, wxDefaultPosition, wxSize(200, -1), choices, wxCB_DROPDOWN);
    combo->SetSelection(0);
    return combo;
}

wxStaticBoxSizer* MakeGroup(wxWindow* parent, const char* title)
{
    // Group titles are given as UTF-8 literals.
    return new wxStaticBoxSizer(wxVERTICAL, parent, wxString::FromUTF8(title));
}
} // namespace

// ---- base ------------------------------------------------------------------

CMelExportTextPage::CMelExportTextPage(CMelExportTextSheet* sheet) : wxWizardPageSimple(sheet), m_pSheet(sheet)
{
}

// ---- page 1: file name -----------------------------------------------------

CMelExportTextPage1::CMelExportTextPage1(CMelExportTextSheet* sheet) : CMelExportTextPage(sheet)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Wählen Sie hier einen Export-Dateinamen.")), 0,
               wxBOTTOM, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pFileName = new wxTextCtrl(this, ID_FILE_NAME, wxString(), wxDefaultPosition, wxSize(280, -1));
    row->Add(m_pFileName, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxButton(this, ID_BROWSE, "Durchsuchen..."), 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, &CMelExportTextPage1::OnBrowse, this, ID_BROWSE);

    // A stored name fills the field; ChangeValue sends no text event.
    if (auto stored = ExportTextSettings::ReadString(ExportTextSettings::kFileName))
        m_pFileName->ChangeValue(*stored);
}

void CMelExportTextPage1::OnSetActive()
{
    // Next stays enabled whatever was typed; an unusable name shows up later, when
    // CExportTargetFile::Create fails and the export reports it.
    m_pSheet->EnableNext(true);
}

void CMelExportTextPage1::OnKillActive()
{
    // Saved when the page is left, so the next run offers the same name.
    ExportTextSettings::WriteString(ExportTextSettings::kFileName, GetFileName());
}

wxString CMelExportTextPage1::GetFileName() const
{
    return m_pFileName->GetValue();
}

void CMelExportTextPage1::OnBrowse(wxCommandEvent&)
{
    wxString folder;
    // The chooser opens in the folder of the typed name, or in its default folder when nothing is
    // typed.
    if (!GetFileName().empty())
        folder = wxFileName(GetFileName()).GetPath();
    wxString filter = get_string(kExportFilter);
    // wxFD_OVERWRITE_PROMPT lets the chooser itself ask about an existing file it returns.
    wxFileDialog dialog(m_pSheet, CMisc::DefaultFileDialogTitle(wxFD_SAVE), folder, "export", filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancel keeps what was typed.
    const wxString path = dialog.ShowModal() == wxID_OK ? GetDialogPath(dialog) : wxString();
    if (path.empty())
        return;
    wxFileName chosen(path);
    // The extension is added only with the first filter and only to a name without one: "list"
    // becomes "list.txt", while "list.csv" stays as it is.
    if (!chosen.HasExt() && dialog.GetFilterIndex() == 0)
        chosen.SetExt("txt");
    m_pFileName->ChangeValue(chosen.GetFullPath());
    // The chooser asked only about the name it returned, not one that took
    // the extension afterwards.
    m_strConfirmedName.clear();
    // Remembered only when the chooser's own name is unchanged and exists, since its prompt
    // already covered it. For "list" turned into "list.txt" the paths differ, so ConfirmReplace
    // still asks.
    if (chosen.GetFullPath() == path && chosen.FileExists())
        m_strConfirmedName = chosen.GetFullPath();
}

bool CMelExportTextPage1::ConfirmReplace()
{
    const wxString name = GetFileName();
    // No question for a name already confirmed in the chooser, or for one that Create would not
    // replace: a missing file is made new, and a read-only file or one in use makes Create fail
    // with its own message.
    if (name == m_strConfirmedName || !CExportTargetFile::WouldReplace(name))
        return true;
    // Only Yes lets the export go on.
    return MessageResBox(kReplaceFileQuestion, wxYES_NO | wxICON_QUESTION, name) == wxID_YES;
}

// ---- page 2: separators and layout ------------------------------------------

CMelExportTextPage2::CMelExportTextPage2(CMelExportTextSheet* sheet) : CMelExportTextPage(sheet)
{
    // The Enter key's name in the running language is one of the separator choices;
    // ConvertSeparator turns it into CR LF.
    const wxString enterKey = get_string(kEnterKeyName);
    auto* group = MakeGroup(this, "Aufbau der Export-Datei");
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, wxString::FromUTF8("Trennzeichen für Datensätze")), 0,
               wxLEFT | wxRIGHT | wxTOP, 6);
    // The record list offers the Enter name first and the field list offers TAB first, so the
    // defaults are one line per record with tabs between the fields.
    m_pRecordSeparator = MakeSeparatorCombo(box, ID_RECORD_SEPARATOR, enterKey, "TAB");
    group->Add(m_pRecordSeparator, 0, wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, wxString::FromUTF8("Trennzeichen für Felder")), 0,
               wxLEFT | wxRIGHT | wxTOP, 6);
    m_pFieldSeparator = MakeSeparatorCombo(box, ID_FIELD_SEPARATOR, "TAB", enterKey);
    group->Add(m_pFieldSeparator, 0, wxALL, 6);
    m_pVariable = new wxRadioButton(box, ID_LAYOUT_VARIABLE, "Ohne Feldnamen / variable Anzahl Liednamen pro Datensatz",
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pHeader = new wxRadioButton(box, ID_LAYOUT_HEADER, "Feldnamen in 1. Zeile und feste Anzahl Lieder pro Datensatz");
    group->Add(m_pVariable, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    group->Add(m_pHeader, 0, wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);

    // The two buttons form one radio group, so setting one clears the other.
    if (ExportTextSettings::ReadLayout() == ExportLayoutHeader)
        m_pHeader->SetValue(true);
    else
        m_pVariable->SetValue(true);
    // Stored separators replace the defaults; because the combo box is editable, a typed text that
    // is not in the list also comes back.
    if (auto stored = ExportTextSettings::ReadString(ExportTextSettings::kFieldSeparator))
        m_pFieldSeparator->SetValue(*stored);
    if (auto stored = ExportTextSettings::ReadString(ExportTextSettings::kRecordSeparator))
        m_pRecordSeparator->SetValue(*stored);
}

void CMelExportTextPage2::OnSetActive()
{
    m_pSheet->EnableNext(true);
}

void CMelExportTextPage2::OnKillActive()
{
    // The layout is stored as its radio button id, which ReadLayout compares against.
    ExportTextSettings::WriteNumber(ExportTextSettings::kExportType, GetLayout());
    ExportTextSettings::WriteString(ExportTextSettings::kFieldSeparator, GetFieldSeparator());
    ExportTextSettings::WriteString(ExportTextSettings::kRecordSeparator, GetRecordSeparator());
}

// The text as shown, such as "TAB"; it is turned into bytes only at export time.
wxString CMelExportTextPage2::GetFieldSeparator() const
{
    return m_pFieldSeparator->GetValue();
}

wxString CMelExportTextPage2::GetRecordSeparator() const
{
    return m_pRecordSeparator->GetValue();
}

EExportLayout CMelExportTextPage2::GetLayout() const
{
    return m_pHeader->GetValue() ? ExportLayoutHeader : ExportLayoutVariable;
}

// ---- pages 3 and 4: field lists ---------------------------------------------

CMelExportTextListPage::CMelExportTextListPage(CMelExportTextSheet* sheet, EExportFieldKind kind, const char* valueName,
                                               const wxString& groupTitle, int availableId, int exportedId)
    : CMelExportTextPage(sheet), m_Lists(kind), m_pValueName(valueName)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, groupTitle);
    wxWindow* box = group->GetStaticBox();
    // Builds a titled column with one list and stores that list in the given member; wxLB_EXTENDED
    // lets several fields be picked at once.
    auto listColumn = [&](const char* title, int id, wxListBox*& list)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(box, wxID_ANY, wxString::FromUTF8(title)), 0, wxBOTTOM, 4);
        list = new wxListBox(box, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
        // Both lists as wide, whatever their entries (FillLists widens them
        // to the longest field name).
        list->SetMinSize(wxSize(180, 220));
        column->Add(list, 1, wxEXPAND);
        return column;
    };
    group->Add(listColumn("Verfügbare Felder", availableId, m_pAvailable), 1, wxALL | wxEXPAND, 6);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, const char*> labels[] = {{ID_ADD, "Hinzufügen ->"},   {ID_ADD_ALL, "Alle hinzufügen ->"},
                                                  {ID_REMOVE, "<- Entfernen"}, {ID_REMOVE_ALL, "<- Alle Entfernen"},
                                                  {ID_UP, "Aufwärts"},         {ID_DOWN, "Abwärts"}};
    // Stretch spacers above and below centre the buttons vertically between the two lists.
    buttons->AddStretchSpacer();
    for (const auto& [id, label] : labels)
        buttons->Add(new wxButton(box, id, wxString::FromUTF8(label)), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->AddStretchSpacer();
    group->Add(buttons, 0, wxTOP | wxBOTTOM | wxEXPAND, 6);
    group->Add(listColumn("Export Felder", exportedId, m_pExported), 1, wxALL | wxEXPAND, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND);
    SetSizer(sizer);

    // Each button runs one operation on the model and then refills both lists.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, ID_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddAll(); }, ID_ADD_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, ID_REMOVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, ID_REMOVE_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, ID_UP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, ID_DOWN);
    // A new selection in either list re-checks which buttons apply.
    m_pAvailable->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateControls(); });
    m_pExported->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateControls(); });

    // The sheet's catalog supplies the field names. The lists come from the stored text, or from
    // the model's defaults when nothing is stored.
    const CDataBase& db = *sheet->GetDataBase();
    if (auto stored = ExportTextSettings::ReadString(valueName))
        m_Lists.Load(*stored, db);
    else
        m_Lists.SetDefault(db);
    FillLists();
}

wxButton* CMelExportTextListPage::GetButton(int id) const
{
    // Looks the button up by its id among the page's child windows.
    return dynamic_cast<wxButton*>(FindWindow(id));
}

std::vector<int> CMelExportTextListPage::Selections(const wxListBox* list) const
{
    wxArrayInt selections;
    list->GetSelections(selections);
    // Indexes in the list's order, which is the model's order as FillLists built it.
    return std::vector<int>(selections.begin(), selections.end());
}

// Rebuilds both lists from the model after every change, so list indexes keep matching the model's
// order. It then selects the given exported indexes again and updates the buttons.
void CMelExportTextListPage::FillLists(const std::vector<int>& selectedExported)
{
    const CDataBase& db = *m_pSheet->GetDataBase();
    auto fill = [&](wxListBox* list, const std::vector<int>& codes)
    {
        // Freeze and Thaw keep the list from redrawing for each appended entry.
        list->Freeze();
        list->Clear();
        for (int code : codes)
            list->Append(ExportFieldName(m_Lists.GetKind(), code, db), reinterpret_cast<void*>(wxIntPtr(code)));
        list->Thaw();
    };
    fill(m_pAvailable, m_Lists.GetAvailable());
    fill(m_pExported, m_Lists.GetExported());
    FitListsToNames();
    // Only exported-list indexes are restored: after a move the moved field stays selected, so it
    // can be moved again.
    for (int index : selectedExported)
        m_pExported->SetSelection(index);
    UpdateControls();
}

// Every field name shows whole, in either list.
void CMelExportTextListPage::FitListsToNames()
{
    int widest = 0;
    for (const wxListBox* list : {m_pAvailable, m_pExported})
        for (unsigned i = 0; i < list->GetCount(); ++i)
            widest = std::max(widest, list->GetTextExtent(list->GetString(i)).x);
    // Room for the list's frame and a scroll bar.
    const int width = std::max(180, widest + 40);
    // The lists only grow, so a set of shorter names keeps the current width.
    if (m_pAvailable->GetMinSize().x >= width)
        return;
    for (wxListBox* list : {m_pAvailable, m_pExported})
        list->SetMinSize(wxSize(width, 220));
    // Layout lets the sizers apply the new minimum size.
    Layout();
}

void CMelExportTextListPage::UpdateControls()
{
    // The model decides which buttons apply, from the selections in both lists.
    SExportListButtons enabled = m_Lists.GetButtons(Selections(m_pAvailable), Selections(m_pExported));
    GetButton(ID_ADD)->Enable(enabled.add);
    GetButton(ID_REMOVE)->Enable(enabled.remove);
    GetButton(ID_ADD_ALL)->Enable(enabled.addAll);
    GetButton(ID_REMOVE_ALL)->Enable(enabled.removeAll);
    GetButton(ID_UP)->Enable(enabled.up);
    GetButton(ID_DOWN)->Enable(enabled.down);
    // Next is touched only while this page is shown, since the constructor also gets here through
    // FillLists.
    if (m_pSheet->GetCurrentPage() == this)
        m_pSheet->EnableNext(!m_Lists.GetExported().empty());
}

void CMelExportTextListPage::Add()
{
    // The model takes list indexes, which match its own order as FillLists built it.
    m_Lists.Add(Selections(m_pAvailable));
    FillLists();
}

void CMelExportTextListPage::Remove()
{
    m_Lists.Remove(Selections(m_pExported));
    FillLists();
}

void CMelExportTextListPage::AddAll()
{
    m_Lists.AddAll();
    FillLists();
}

void CMelExportTextListPage::RemoveAll()
{
    m_Lists.RemoveAll();
    FillLists();
}

void CMelExportTextListPage::MoveUp()
{
    std::vector<int> selected = Selections(m_pExported);
    // A move needs exactly one selected entry; the model returns its new index, which FillLists
    // selects again.
    if (selected.size() == 1)
        FillLists({m_Lists.MoveUp(selected[0])});
}

void CMelExportTextListPage::MoveDown()
{
    std::vector<int> selected = Selections(m_pExported);
    if (selected.size() == 1)
        FillLists({m_Lists.MoveDown(selected[0])});
}

void CMelExportTextListPage::OnKillActive()
{
    // The model's field order is saved as text for the next run's Load.
    ExportTextSettings::WriteString(m_pValueName, m_Lists.Format());
}

CMelExportTextPage3::CMelExportTextPage3(CMelExportTextSheet* sheet)
    : CMelExportTextListPage(sheet, ExportCDFields, ExportTextSettings::kFieldsCD,
                             wxString::FromUTF8("Export-Felder für CD-Daten"), 1063, 1052)
{
    // A double click moves the entry to the other list.
    GetAvailableList()->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Add(); });
    GetExportedList()->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Remove(); });
}

void CMelExportTextPage3::OnSetActive()
{
    // Next is allowed even with no CD field, since page four may supply the track fields.
    m_pSheet->EnableNext(true);
}

CMelExportTextPage4::CMelExportTextPage4(CMelExportTextSheet* sheet)
    : CMelExportTextListPage(sheet, ExportTrackFields, ExportTextSettings::kFieldsTrack,
                             wxString::FromUTF8("Export-Felder für Lied-Daten"), 1064, 1065)
{
}

void CMelExportTextPage4::OnSetActive()
{
    // Going on needs at least one field across both pages: CD fields from page three or track
    // fields here.
    m_pSheet->EnableNext(!GetExportedCodes().empty() || !m_pSheet->GetPage3()->GetExportedCodes().empty());
}

// ---- page 5: filter and sort -------------------------------------------------

CMelExportTextPage5::CMelExportTextPage5(CMelExportTextSheet* sheet) : CMelExportTextPage(sheet)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto addGroup = [&](const char* title, int textId, int buttonId, const char* label, wxStaticText*& text)
    {
        auto* group = MakeGroup(this, title);
        wxWindow* box = group->GetStaticBox();
        // A fixed size with wxST_NO_AUTORESIZE, so a long filter text does not resize the page.
        text = new wxStaticText(box, textId, wxString(), wxDefaultPosition, wxSize(360, 48), wxST_NO_AUTORESIZE);
        group->Add(text, 1, wxALL | wxEXPAND, 6);
        group->Add(new wxButton(box, buttonId, wxString::FromUTF8(label)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
        sizer->Add(group, 0, wxEXPAND | wxBOTTOM, 10);
    };
    addGroup("Filter auswählen", ID_FILTER_TEXT, ID_FILTER_BUTTON, "&Filter...", m_pFilter);
    addGroup("Sortierung auswählen", ID_SORT_TEXT, ID_SORT_BUTTON, "&Sortieren...", m_pSort);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, &CMelExportTextPage5::OnFilter, this, ID_FILTER_BUTTON);
    Bind(wxEVT_BUTTON, &CMelExportTextPage5::OnSort, this, ID_SORT_BUTTON);
    // Shows the selection as it stands when the page is built.
    ShowSelection();
}

void CMelExportTextPage5::OnSetActive()
{
    m_pSheet->EnableNext(true);
}

wxString CMelExportTextPage5::GetFilterText() const
{
    return m_pFilter->GetLabelText();
}

wxString CMelExportTextPage5::GetSortText() const
{
    return m_pSort->GetLabelText();
}

void CMelExportTextPage5::ShowSelection()
{
    const CDataBase* db = m_pSheet->GetDataBase();
    wxString filter = m_Selection.GetSelectionString(db);
    // An empty filter text shows kNoFilter rather than an empty box.
    m_pFilter->SetLabelText(filter.empty() ? wxString(kNoFilter) : filter);
    m_pSort->SetLabelText(m_Selection.GetSortString(db));
}

void CMelExportTextPage5::OnFilter(wxCommandEvent&)
{
    // The editor changes m_Selection in place, and the texts are refreshed afterwards whatever the
    // outcome.
    EditSelection(this, kSearchCaption, 0, &m_Selection, m_pSheet->GetDataBase());
    ShowSelection();
}

void CMelExportTextPage5::OnSort(wxCommandEvent&)
{
    // Sorting also changes m_Selection in place, so both texts are shown again.
    m_Selection.DoSortDlg(m_pSheet->GetDataBase(), 1, this);
    ShowSelection();
}

EExportResult CMelExportTextPage5::OnWizardFinish()
{
    // The sheet gathers the choices of all pages into one job. RunExportText returns only after
    // the worker has ended and the user has been told the result.
    return RunExportText(m_pSheet->GetJob(), m_pSheet);
}
