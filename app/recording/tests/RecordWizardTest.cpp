/*
 * Walks CRecordSheet, the recording wizard, and the option dialogs it uses, against a
 * CRecorderTestHost with a three-track disc open. CWalkWizard answers the modal sheet started by
 * RunSettingsSheet: it does a test's action on each page and presses Next until the last page,
 * keeping the page ids it sees. The other tests call a page's LeaveForward directly and catch the
 * message boxes it shows. Together they check the page order per record type, which entries are
 * refused, how the A-B span changes the choices, that option dialogs keep what OK confirms, how
 * the track chooser orders tracks, and when the compressed-format notice appears.
 */
#include "../BladeDLLOptions.h"
#include "../ChooseTracksDlg.h"
#include "../ExternalRecordOptions.h"
#include "../RecordDirectOptionsDlg.h"
#include "../RecordPages.h"
#include "../RecordSheet.h"
#include "../RecordWMASettings.h"
#include "../TrackCompressor.h"
#include "../Recorder.h"
#include "Config.h"
#include "ExpectMessageBox.h"
#include "GridListCtrl.h"
#include "../RecordFileNames.h"
#include "RecorderTestHost.h"
#include "RecordingFixtures.h"
#include "ui/CommonCheckDlg.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// SetValue alone sends no event, so the radio event is sent by hand and the page's handlers react
// as they would to a click.
void Press(wxWindow* page, int id)
{
    auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
    // An ASSERT in a void helper returns from the helper only; the test itself goes on.
    ASSERT_NE(radio, nullptr) << id;
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

// ChangeValue sends no text event, so the page sees the text only when it reads the control, as in
// LeaveForward.
void Type(wxWindow* page, int id, const wxString& text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(text);
}

// Walks the wizard with its Next button as far as the last page, doing
// what the test asks on each page first; keeps the pages seen.
class CWalkWizard : public wxExpectModalBase<CRecordSheet, CWalkWizard>
{
public:
    using PageAction = std::function<void(CRecordPage*)>;
    CWalkWizard(std::vector<int>* seen, PageAction action) : m_Seen(seen), m_Action(std::move(action)) {}

protected:
    // Runs while the sheet is modal, and the id it returns ends the dialog. The guard ends any
    // walk that has not reached a last page after ten pages.
    int OnInvoked(CRecordSheet* sheet) const override
    {
        for (int guard = 0; guard < 10; ++guard)
        {
            auto* page = dynamic_cast<CRecordPage*>(sheet->GetCurrentPage());
            if (!page)
                return wxID_CANCEL;
            m_Seen->push_back(page->GetPageId());
            m_Action(page);
            // The last page has no next page, and its LeaveForward decides between OK and Cancel
            // as Finish would.
            if (!page->GetNext())
                return page->LeaveForward() ? wxID_OK : wxID_CANCEL;
            wxCommandEvent next(wxEVT_BUTTON, wxID_FORWARD);
            next.SetEventObject(sheet->FindWindow(wxID_FORWARD));
            sheet->ProcessWindowEvent(next);
            // A page that refuses Next stays current, so the walk ends as cancelled instead of
            // looping.
            if (sheet->GetCurrentPage() == page)
                return wxID_CANCEL; // refused
        }
        return wxID_CANCEL;
    }

private:
    std::vector<int>* m_Seen;
    PageAction m_Action;
};

class RecordWizardTest : public ::testing::Test
{
protected:
    // The host opens a disc of three audio tracks in the temp dir, so track numbers above 3 are
    // out of range and the drive list has one entry. LastRecordSize presets the what-choice the
    // sheet opens with. ACMWarningDlg is 1 here; the notice test writes 0 before it expects its
    // notice.
    RecordWizardTest()
    {
        app.config = &config;
        EXPECT_TRUE(host.OpenDisc(dir, {SDiscTrack::Audio(3), SDiscTrack::Audio(3), SDiscTrack::Audio(3)}));
        host.record = MakeCD(3);
        host.catalogPath = dir.File("catalog.mvk");
        CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", 0);
        CConfig::WriteGlobalRegistryKeyInt("LastRecordSize", 1294);
        CConfig::WriteGlobalRegistryKeyInt("ACMWarningDlg", 1);
    }

    CRecordingTestApp app;
    CConfig config;
    CTempDir dir;
    CRecorderTestHost host;
};
} // namespace

