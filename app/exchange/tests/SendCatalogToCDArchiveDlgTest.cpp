/*
 * Tests the dialog that sends each CD of a catalog to a CD archive, and the wait dialog that holds
 * the caller while archive work runs. The fixture writes an empty catalog into a temporary folder,
 * opens it, shows a main frame and points the archive at a local test server that speaks HTTP.
 * Start answers the dialog's opening question with Yes and keeps its text. WaitUntil keeps events
 * flowing while the sending goes on. The tests then read the status list column by column and the
 * server's record of commands and submissions.
 */
#include "exchange/ArchiveWaitDlg.h"
#include "exchange/SendCatalogToCDArchiveDlg.h"
#include "ui/ModalDialogs.h"

#include "ui/tests/CatalogFixtures.h"
#include "CddbTestServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <future>

namespace MEL_FILE_LOCAL {

namespace
{
class SendCatalog : public testing::Test
{
protected:
    SendCatalog()
    {
        m_app.config = &m_config;
        m_app.mainWindow = m_frame;
        m_frame->Show();
        EXPECT_TRUE(WriteEmptyCatalog(m_dir.File("catalog.mvk")));
        EXPECT_TRUE(m_db.Open(m_dir.File("catalog.mvk"), 0, 0));
        m_db.ReadAllTables();
        CCDArchiveEntry entry;
        entry.m_strSource = "127.0.0.1";
        entry.m_nPort = m_server.Port();
        entry.m_nTimeout = 2;
        m_archive.m_Archives = {entry};
    }
    ~SendCatalog() override { m_frame->Destroy(); }

    // A CD an archive takes: artist, title and a title for each track.
    void AddCD(const wxString& title, int seconds, bool complete = true)
    {
        // A CD with complete false has an untitled second track, which the archive must refuse;
        // the first test expects its row to read "Failed".
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = "Kraan";
        cd.m_szTitel = title;
        cd.SetTrackCount(2);
        // Lengths are kept in milliseconds: 120 seconds are stored as 120000.
        cd.GetTrack(0)->m_dwLaenge = seconds * 1000;
        cd.GetTrack(1)->m_dwLaenge = 60000;
        cd.GetTrack(0)->m_szTitel = "A";
        cd.GetTrack(1)->m_szTitel = complete ? "B" : "";
        ASSERT_TRUE(cd.Write());
    }

    CSendCatalogToCDArchiveDlg* Start()
    {
        CSendCatalogToCDArchiveDlg* dialog = nullptr;
        // The message box that asks before sending is answered with Yes, and its text lands in
        // m_question; Run gives back the dialog, or null when nothing is sent.
        wxTEST_DIALOG(dialog = CSendCatalogToCDArchiveDlg::Run(m_frame, m_archive, &m_db),
                      CExpectBox(wxID_YES, &m_question));
        return dialog;
    }

    // Polls for at most 30 seconds, yielding between tries so the dialog's events can run; it
    // gives back the condition's last value, so a timeout fails the caller's assert rather than
    // hanging.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < limit)
        {
            wxYield();
            wxMilliSleep(5);
        }
        return condition();
    }

    // The texts of one list column, in row order.
    static std::vector<wxString> Column(wxListCtrl* list, int column)
    {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    // Delivers a click straight to the button's own handler, so the handler has run by the time
    // this returns.
    static void Press(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    CDataBase m_db;
    CCDArchive m_archive;
    CCddbTestServer m_server{ETestProtocol::Http};
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "main");
    wxString m_question;
};
} // namespace

TEST_F(SendCatalog, EveryCDIsSentAndListedWithItsStatus)
{
    AddCD("Andy Nogger", 120);
    AddCD("Wintrup", 121, false);
    AddCD("Dancing", 122);
    // The archive has the first one already.
    CCDArchive first = m_archive;
    // CD 1 is sent beforehand through a copy of the archive, so that the dialog finds it already
    // there; the server's 2 submissions are this one and "Dancing".
    CCD known(&m_db);
    ASSERT_TRUE(known.GetRecordFromID(1));
    int status = 0;
    first.Upload(known, status, nullptr, 0);
    ASSERT_EQ(status, kUploadDone);

    CSendCatalogToCDArchiveDlg* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(m_question.Contains("3 CDs")) << m_question;
    // The main window stays disabled while the sending runs and is enabled again once it has
    // finished.
    EXPECT_FALSE(m_frame->IsEnabled()) << "the main window rests while the catalog is sent";
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsFinished(); }));

    EXPECT_EQ(Column(dialog->GetList(), 1), (std::vector<wxString>{"Andy Nogger", "Wintrup", "Dancing"}));
    EXPECT_EQ(Column(dialog->GetList(), 2), (std::vector<wxString>{"CD already there", "Failed", "Successful"}));
    EXPECT_EQ(Column(dialog->GetList(), 0)[0], "Kraan");
    EXPECT_EQ(m_server.Submissions().size(), 2u);
    EXPECT_EQ(dialog->GetCancelButton()->GetLabel(), "Close");
    EXPECT_TRUE(dialog->GetCancelButton()->IsEnabled());
    EXPECT_TRUE(m_frame->IsEnabled());

    // The weak reference turns null once the dialog is destroyed.
    wxWeakRef<wxDialog> gone(dialog);
    Press(dialog->GetCancelButton());
    wxYield();
    EXPECT_FALSE(gone) << "after the end the button closes the dialog";
}

