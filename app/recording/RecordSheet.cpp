/*
 * Builds the recording wizard and moves the settings between its pages and the recorder.
 * FillFromRecorder must run before RunWizard and CopyToRecorder after it. The page order comes
 * from the static NextPage and PreviousPage tables, keyed by the record type and the choice of
 * what to record. Leaving a page forward is allowed only when the page's own check passes, and
 * each page activates when it is entered.
 */
#include "RecordSheet.h"

#include "MessageBoxes.h"
#include "Misc.h"
#include "RecordPages.h"
#include "RecordWizardArt.h"
#include "Recorder.h"
#include "TimeText.h"

#include <wx/sizer.h>

CRecordSheet::CRecordSheet(wxWindow* parent, CRecorder& recorder)
    : wxWizard(parent, wxID_ANY, get_string(481), RecordWizardBitmap()), m_Recorder(recorder)
{
    m_pKind = new CRecordKindPage(this);
    m_pWhat = new CRecordWhatPage(this);
    m_pPart = new CRecordPartPage(this);
    m_pFolder = new CRecordFolderPage(this);
    m_pQuality = new CRecordQualityPage(this);
    m_pTarget = new CRecordTargetPage(this);
    // Adding every page to the page area sizer makes the wizard large enough for the largest page.
    for (CRecordPage* page :
         std::initializer_list<CRecordPage*>{m_pKind, m_pWhat, m_pPart, m_pFolder, m_pQuality, m_pTarget})
        GetPageAreaSizer()->Add(page);

    Bind(wxEVT_WIZARD_PAGE_CHANGING,
         [](wxWizardEvent& event)
         {
             auto* page = dynamic_cast<CRecordPage*>(event.GetPage());
             // Only a forward move asks the page; going back is never vetoed.
             if (page && event.GetDirection() && !page->LeaveForward())
                 event.Veto();
         });
    Bind(wxEVT_WIZARD_PAGE_CHANGED,
         [](wxWizardEvent& event)
         {
             if (auto* page = dynamic_cast<CRecordPage*>(event.GetPage()))
                 page->Activate();
         });
}

// For example, sound card (recordType 1) with what 2 runs Kind, What, Folder, Quality, Target,
// skipping the part page; digital with another choice runs Kind, What, Part, Folder, Target.
int CRecordSheet::NextPage(int page, int recordType, int what)
{
    const bool soundCard = recordType != 0;
    switch (page)
    {
    case kKindPage:
        return kWhatPage;
    case kWhatPage:
        return what == 2 ? kFolderPage : kPartPage;
    case kPartPage:
        return kFolderPage;
    case kFolderPage:
        return soundCard ? kQualityPage : kTargetPage;
    case kQualityPage:
        return kTargetPage;
    default:
        return kNoPage;
    }
}

int CRecordSheet::PreviousPage(int page, int recordType, int what)
{
    const bool soundCard = recordType != 0;
    switch (page)
    {
    case kWhatPage:
        return kKindPage;
    case kPartPage:
        return kWhatPage;
    case kFolderPage:
        return what == 2 ? kWhatPage : kPartPage;
    case kQualityPage:
        return kFolderPage;
    case kTargetPage:
        return soundCard ? kQualityPage : kFolderPage;
    default:
        return kNoPage;
    }
}

CRecordPage* CRecordSheet::GetPage(int id) const
{
    // A linear search over the six pages; nullptr for an id none of them has.
    for (CRecordPage* page :
         std::initializer_list<CRecordPage*>{m_pKind, m_pWhat, m_pPart, m_pFolder, m_pQuality, m_pTarget})
    {
        if (page->GetPageId() == id)
            return page;
    }
    return nullptr;
}

int CRecordSheet::GetRecordType() const
{
    return m_pKind->GetKind();
}

int CRecordSheet::GetWhat() const
{
    return m_pWhat->GetWhat();
}

wxString CRecordSheet::GetTrackText() const
{
    return m_pWhat->GetTrackText();
}

void CRecordSheet::FillFromRecorder()
{
    const CRecorder& r = m_Recorder;
    // Any record type other than 0 shows as the second kind.
    m_pKind->SetKind(r.RecordType == 0 ? 0 : 1);
    m_pQuality->SetValues(wxString::Format("%d", r.SamplingRate), r.MonoStereo, r.Bits);
    m_pTarget->SetTarget(r.FileFormat);
    m_pFolder->SetValues(r.RecordPath, r.RecordPrefix, r.WriteInfos != 0);
    m_pPart->SetValues(r.RecordLength, r.RecordStart);
}

void CRecordSheet::CopyToRecorder()
{
    CRecorder& r = m_Recorder;
    r.RecordType = m_pKind->GetKind();
    long rate = 0;
    // Rate text that does not parse leaves the rate at 0.
    m_pQuality->GetRate().ToLong(&rate);
    r.SamplingRate = static_cast<int>(rate);
    r.Bits = m_pQuality->GetBits();
    r.MonoStereo = m_pQuality->GetMonoStereo();
    r.FileFormat = m_pTarget->GetTarget();
    r.RecordPath = m_pFolder->GetFolder();
    r.RecordPrefix = m_pFolder->GetPrefix();
    r.WriteInfos = m_pFolder->GetWriteInfos() ? 1 : 0;
    r.RecordLength = m_pPart->GetRecordLength();
    r.RecordStart = m_pPart->GetRecordStart();
}

bool CRecordSheet::RunWizard()
{
    // The first page's own start (the drive question) once the wizard is up.
    CallAfter([this] { m_pKind->Activate(); });
    return wxWizard::RunWizard(m_pKind);
}
