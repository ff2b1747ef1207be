/*
 * Builds the Formatvorlagen dialog and keeps its controls in step with a CCoverTemplateChoice over
 * the same layout. A change runs the same way each time: the edit texts are read into the layout
 * (ReadValues), the choice object changes the layout, and the template list, the eight edit texts
 * and the enabled states are refreshed from it. OK writes the brand and template selections
 * straight into the layout and reads the edits one last time.
 */
#include "CoverZweckformDlg.h"

#include "CoverLayout.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Edit ids in the order of the values: front, back, label (x, y), then the
// printer offsets.
constexpr int kEditIds[8] = {21005, 21006, 21007, 21008, 21009, 21010, 21024, 21025};
} // namespace

CCoverZweckformDlg::CCoverZweckformDlg(CCoverLayout* layout, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Formatvorlagen"), m_pLayout(layout),
      m_pChoice(std::make_unique<CCoverTemplateChoice>(*layout))
{
    // The edits are created before the sizers so the grids can place them by index.
    const wxSize editSize = ConvertDialogToPixels(wxSize(36, 12));
    for (int i = 0; i < 8; ++i)
    {
        m_Edits[i] = new wxTextCtrl(this, kEditIds[i], wxString(), wxDefaultPosition, editSize);
        // Leaving any edit reads and reformats all eight values at once.
        m_Edits[i]->Bind(wxEVT_KILL_FOCUS, &CCoverZweckformDlg::OnEditKillFocus, this);
    }
    m_pBrand = new wxChoice(this, IDC_BRAND, wxDefaultPosition, ConvertDialogToPixels(wxSize(110, -1)));
    m_pTemplate = new wxChoice(this, IDC_TEMPLATE, wxDefaultPosition, ConvertDialogToPixels(wxSize(110, -1)));

    auto* templateBox = new wxStaticBoxSizer(wxVERTICAL, this, "Formatvorlage");
    auto* templateGrid = new wxFlexGridSizer(2, 4, 6);
    templateGrid->Add(new wxStaticText(this, wxID_ANY, "&Marke:"), 0, wxALIGN_CENTER_VERTICAL);
    templateGrid->Add(m_pBrand);
    templateGrid->Add(new wxStaticText(this, wxID_ANY, "&Bestellnr.:"), 0, wxALIGN_CENTER_VERTICAL);
    templateGrid->Add(m_pTemplate);
    templateBox->Add(templateGrid, 0, wxALL, 4);

    auto* positionBox = new wxStaticBoxSizer(wxVERTICAL, this, "Position (in cm):");
    // Three columns: a spacer and the X and Y headings, then each row's caption and its two edits
    // (0-1 front, 2-3 back, 4-5 label).
    auto* positionGrid = new wxFlexGridSizer(3, 4, 6);
    positionGrid->AddSpacer(0);
    positionGrid->Add(new wxStaticText(this, 21018, "X"), 0, wxALIGN_CENTER_HORIZONTAL);
    positionGrid->Add(new wxStaticText(this, 21019, "Y"), 0, wxALIGN_CENTER_HORIZONTAL);
    const char* rows[3] = {"&Vorderseite:", "&Rückseite:", "&Label:"};
    for (int row = 0; row < 3; ++row)
    {
        positionGrid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(rows[row])), 0, wxALIGN_CENTER_VERTICAL);
        positionGrid->Add(m_Edits[2 * row]);
        positionGrid->Add(m_Edits[2 * row + 1]);
    }
    positionBox->Add(positionGrid, 0, wxALL, 4);

    auto* marginBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Nicht bedruckbarer Bereich (in cm)");
    marginBox->Add(new wxStaticText(this, wxID_ANY, "Links:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // Edits 6 and 7 are the printer offsets; SetEnabledStates never disables them.
    marginBox->Add(m_Edits[6], 0, wxALL, 4);
    marginBox->Add(new wxStaticText(this, wxID_ANY, "Oben:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    marginBox->Add(m_Edits[7], 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(templateBox, 0, wxEXPAND | wxALL, 7);
    top->Add(positionBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    top->Add(marginBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
    Centre();

    // Filled from the choice object, whose constructor has already repaired the layout's indexes.
    for (const wxString& entry : m_pChoice->GetBrandEntries())
        m_pBrand->Append(entry);
    m_pBrand->SetSelection(m_pChoice->GetBrandSelection());
    FillTemplates();
    ShowValues();
    SetEnabledStates();

    m_pBrand->Bind(wxEVT_CHOICE, &CCoverZweckformDlg::OnBrand, this);
    m_pTemplate->Bind(wxEVT_CHOICE, &CCoverZweckformDlg::OnTemplate, this);
    Bind(wxEVT_BUTTON, &CCoverZweckformDlg::OnOK, this, wxID_OK);
}

void CCoverZweckformDlg::FillTemplates()
{
    m_pTemplate->Clear();
    for (const wxString& name : m_pChoice->GetTemplateNames())
        m_pTemplate->Append(name);
}

void CCoverZweckformDlg::ShowValues()
{
    CCoverTemplateChoice::Values values = m_pChoice->FormatValues();
    for (size_t i = 0; i < values.size(); ++i)
        m_Edits[i]->ChangeValue(values[i]);
}

void CCoverZweckformDlg::ReadValues()
{
    CCoverTemplateChoice::Values values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = m_Edits[i]->GetValue();
    m_pChoice->ReadValues(values);
}

void CCoverZweckformDlg::SetEnabledStates()
{
    const bool editable = m_pChoice->ArePositionsEditable();
    // A template's positions are fixed, so edits 0 to 5 are enabled only for user-defined, and the
    // template choice only for a brand.
    m_pTemplate->Enable(!editable);
    // wxNOT_FOUND clears the template selection while user-defined.
    m_pTemplate->SetSelection(editable ? wxNOT_FOUND : m_pChoice->GetTemplateSelection());
    for (int i = 0; i < 6; ++i)
        m_Edits[i]->Enable(editable);
}

void CCoverZweckformDlg::OnBrand(wxCommandEvent&)
{
    // Typed positions count before a template replaces them.
    ReadValues();
    m_pChoice->SelectBrand(m_pBrand->GetSelection());
    FillTemplates();
    ShowValues();
    SetEnabledStates();
}

void CCoverZweckformDlg::OnTemplate(wxCommandEvent&)
{
    // Positions are not read first here: the template choice is only enabled for a brand, and then
    // the position edits are disabled.
    m_pChoice->SelectTemplate(m_pTemplate->GetSelection());
    ShowValues();
    SetEnabledStates();
}

void CCoverZweckformDlg::OnEditKillFocus(wxFocusEvent& event)
{
    // ReadValues clamps and ShowValues writes back, so an entry like "3" is shown as "03.00" and
    // an off-page position as the place it was moved to.
    ReadValues();
    ShowValues();
    // Skip lets the default focus handling still run.
    event.Skip();
}

void CCoverZweckformDlg::OnOK(wxCommandEvent&)
{
    // "<benutzerdefiniert>" stores brand -1, which the next opening reads as
    // user-defined again.
    int brand = std::max(m_pBrand->GetSelection(), 0) - 1;
    m_pLayout->m_bUserDefined = brand < 0 ? 1 : 0;
    m_pLayout->m_nBrandIndex = brand;
    int sheet = m_pTemplate->GetSelection();
    // No template selected, as while user-defined, stores template 0.
    m_pLayout->m_nTemplateIndex = sheet == wxNOT_FOUND ? 0 : sheet;
    // The edits are read after the indexes are set, so text typed since the last focus change also
    // counts.
    ReadValues();
    SetReturnCode(wxID_OK); // also when shown without a modal loop
    // The handler does not skip the event; it ends the dialog itself.
    EndDialog(wxID_OK);
}