// Each record type walks its own pages; what they hold reaches the recorder
// and, after Finish, the settings; the folder is created when asked for.
TEST_F(RecordWizardTest, WalksThePagesOfEachRecordType)
{
    const wxString folder = dir.File("rec/new");
    // The walk expects a quality page only for the sound-card type.
    for (int type : {CRecorder::kRecordDigital, CRecorder::kRecordSoundCard})
    {
        SCOPED_TRACE(type);
        CRecorder recorder(host);
        std::vector<int> seen;
        int result = 0;
        wxTEST_DIALOG(result = recorder.RunSettingsSheet(),
                      CWalkWizard(&seen,
                                  [&](CRecordPage* page)
                                  {
                                      switch (page->GetPageId())
                                      {
                                      case CRecordSheet::kKindPage:
                                          // Picks the kind radio that matches the record type.
                                          Press(page, type == 0 ? 1292 : 1293);
                                          break;
                                      case CRecordSheet::kWhatPage:
                                          // Chooses what-radio 1295 and the track list "3; 1",
                                          // which the recorder keeps in that order.
                                          Press(page, 1295);
                                          Type(page, 1001, "3; 1");
                                          break;
                                      case CRecordSheet::kPartPage:
                                          Press(page, 1309);
                                          break;
                                      case CRecordSheet::kFolderPage:
                                          // The folder does not exist yet; the optional message
                                          // box, answered Yes, lets the page create it.
                                          Type(page, 1306, folder);
                                          break;
                                      default:
                                          break;
                                      }
                                  }),
                      CExpectMessageBox(nullptr, wxID_YES).Optional());
        using S = CRecordSheet;
        if (type == 0)
            EXPECT_EQ(seen, (std::vector<int>{S::kKindPage, S::kWhatPage, S::kPartPage, S::kFolderPage, S::kTargetPage}));
        else
            EXPECT_EQ(seen, (std::vector<int>{S::kKindPage, S::kWhatPage, S::kPartPage, S::kFolderPage,
                                              S::kQualityPage, S::kTargetPage}));
        // RunSettingsSheet returns 1 after Finish.
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(wxDirExists(folder));
        // The path is kept with a trailing slash added.
        EXPECT_EQ(recorder.RecordPath, folder + "/");
        EXPECT_EQ(recorder.GetTracks(), (std::vector<int>{3, 1}));
        // Choosing the part radio without typing a length leaves the part's default of 5.
        EXPECT_EQ(recorder.RecordLength, 5); // the part's default length
        EXPECT_EQ(recorder.RecordType, type);
        // Digital extraction records CD quality.
        if (type == 0)
        {
            EXPECT_EQ(recorder.SamplingRate, 44100);
            EXPECT_EQ(recorder.MonoStereo, 1);
            EXPECT_EQ(recorder.Bits, 1);
        }
        // A fresh recorder that loads its settings sees what Finish saved, and LastRecordSize
        // holds 1295, the choice made on the page.
        CRecorder stored(host);
        stored.LoadSettings();
        EXPECT_EQ(stored.RecordPath, folder + "/");
        EXPECT_EQ(stored.RecordType, type);
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastRecordSize", 0), 1295);
    }
}

// The pages refuse the bad entries with their messages and keep the user
// on the page.
TEST_F(RecordWizardTest, PagesRefuseBadEntries)
{
    // FillFromRecorder copies the recorder's settings into the pages before each page is driven on
    // its own.
    CRecorder recorder(host);
    recorder.LoadSettings();
    CRecordSheet sheet(nullptr, recorder);
    sheet.FillFromRecorder();

    auto* what = dynamic_cast<CRecordWhatPage*>(sheet.GetPage(CRecordSheet::kWhatPage));
    Press(what, 1295);
    wxString many;
    // 199 numbers are more than the job's list holds, which gives a message of its own.
    for (int i = 0; i < 199; ++i)
        many += "1 ";
    const struct
    {
        wxString text;
        unsigned message;
    } cases[] = {{"2, 14", 62}, {"0", 62}, {"two", 62}, {many, 39801}};
    for (const auto& c : cases)
    {
        what->SetTrackText(c.text);
        wxString message;
        bool left = true;
        // Each refusal shows one message box, caught here, and keeps the user on the page.
        wxTEST_DIALOG(left = what->LeaveForward(), CExpectMessageBox(&message));
        EXPECT_FALSE(left) << c.text;
        EXPECT_EQ(message, CStringTable::Get(c.message, false)) << c.text;
    }

    auto* part = dynamic_cast<CRecordPartPage*>(sheet.GetPage(CRecordSheet::kPartPage));
    Press(part, 1309);
    // A length of zero is refused.
    Type(part, 1310, "0:00");
    wxString message;
    bool left = true;
    wxTEST_DIALOG(left = part->LeaveForward(), CExpectMessageBox(&message));
    EXPECT_FALSE(left);
    EXPECT_EQ(message, CStringTable::Get(431, false));
    // The length spin stops at one second; the position at zero.
    Type(part, 1310, "0:01");
    // Spinning the length down from one second keeps it at "00:01".
    part->Spin(true, -1);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(part->FindWindow(1310))->GetValue(), "00:01");

    auto* folder = dynamic_cast<CRecordFolderPage*>(sheet.GetPage(CRecordSheet::kFolderPage));
    folder->SetValues(dir.File("missing"), "", false);
    // Answering No to creating the missing folder keeps the page and creates nothing.
    wxTEST_DIALOG(left = folder->LeaveForward(), CExpectMessageBox(&message, wxID_NO));
    EXPECT_FALSE(left);
    EXPECT_FALSE(wxDirExists(dir.File("missing")));

    auto* target = dynamic_cast<CRecordTargetPage*>(sheet.GetPage(CRecordSheet::kTargetPage));
    // With no WMA format chosen, the WMA target is refused.
    recorder.WMASelectedFormat = -1;
    target->SetTarget(kTargetWMA);
    wxTEST_DIALOG(left = target->LeaveForward(), CExpectMessageBox(&message));
    EXPECT_FALSE(left);
    EXPECT_EQ(message, CStringTable::Get(524, false));
}