TEST_F(SendCatalog, CancelStopsBeforeTheNextCD)
{
    for (int i = 0; i < 6; ++i)
        AddCD(wxString::Format("CD %d", i), 100 + i);
    CSendCatalogToCDArchiveDlg* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // Cancel is pressed as the third row starts; that CD is still sent, so there are 3
    // "Successful" rows and none for CDs 3 to 5.
    dialog->SetRowStartedHandler(
        [dialog](long row)
        {
            if (row == 2)
                Press(dialog->GetCancelButton());
        });
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsFinished(); }));
    EXPECT_TRUE(dialog->IsCancelled());
    EXPECT_EQ(Column(dialog->GetList(), 2), (std::vector<wxString>(3, "Successful")));
    EXPECT_EQ(dialog->GetCancelButton()->GetLabel(), "Close");
    EXPECT_TRUE(m_frame->IsEnabled());
    // After a cancel the dialog is not closed for the test, so it is destroyed here.
    dialog->Destroy();
}

TEST_F(SendCatalog, NoToTheQuestionSendsNothing)
{
    AddCD("Dancing", 122);
    CSendCatalogToCDArchiveDlg* dialog = nullptr;
    // No to the question gives back no dialog and sends nothing to the server.
    wxTEST_DIALOG(dialog = CSendCatalogToCDArchiveDlg::Run(m_frame, m_archive, &m_db), CExpectBox(wxID_NO));
    EXPECT_EQ(dialog, nullptr);
    EXPECT_TRUE(m_frame->IsEnabled());
    wxYield();
    EXPECT_TRUE(m_server.Commands().empty());
}

TEST(ArchiveWait, TheCallerGoesOnWhenTheWorkEndsOrIsCancelled)
{
    CShellTestApp app;
    bool ran = false;
    // Without a parent the work runs through to its end, and the call gives back true.
    EXPECT_TRUE(RunArchiveWork(nullptr, "work", [&] { ran = true; }));
    EXPECT_TRUE(ran);

    // Cancelled while the work still waits: the caller goes on at once and
    // the work's end changes nothing on the caller's side.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto* dialog = new CArchiveWaitDlg(nullptr, "work");
    // The cancel is queued so that it runs inside the dialog's own loop, while the work still
    // blocks on the future.
    wxTheApp->CallAfter(
        [dialog]
        {
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            dialog->GetEventHandler()->ProcessEvent(cancel);
        });
    EXPECT_FALSE(dialog->Run([released] { released.wait(); }));
    // The work is released and joined only after Run has returned, so no task outlives the test.
    release.set_value();
    JoinArchiveTasks();
    wxYield();
    dialog->Destroy();
}

// A quit from outside while the wait runs: the close ends the wait and runs
// once no dialog is open. The window must be gone when the wait returns, not
// at the loop's next idle time, which busy timers can put off for long.
TEST(ArchiveWait, AQuitDuringTheWaitFindsNoWindowLeftWhenItReturns)
{
    CShellTestApp app;
    // Modal dialogs are watched so that IsModalDialogOpen can see the wait dialog from inside the
    // queued call.
    WatchModalDialogs();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool shownAsModal = false;
    bool closed = false;
    wxTheApp->CallAfter(
        [&]
        {
            shownAsModal = IsModalDialogOpen();
            CloseAfterModalDialogs(
                [&]
                {
                    closed = true;
                    return true;
                });
        });
    // The quit ends the wait before the work does, so the call gives back false.
    EXPECT_FALSE(RunArchiveWork(nullptr, "work", [released] { released.wait(); }));
    EXPECT_TRUE(shownAsModal);
    EXPECT_FALSE(IsModalDialogOpen());
    release.set_value();
    // The close's next try comes from a timer; a hang fails here.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!closed && std::chrono::steady_clock::now() < giveUp)
    {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_TRUE(closed);
    JoinArchiveTasks();
}

}  // namespace MEL_FILE_LOCAL
