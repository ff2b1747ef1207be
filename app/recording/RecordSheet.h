#pragma once

// The recording wizard: kind of recording and drive, what to record, whole
// or partial tracks, folder and file names, sound quality (sound card only)
// and target format. The pages are filled from the recorder before it runs
// and copied back afterwards; they skip each other by the table of
// NextPage and PreviousPage.

#include <wx/wizard.h>

#include <array>

class CRecorder;
class CRecordPage;
class CRecordKindPage;
class CRecordWhatPage;
class CRecordPartPage;
class CRecordFolderPage;
class CRecordQualityPage;
class CRecordTargetPage;

class CRecordSheet : public wxWizard
{
public:
    // The pages' dialog ids.
    enum EPage
    {
        kKindPage = 481,
        kWhatPage = 482,
        kQualityPage = 483,
        kFolderPage = 484,
        kPartPage = 485,
        kTargetPage = 420,
        kNoPage = 0,
    };

    CRecordSheet(wxWindow* parent, CRecorder& recorder);

    // The page after and before a page, for a record type (0 digital) and a
    // choice of what to record (CRecorder::EWhat); kNoPage at the ends.
    static int NextPage(int page, int recordType, int what);
    static int PreviousPage(int page, int recordType, int what);

    void FillFromRecorder();
    void CopyToRecorder();
    // True when the wizard ended with Finish.
    bool RunWizard();

    CRecorder& GetRecorder() { return m_Recorder; }
    int GetRecordType() const;
    int GetWhat() const;
    wxString GetTrackText() const;
    CRecordPage* GetPage(int id) const;
    CRecordQualityPage* GetQualityPage() const { return m_pQuality; }

private:
    CRecorder& m_Recorder;
    CRecordKindPage* m_pKind = nullptr;
    CRecordWhatPage* m_pWhat = nullptr;
    CRecordPartPage* m_pPart = nullptr;
    CRecordFolderPage* m_pFolder = nullptr;
    CRecordQualityPage* m_pQuality = nullptr;
    CRecordTargetPage* m_pTarget = nullptr;
};