// Without an A-B span its choice falls back to the whole CD and is disabled;
// the span forces numbered names without tags.
TEST_F(RecordWizardTest, TheABSpanChoiceFollowsThePlayer)
{
    // The stored what-choice asks for the A-B span, but the host has no active span yet.
    CConfig::WriteGlobalRegistryKeyInt("LastRecordSize", 1296);
    CRecorder recorder(host);
    {
        CRecordSheet sheet(nullptr, recorder);
        CRecordPage* what = sheet.GetPage(CRecordSheet::kWhatPage);
        // The sheet falls back to the whole CD and disables the span radio.
        EXPECT_EQ(sheet.GetWhat(), CRecorder::kWholeCD);
        EXPECT_FALSE(what->FindWindow(1296)->IsEnabled());
    }
    // Once the span is active, the stored choice is taken.
    host.abActive = true;
    CRecordSheet sheet(nullptr, recorder);
    EXPECT_EQ(sheet.GetWhat(), CRecorder::kABSpan);
    auto* folder = dynamic_cast<CRecordFolderPage*>(sheet.GetPage(CRecordSheet::kFolderPage));
    folder->SetValues(dir.Path(), "", true);
    // Activating the folder page for a span forces numbered names and switches WriteInfos off,
    // although true was passed in. It also disables control 1383.
    folder->Activate();
    EXPECT_EQ(folder->GetNamingFormat(), kRecordNameNumbered);
    EXPECT_FALSE(folder->GetWriteInfos());
    EXPECT_FALSE(folder->FindWindow(1383)->IsEnabled());
}

// Each option dialog stores what OK confirms and shows it again.
TEST_F(RecordWizardTest, OptionDialogsStoreAndRestoreTheirSettings)
{
    {
        // The list holds one drive because the host has one disc open.
        CRecordDirectOptionsDlg options(0, nullptr);
        EXPECT_EQ(options.GetDriveList()->GetCount(), 1u);
        options.m_nCopyMode = 2;
        options.m_nSpinUp = 1;
        options.m_nWaitSeconds = 3;
        // The first ShowModal is cancelled, so nothing is stored. TransferDataToWindow then puts
        // the members set above into the controls before the OK events.
        wxTEST_DIALOG(options.ShowModal(), wxExpectDismissableModal<CRecordDirectOptionsDlg>(wxID_CANCEL));
        options.TransferDataToWindow();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // A wait of 10 seconds is refused.
        dynamic_cast<wxTextCtrl*>(options.FindWindow(1364))->ChangeValue("10");
        wxString message;
        wxTEST_DIALOG(options.ProcessWindowEvent(ok), CExpectMessageBox(&message));
        EXPECT_FALSE(message.empty());
        dynamic_cast<wxTextCtrl*>(options.FindWindow(1364))->ChangeValue("3");
        options.ProcessWindowEvent(ok);
        EXPECT_EQ(options.m_nCopyMode, 2);
        EXPECT_EQ(options.m_nSpinUp, 1);
        EXPECT_EQ(options.m_nWaitSeconds, 3);
        EXPECT_EQ(options.m_nDrive, 0);
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1), 0);
    }
    {
        CBladeDLLOptions blade(nullptr);
        // Index 10 of the bitrate list is stored as the string "192", and a new dialog selects it
        // again.
        blade.GetBitrateList()->SetSelection(10); // 192
        dynamic_cast<wxCheckBox*>(blade.FindWindow(1012))->SetValue(true);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        blade.ProcessWindowEvent(ok);
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("BladeDLLBitrateString", ""), "192");
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("BladeDLLSetChecksum", 0), 1);
        CBladeDLLOptions again(nullptr);
        EXPECT_EQ(again.GetBitrateList()->GetSelection(), 10);
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(again.FindWindow(1012))->GetValue());
    }
    {
        CExternalRecordOptions external(nullptr);
        external.GetCommandEdit()->ChangeValue("lame -h %1 %2");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        external.ProcessWindowEvent(ok);
        // A new dialog reads back the stored command line.
        EXPECT_EQ(CExternalRecordOptions(nullptr).GetCommandEdit()->GetValue(), "lame -h %1 %2");
    }
    {
        CRecordWMASettings wma(nullptr);
        ASSERT_GT(wma.GetFormatList()->GetCount(), 2u);
        // TransferDataToWindow selects the list entry at m_nIndex.
        wma.m_nIndex = 2;
        wma.TransferDataToWindow();
        EXPECT_EQ(wma.GetFormatList()->GetSelection(), 2);
    }
}

