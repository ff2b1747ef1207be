#include "MessageBoxes.h"
#include "ExpectMessageBox.h"

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

#include <atomic>
#include <thread>

namespace MEL_FILE_LOCAL {

namespace
{
class MessageBoxesTest : public testing::TestWithParam<bool>
{
protected:
    MessageBoxesTest()
    {
        m_app.strings = [german = GetParam()](unsigned id) { return CStringTable::Get(id, german); };
    }
    bool German() const { return GetParam(); }
    CFakeAppServices m_app;
};
} // namespace

TEST_P(MessageBoxesTest, ErrorAndWarningBoxesCarryTheirTitles)
{
    wxString title, message;
    long style = 0;
    wxTEST_DIALOG(ErrorResBox(nullptr, 12), CExpectMessageBox(&message, wxID_OK, &title, &style));
    EXPECT_EQ(title, German() ? "Fehler!" : "Error!");
    EXPECT_EQ(message, German() ? wxString::FromUTF8("Nicht genügend Speicher frei!") : "Out of memory!");
    EXPECT_TRUE(style & wxICON_ERROR);

    wxTEST_DIALOG(WarningBox("Disc %d of %s", 2, "Box"), CExpectMessageBox(&message, wxID_OK, &title, &style));
    EXPECT_EQ(title, German() ? "Warnung!" : "Warning!");
    EXPECT_EQ(message, "Disc 2 of Box");
    EXPECT_TRUE(style & wxICON_INFORMATION);

    wxTEST_DIALOG(WarningResBox(12), CExpectMessageBox(&message, wxID_OK, &title, &style));
    EXPECT_EQ(title, German() ? "Warnung!" : "Warning!");
    EXPECT_TRUE(style & wxICON_ERROR);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MessageBoxesTest, testing::Values(false, true));

TEST(MessageBoxes, OutsideTextIsNeverAFormat)
{
    CFakeAppServices app;
    wxString title, message;
    wxTEST_DIALOG(ErrorBox("/music/100%s %n done"), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message, "/music/100%s %n done");
    wxTEST_DIALOG(ErrorBox("File %s", "/music/50%s.mvk"), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message, "File /music/50%s.mvk");
}

TEST(MessageBoxes, LongTextsAreCut)
{
    CFakeAppServices app;
    app.debugLevel = 1;
    wxString title, message;
    wxTEST_DIALOG(ErrorBox(wxString('x', 2000)), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message.length(), kMessageBoxTextLimit);
    wxTEST_DIALOG(DebugMessage(wxString('y', 2000)), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message.length(), kDebugMessageTextLimit);
    EXPECT_EQ(title, app.appTitle);
}

TEST(MessageBoxes, MessageResBoxReturnsTheButtonPressed)
{
    CFakeAppServices app;
    app.strings = [](unsigned id) { return id == 500 ? wxString("Delete %s?") : wxString(); };
    wxString title, message;
    int answer = 0;
    wxTEST_DIALOG(answer = MessageResBox(500, wxYES_NO | wxICON_QUESTION, "Abbey Road"),
                  CExpectMessageBox(&message, wxID_NO, &title));
    EXPECT_EQ(answer, wxID_NO);
    EXPECT_EQ(message, "Delete Abbey Road?");
    EXPECT_EQ(title, app.appTitle);
}

TEST(MessageBoxes, DebugMessagesOnlyWithADebugLevel)
{
    CFakeAppServices app;
    app.debugLevel = 0;
    wxString title, message;
    wxTEST_DIALOG(DebugMessage("level %d", 0), CExpectMessageBox(&message, wxID_OK, &title).Optional());
    EXPECT_TRUE(message.empty()) << "a debug box appeared without a debug level";
    app.debugLevel = 3;
    wxTEST_DIALOG(DebugMessage("level %d", 3), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message, "level 3");
}

TEST(MessageBoxes, MissingStringsGiveEmptyTexts)
{
    CFakeAppServices app;
    EXPECT_TRUE(get_string(4711).empty());
    EXPECT_TRUE(get_string(-1).empty());
    SetAppServices(nullptr);
    EXPECT_TRUE(get_string(1).empty());
}

TEST(MessageBoxes, StatusTextShowsTheHelpPromptWithoutText)
{
    CFakeAppServices app;
    app.strings = [](unsigned id) { return CStringTable::Get(id, true); };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->CreateStatusBar(2);
    app.mainWindow = frame;
    SetStatusText("Reading the catalog");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Reading the catalog");
    SetStatusText();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::FromUTF8("Drücken Sie F1, um Hilfe zu erhalten."));
    frame->Destroy();
}

TEST(MessageBoxes, WorkerThreadBoxesAreShownByTheGuiThread)
{
    CFakeAppServices app;
    wxString title, message;
    std::atomic<int> answer{0};
    wxTEST_DIALOG(
        {
            std::thread worker([&] { answer = MessageResBox(12, wxOK); });
            while (answer == 0)
                wxTheApp->Yield();
            worker.join();
        },
        CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(answer, wxID_OK);
}

}  // namespace MEL_FILE_LOCAL
