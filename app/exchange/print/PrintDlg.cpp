/*
 * Runs the catalog print dialog against a selection and a printer that the caller owns and sets
 * before DoPrintDialog. The constructor builds the controls once. Each run restores the selection
 * under its key, takes a snapshot, shows the current type and enters the modal loop. The buttons
 * reach OnButton, which hands them to the Run methods; these edit the caller's selection, the
 * printer's column tables and the settings object in place. Accept and Preview write the type and
 * the selection to the settings and end the loop. A plain Cancel puts the snapshot back through
 * Restore.
 */
#include "exchange/print/PrintDlg.h"

#include "AppServices.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/PrintOptionsDlg.h"
#include "exchange/print/PrintOptionsFullDlg.h"
#include "exchange/print/PrintTexts.h"
#include "exchange/print/PrintTypePicture.h"
#include "ui/SelectionEditor.h"

#include <wx/button.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
using namespace print_text;
enum
{
    ID_TYPE_SHORT = 1064,
    ID_TYPE_LONG = 1065,
    ID_TYPE_SHEETS = 1066,
    ID_TYPE_TRACKS = 1195,
    ID_TYPE_LENT = 1408,
    ID_OPTIONS = 1114,
    ID_PICTURE = 1113,
    ID_DESCRIPTION = 1115,
    ID_PREVIEW = 1116,
    ID_CLEAR_FILTER = 1155,
    ID_FILTER = 1218,
    ID_SORT = 1219,
    ID_FILTER_TEXT = 1220,
    ID_SORT_TEXT = 1221,
    ID_FONT = 1226,
};
// These three arrays run in parallel and are indexed by print type 0 to 4. Their order must match
// the PrintXxx type constants and kPrintTypeCount.
constexpr int kTypeIds[] = {ID_TYPE_SHORT, ID_TYPE_LONG, ID_TYPE_SHEETS, ID_TYPE_TRACKS, ID_TYPE_LENT};
const char* const kTypeNames[] = {"&Katalog-Übersicht (eine Zeile je CD)", "Ausführlich &ohne Liedinformationen",
                                  "Ausführlich &mit Liedinformationen (ein Blatt je CD)", "&Liederliste",
                                  "&Ausgeliehene CDs"};
// A zero means there is no string id: ShowPrintType uses kLentDescription for that type instead of
// get_string.
constexpr unsigned kDescriptions[] = {317, 318, 319, 383, 0};
const char* const kLentDescription =
    "Druckt für jede ausgeliehene CD eine einzeilige Zusammenfassung aus. Um die zu druckenden Informationen "
    "auszuwählen, klicken Sie auf die Schaltfläche \"Optionen\".";
constexpr unsigned kFilterCaption = 325;
constexpr unsigned kClearFilterQuestion = 343;
} // namespace