// The chooser keeps the order the tracks were chosen in, takes each only
// once and never more than the list holds.
TEST_F(RecordWizardTest, TrackChooserWritesTheChosenOrder)
{
    // Zeros end the list, so it starts as 2, 2. With kOnceOnly the second 2 is dropped, which
    // leaves tracks 1 and 3 available.
    std::array<int, 4> tracks{2, 2, 0, 0};
    CChooseTracksDlg chooser(tracks.data(), static_cast<int>(tracks.size()), 323, 324, CChooseTracksDlg::kOnceOnly,
                             host, nullptr);
    EXPECT_EQ(chooser.GetChosen()->GetItemCount(), 1);    // the second 2 was dropped
    EXPECT_EQ(chooser.GetAvailable()->GetItemCount(), 2); // 1 and 3
    // Available row 1 is track 3, which is added after 2.
    chooser.GetAvailable()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    chooser.Add();
    EXPECT_EQ(chooser.GetAvailable()->GetItemCount(), 1);
    chooser.GetChosen()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Moving track 3 up gives 3, 2, and AddAll then adds the remaining track 1.
    chooser.MoveUp();
    chooser.AddAll(); // one more fits
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    chooser.ProcessWindowEvent(ok);
    // OK writes 3, 2, 1 back into the array, and the fourth slot stays 0.
    EXPECT_EQ(tracks, (std::array<int, 4>{3, 2, 1, 0}));
}

// The notice that a compressed format makes the recording take longer comes
// for every compressed target, not for WAV.
TEST_F(RecordWizardTest, CompressedTargetsShowTheNotice)
{
    // Counts the notices and closes them.
    class CNoticeCount : public wxModalDialogHook
    {
    public:
        CNoticeCount() { Register(); }
        ~CNoticeCount() override { Unregister(); }
        int shown = 0;

    protected:
        // Returning wxID_NONE lets any other dialog run as usual. A CCommonCheckDlg is counted and
        // closed with OK at once.
        int Enter(wxDialog* dialog) override
        {
            if (!dynamic_cast<CCommonCheckDlg*>(dialog))
                return wxID_NONE;
            ++shown;
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
    };

    // 0 lets the notice appear, unlike the 1 the fixture writes.
    CConfig::WriteGlobalRegistryKeyInt("ACMWarningDlg", 0);
    CRecorder recorder(host);
    recorder.LoadSettings();
    // A chosen WMA format lets the WMA target pass, so only the notice decides the count.
    recorder.WMASelectedFormat = 0;
    CRecordSheet sheet(nullptr, recorder);
    sheet.FillFromRecorder();
    auto* target = dynamic_cast<CRecordTargetPage*>(sheet.GetPage(CRecordSheet::kTargetPage));
    for (const auto& [format, notices] : {std::pair{kTargetWAV, 0}, std::pair{kTargetWMA, 1}, std::pair{kTargetMP3, 1}})
    {
        SCOPED_TRACE(format);
        target->SetTarget(format);
        // A new hook is made for each target, so each count covers one LeaveForward.
        CNoticeCount count;
        EXPECT_TRUE(target->LeaveForward());
        EXPECT_EQ(count.shown, notices);
    }
}

}  // namespace MEL_FILE_LOCAL
