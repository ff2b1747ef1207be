/*
 * Edits whether a CD stands alone or belongs to a named set, and its number in that set, as one
 * page of the CD data sheet. The sheet fills the public fields m_nMember, m_strSetName and
 * m_nNumber. InitPage loads the open database's set names into the combo box and pushes the fields
 * into the controls. TransferFromControls reads them back. The radio buttons call ChooseSet or
 * ChooseSingle, which enable or disable the name and number controls. OnApply writes the fields
 * into m_pCD only on a writable sheet with a CD attached.
 */
#include "catalog/CDSetPage.h"

#include "CD.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CDPage.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The two radio ids keep the two wxEVT_RADIOBUTTON bindings apart, so each button reaches its own
// handler.
enum
{
    kSingle = 1044,
    kInSet = 1050,
    kSetName = 1057,
    kNumber = 1048
};
// Longest set name kept: TransferFromControls and ChooseSet both cut longer text to this many
// characters.
constexpr int kMaxName = 100;
} // namespace

CCDSetDataDlg::CCDSetDataDlg(wxWindow* parent, CCDDataSheet* sheet) : wxPanel(parent, wxID_ANY), m_pSheet(sheet)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "CD-Set");
    wxWindow* area = box->GetStaticBox();
    // wxRB_GROUP on the first button makes both one group, so checking one unchecks the other.
    m_pSingle = new wxRadioButton(area, kSingle, "&Einzel-CD", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pInSet = new wxRadioButton(area, kInSet, "&CD in einem CD-Set");
    box->Add(m_pSingle, 0, wxALL, 6);
    box->Add(m_pInSet, 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(area, wxID_ANY, "&Name:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pSetName = new wxComboBox(area, kSetName, wxString(), wxDefaultPosition, wxSize(300, -1), 0, nullptr,
                                wxCB_DROPDOWN | wxCB_SORT);
    grid->Add(m_pSetName, 1, wxEXPAND);
    grid->Add(new wxStaticText(area, wxID_ANY, "N&ummer:"), 0, wxALIGN_CENTER_VERTICAL);
    // Range 0 to 999, where 0 marks a number not yet chosen, which ChooseSet turns into 1.
    m_pNumber = new wxSpinCtrl(area, kNumber, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 999, 0);
    m_pNumber->SetInitialSize(m_pNumber->GetSizeFromTextSize(m_pNumber->GetTextExtent("9999")));
    grid->Add(m_pNumber);
    box->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 20);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxALL, 6);
    // Laid out at once: a page not yet shown keeps its boxes at their
    // first few pixels, which GTK turns into negative sizes.
    SetSizerAndFit(top);

    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseSet(); }, kInSet);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseSingle(); }, kSingle);
}

void CCDSetDataDlg::InitPage()
{
    m_pSetName->Clear();
    CDataBase* db = m_pSheet->GetDataBase();
    if (db && db->IsDataBaseOpened())
        db->AddCDSetsToComboBox(m_pSetName);
    TransferToControls();
    m_pSheet->ApplyReadOnly(this);
    UpdateEnable();
}

void CCDSetDataDlg::TransferToControls()
{
    // Any value other than 1, including the initial -1, shows as a single CD.
    m_pInSet->SetValue(m_nMember == 1);
    m_pSingle->SetValue(m_nMember != 1);
    m_pSetName->ChangeValue(m_strSetName);
    m_pNumber->SetValue(m_nNumber);
    UpdateEnable();
}

void CCDSetDataDlg::TransferFromControls()
{
    // Collapses the radio pair to 0 or 1, so a -1 left by the sheet becomes 0 after the first
    // read.
    m_nMember = m_pInSet->GetValue() ? 1 : 0;
    m_strSetName = m_pSetName->GetValue().Left(kMaxName);
    m_nNumber = m_pNumber->GetValue();
}

bool CCDSetDataDlg::OnKillActive()
{
    TransferFromControls();
    return true;
}

void CCDSetDataDlg::UpdateEnable()
{
    bool enable = m_pInSet->GetValue() && !m_pSheet->IsReadOnly();
    m_pSetName->Enable(enable);
    m_pNumber->Enable(enable);
}

void CCDSetDataDlg::ChooseSet()
{
    m_pInSet->SetValue(true);
    TransferFromControls();
    // Only a number still at 0 gets defaults: a CD first moved into a set becomes number 1 and, if
    // no name was typed, takes the CD page's title cut to 100 characters.
    if (m_nNumber == 0)
    {
        // The title as the CD page holds it now, also for a CD not yet stored.
        if (m_strSetName.empty())
            m_strSetName = m_pSheet->GetCDPage()->m_strTitle.Left(kMaxName);
        m_nNumber = 1;
        TransferToControls();
    }
    UpdateEnable();
}

void CCDSetDataDlg::ChooseSingle()
{
    m_pSingle->SetValue(true);
    UpdateEnable();
}

bool CCDSetDataDlg::OnApply()
{
    TransferFromControls();
    // A read-only sheet or a page without a CD writes nothing yet returns true, so the sheet can
    // still close.
    if (m_pSheet->IsReadOnly() || !m_pCD)
        return true;
    if (m_nMember == 1)
    {
        wxString name = m_strSetName;
        // Trimming both ends makes a name of blanks count as empty; the trimmed name is what gets
        // stored.
        name.Trim(true).Trim(false);
        if (name.empty())
        {
            // The catalog keeps no set without a name: the CD would silently
            // become a single CD.
            ErrorResBox(this, 28002);
            m_pSetName->SetFocus();
            return false;
        }
        m_pCD->GetCDSet()->m_szCDSetName = name;
        // The spin range of 0 to 999 fits in 16 bits.
        m_pCD->m_wNummerImSet = static_cast<uint16_t>(m_nNumber);
    }
    else
    {
        m_pCD->GetCDSet()->m_szCDSetName.clear();
        m_pCD->m_wNummerImSet = 0;
    }
    return true;
}