CPrintDlg::CPrintDlg(CDataBase* catalog, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Katalog drucken"), m_pCatalog(catalog)
{
    BuildControls();
}

void CPrintDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Druckart");
    // Only the first button carries wxRB_GROUP, so the five form one exclusive group. OnRadio maps
    // each button's id back to its index.
    for (int i = 0; i < kPrintTypeCount; ++i)
    {
        m_pTypes[i] = new wxRadioButton(typeBox->GetStaticBox(), kTypeIds[i], wxString::FromUTF8(kTypeNames[i]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        typeBox->Add(m_pTypes[i], 0, wxALL, 3);
        m_pTypes[i]->Bind(wxEVT_RADIOBUTTON, &CPrintDlg::OnRadio, this);
    }
    top->Add(typeBox, 1, wxEXPAND | wxRIGHT, 8);
    // This shows type 0 only until DoPrintDialog calls ShowPrintType with the real type.
    m_pPicture = new wxStaticBitmap(this, ID_PICTURE, MakePrintTypePicture(0));
    top->Add(m_pPicture, 0, wxALIGN_TOP);
    sizer->Add(top, 0, wxEXPAND | wxALL, 10);
    // The width of 460 matches the Wrap(460) in ShowPrintType, so wrapped descriptions fit the
    // label.
    m_pDescription = new wxStaticText(this, ID_DESCRIPTION, wxString(), wxDefaultPosition, wxSize(460, 48));
    sizer->Add(m_pDescription, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* selectionBox = new wxStaticBoxSizer(wxVERTICAL, this, "Auswahl");
    m_pFilterText = new wxStaticText(selectionBox->GetStaticBox(), ID_FILTER_TEXT, wxString(), wxDefaultPosition,
                                     wxSize(440, 34), wxST_ELLIPSIZE_END);
    m_pSortText = new wxStaticText(selectionBox->GetStaticBox(), ID_SORT_TEXT, wxString(), wxDefaultPosition,
                                   wxSize(440, -1), wxST_ELLIPSIZE_END);
    selectionBox->Add(m_pFilterText, 0, wxEXPAND | wxALL, 3);
    selectionBox->Add(m_pSortText, 0, wxEXPAND | wxALL, 3);
    auto* selectionButtons = new wxBoxSizer(wxHORIZONTAL);
    m_pFilter = new wxButton(selectionBox->GetStaticBox(), ID_FILTER, "&Filter...");
    m_pClearFilter = new wxButton(selectionBox->GetStaticBox(), ID_CLEAR_FILTER, wxString::FromUTF8("Filter &löschen"));
    selectionButtons->Add(m_pFilter, 0, wxRIGHT, 6);
    selectionButtons->Add(m_pClearFilter, 0, wxRIGHT, 6);
    selectionButtons->Add(new wxButton(selectionBox->GetStaticBox(), ID_SORT, "&Sortieren..."), 0);
    selectionBox->Add(selectionButtons, 0, wxALL, 3);
    sizer->Add(selectionBox, 0, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pOptions = new wxButton(this, ID_OPTIONS, "&Optionen...");
    buttons->Add(m_pOptions, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, ID_FONT, "Schrift&art..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, ID_PREVIEW, "Seiten&vorschau"), 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // One handler serves every button. Ids it does not know are skipped, so wxID_CANCEL gets the
    // dialog's default close.
    Bind(wxEVT_BUTTON, &CPrintDlg::OnButton, this);
}

int CPrintDlg::DoPrintDialog(const wxString& key)
{
    m_strKey = key;
    // Without both the selection and the printer no button could work, so the dialog is not shown.
    if (!m_pSelection || !m_pPrinter)
        return wxID_CANCEL;
    // The saved selection is loaded before Store, so Cancel returns to the selection as saved
    // under the key, not to the one held before the call.
    if (!m_strKey.empty())
        m_pSelection->Restore(m_strKey);
    // Filtering is offered only when there is a key, that is, when the selection is restored and
    // saved.
    m_pFilter->Enable(!m_strKey.empty());
    m_pClearFilter->Enable(!m_strKey.empty());
    Store();
    RefreshTexts();
    // The initial -1 or any out-of-range type falls back to the global kPrintArt value, clamped to
    // the valid types; for example, a stored 9 becomes 4.
    if (m_nPrintType < 0 || m_nPrintType >= kPrintTypeCount)
        m_nPrintType = std::clamp(CConfig::ReadGlobalRegistryKeyInt(kPrintArt, 0), 0, kPrintTypeCount - 1);
    m_pTypes[m_nPrintType]->SetValue(true);
    ShowPrintType();
    // Cleared so that a Preview from an earlier run does not mark this run as a preview.
    m_bPreview = false;
    const int result = ShowModal();
    // Preview also ends with wxID_CANCEL but sets m_bPreview, so its edits survive for the
    // preview. Only a plain Cancel or a close rolls back.
    if (result != wxID_OK && !m_bPreview)
        Restore();
    return result;
}

// What Cancel puts back: the selection, the columns and the print settings.
void CPrintDlg::Store()
{
    // The whole selection, both column tables and the whole settings object are copied, but
    // Restore uses only part of the settings copy.
    m_SavedSelection = *m_pSelection;
    m_SavedColumns = m_pPrinter->m_Columns;
    m_SavedTrackColumns = m_pPrinter->m_TrackColumns;
    if (CConfig* config = AppSettings())
        m_SavedConfig = *config;
}

void CPrintDlg::Restore()
{
    *m_pSelection = m_SavedSelection;
    m_pPrinter->m_Columns = m_SavedColumns;
    m_pPrinter->m_TrackColumns = m_SavedTrackColumns;
    // Only the font and cover fields go back, because RunFont and the sheet options dialog write
    // only those. Other settings changed meanwhile stay as they are.
    if (CConfig* config = AppSettings())
    {
        config->m_PrintFontName = m_SavedConfig.m_PrintFontName;
        config->m_PrintFontSize = m_SavedConfig.m_PrintFontSize;
        config->m_PrintJackora = m_SavedConfig.m_PrintJackora;
        config->m_PrintJackoraSize = m_SavedConfig.m_PrintJackoraSize;
        config->m_PrintJackoraAlign = m_SavedConfig.m_PrintJackoraAlign;
        config->m_PrintTextUnderJackora = m_SavedConfig.m_PrintTextUnderJackora;
    }
}

void CPrintDlg::RefreshTexts()
{
    m_pFilterText->SetLabel(GetFilterText());
    m_pSortText->SetLabel(GetSortText());
}

wxString CPrintDlg::GetFilterText() const
{
    return m_pSelection ? m_pSelection->GetSelectionString(m_pCatalog) : wxString();
}

wxString CPrintDlg::GetSortText() const
{
    // The "sort by" label is shown even when there is no selection; the sort part is then empty.
    return get_string(kSortBy) + ": " + (m_pSelection ? m_pSelection->GetSortString(m_pCatalog) : wxString());
}

wxString CPrintDlg::GetDescription() const
{
    return m_pDescription->GetLabel();
}

bool CPrintDlg::IsOptionsEnabled() const
{
    return m_pOptions->IsEnabled();
}

bool CPrintDlg::IsFilterEnabled() const
{
    // DoPrintDialog enables or disables both buttons together, so this reports that shared state.
    return m_pFilter->IsEnabled() && m_pClearFilter->IsEnabled();
}

void CPrintDlg::ShowPrintType()
{
    // The clamp keeps the array index valid even when m_nPrintType is still -1.
    const int type = std::clamp(m_nPrintType, 0, kPrintTypeCount - 1);
    m_pPicture->SetBitmap(MakePrintTypePicture(type));
    m_pDescription->SetLabel(kDescriptions[type] ? get_string(kDescriptions[type])
                                                 : wxString::FromUTF8(kLentDescription));
    m_pDescription->Wrap(460);
    // RunOptions has no dialog for the long CD list, so its button is greyed for that type.
    m_pOptions->Enable(type != PrintLongCDList);
    // The wrapped description can change height, so the sizers are laid out again.
    Layout();
}

void CPrintDlg::ChoosePrintType(int type)
{
    m_nPrintType = std::clamp(type, 0, kPrintTypeCount - 1);
    m_pTypes[m_nPrintType]->SetValue(true);
    ShowPrintType();
}

// Reads the checked radio button into m_nPrintType. If none is checked, the previous value stays.
// The actions that depend on the type call this first.
void CPrintDlg::TakeOverControls()
{
    for (int i = 0; i < kPrintTypeCount; ++i)
    {
        if (m_pTypes[i]->GetValue())
            m_nPrintType = i;
    }
}

void CPrintDlg::OnRadio(wxCommandEvent& event)
{
    for (int i = 0; i < kPrintTypeCount; ++i)
    {
        if (kTypeIds[i] == event.GetId())
            ChoosePrintType(i);
    }
}

void CPrintDlg::RunOptions()
{
    TakeOverControls();
    // The short and lent lists share the CD list columns, and the track list has its own. The
    // sheet type edits the cover settings directly. The long list has no options.
    switch (m_nPrintType)
    {
    case PrintShortCDList:
    case PrintLentCDs:
    {
        CPrintOptionsDlg dialog(m_pCatalog, this);
        dialog.SetPrinter(m_pPrinter);
        dialog.ShowModal();
        break;
    }
    case PrintTrackList:
    {
        CPrintTrackOptionsDlg dialog(m_pCatalog, this);
        dialog.SetPrinter(m_pPrinter);
        dialog.ShowModal();
        break;
    }
    case PrintCDSheets:
        if (CConfig* config = AppSettings())
        {
            // On OK this dialog writes straight into the settings object; Restore undoes it if the
            // print dialog is then cancelled.
            CPrintOptionsFullDlg dialog(*config, this);
            dialog.ShowModal();
        }
        break;
    default:
        break;
    }
}

void CPrintDlg::RunFilter()
{
    // The filter editor and the texts need the catalog, so without it nothing happens.
    if (!m_pCatalog)
        return;
    EditSelection(this, kFilterCaption, 0, m_pSelection, m_pCatalog);
    RefreshTexts();
}

void CPrintDlg::ClearFilter()
{
    // The selection is reset only if the user answers Yes.
    if (print_text::OwnedMessageBox(this, kClearFilterQuestion, wxYES_NO | wxICON_QUESTION) != wxID_YES)
        return;
    m_pSelection->Reset();
    RefreshTexts();
}

void CPrintDlg::RunSort()
{
    TakeOverControls();
    // The sort dialog gets mode 2 for the track list and 1 for every other type.
    m_pSelection->DoSortDlg(m_pCatalog, m_nPrintType == PrintTrackList ? 2 : 1, this);
    RefreshTexts();
}

// The chosen face and point size become the print font.
void CPrintDlg::RunFont()
{
    CConfig* config = AppSettings();
    if (!config)
        return;
    wxFontData data;
    // At least 1 point, so a stored size of zero or less still gives the dialog a usable starting
    // font.
    data.SetInitialFont(wxFont(wxFontInfo(std::max(1, config->m_PrintFontSize)).FaceName(config->m_PrintFontName)));
    wxFontDialog dialog(nullptr, data);
    // Cancel, or a font that is not valid, leaves the settings unchanged.
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    config->m_PrintFontName = chosen.GetFaceName();
    config->m_PrintFontSize = std::max(1, chosen.GetPointSize());
}

void CPrintDlg::Preview()
{
    TakeOverControls();
    // Set before the loop ends, so DoPrintDialog skips Restore and the caller can tell a preview
    // from a cancel.
    m_bPreview = true;
    // Preview also stores the printer's column tables, along with the type and the selection.
    m_pPrinter->SaveColumns();
    CConfig::WriteGlobalRegistryKeyInt(kPrintArt, m_nPrintType);
    if (!m_strKey.empty())
        m_pSelection->Save(m_strKey);
    // When called outside ShowModal, as from tests, only the settings are written.
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void CPrintDlg::Accept()
{
    TakeOverControls();
    CConfig::WriteGlobalRegistryKeyInt(kPrintArt, m_nPrintType);
    if (!m_strKey.empty())
        m_pSelection->Save(m_strKey);
    if (IsModal())
        EndModal(wxID_OK);
}

void CPrintDlg::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_FILTER:
        RunFilter();
        break;
    case ID_CLEAR_FILTER:
        ClearFilter();
        break;
    case ID_SORT:
        RunSort();
        break;
    case ID_OPTIONS:
        RunOptions();
        break;
    case ID_FONT:
        RunFont();
        break;
    case ID_PREVIEW:
        Preview();
        break;
    case wxID_OK:
        Accept();
        break;
    default:
        // Skip lets wxID_CANCEL and other ids reach wxDialog's default handling.
        event.Skip();
        break;
    }
}
