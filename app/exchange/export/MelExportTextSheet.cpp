/*
 * Builds the five export pages, chains them in order and routes the wizard's page events to them,
 * so a page is told when it becomes active and stores its choices when it is left. Leaving the
 * last page forward runs Finish instead. Finish can veto the close and send the user back to the
 * file name page, with every other choice kept as it was set.
 */
#include "exchange/export/MelExportTextSheet.h"

#include "exchange/export/ExportTextSettings.h"
#include "exchange/export/ExportWizardPicture.h"
#include "exchange/export/MelExportTextPages.h"

#include "DataBase.h"
#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kCaption = 101;
} // namespace

// The stored file name is read into m_strStartFileName before any page exists, so Finish can put
// it back after page 1 has stored a name that was then refused.
CMelExportTextSheet::CMelExportTextSheet(CDataBase* db, wxWindow* parent)
    : wxWizard(parent, wxID_ANY, get_string(kCaption), DrawExportWizardPicture()), m_pDataBase(db),
      m_strStartFileName(ExportTextSettings::ReadString(ExportTextSettings::kFileName).value_or(wxString()))
{
    m_pPage1 = new CMelExportTextPage1(this);
    m_pPage2 = new CMelExportTextPage2(this);
    m_pPage3 = new CMelExportTextPage3(this);
    m_pPage4 = new CMelExportTextPage4(this);
    m_pPage5 = new CMelExportTextPage5(this);
    wxWizardPageSimple::Chain(m_pPage1, m_pPage2);
    wxWizardPageSimple::Chain(m_pPage2, m_pPage3);
    wxWizardPageSimple::Chain(m_pPage3, m_pPage4);
    wxWizardPageSimple::Chain(m_pPage4, m_pPage5);
    // Only the first page goes into the page area sizer; the others are reached through the chain.
    GetPageAreaSizer()->Add(m_pPage1);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CMelExportTextSheet::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CMelExportTextSheet::OnPageChanged, this);
}

bool CMelExportTextSheet::Run()
{
    CentreOnParent();
    return RunWizard(m_pPage1);
}

SExportTextJob CMelExportTextSheet::GetJob() const
{
    SExportTextJob job;
    job.strCatalogPath = m_pDataBase->GetDataBasePath();
    job.strFileName = m_pPage1->GetFileName();
    job.strFieldSeparator = m_pPage2->GetFieldSeparator();
    job.strRecordSeparator = m_pPage2->GetRecordSeparator();
    job.nLayout = m_pPage2->GetLayout();
    job.cdCodes = m_pPage3->GetExportedCodes();
    job.trackCodes = m_pPage4->GetExportedCodes();
    job.selection = m_pPage5->GetSelection();
    return job;
}

void CMelExportTextSheet::EnableNext(bool enable)
{
    // Nothing happens while the wizard has no Next button to find.
    if (wxWindow* next = FindWindow(wxID_FORWARD))
        next->Enable(enable);
}

bool CMelExportTextSheet::IsNextEnabled() const
{
    wxWindow* next = FindWindow(wxID_FORWARD);
    return next && next->IsEnabled();
}

void CMelExportTextSheet::OnPageChanging(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CMelExportTextPage*>(event.GetPage());
    if (page == m_pPage5)
    {
        // Only Finish moves forward off the last page, and Back from it stores nothing. A false
        // Finish vetoes the change, so the wizard stays open.
        if (event.GetDirection() && !Finish())
        {
            event.Veto();
            return;
        }
    }
    else if (page)
    {
        page->OnKillActive();
    }
    event.Skip();
}

bool CMelExportTextSheet::Finish()
{
    // A file the user keeps: another name is chosen on the first page.
    if (!m_pPage1->ConfirmReplace())
    {
        ReturnToFileName();
        return false;
    }
    const EExportResult result = m_pPage5->OnWizardFinish();
    // Every other result, failures included, lets the wizard close.
    if (result != EExportResult::TargetInUse && result != EExportResult::FileNotCreated)
        return true;
    // The target was refused (the message said why): the user chooses
    // another name on the first page, with everything else kept. The
    // refused name is not offered again by the next run.
    ExportTextSettings::WriteString(ExportTextSettings::kFileName, m_strStartFileName);
    ReturnToFileName();
    return false;
}

void CMelExportTextSheet::ReturnToFileName()
{
    // Passing false makes the change count as going back.
    ShowPage(m_pPage1, false);
    wxTextCtrl* name = m_pPage1->GetFileNameEdit();
    name->SetFocus();
    name->SelectAll();
}

void CMelExportTextSheet::OnPageChanged(wxWizardEvent& event)
{
    if (auto* page = dynamic_cast<CMelExportTextPage*>(event.GetPage()))
        page->OnSetActive();
    event.Skip();
}
