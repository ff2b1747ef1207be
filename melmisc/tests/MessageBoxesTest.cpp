/*
 * Tests the message-box helpers. Titles and resource texts come from the string table through fake
 * application services, a wxWidgets modal expectation answers each box, and the test checks the
 * captured message, title, style or owner. Other tests cover formatting only when arguments are
 * given, break chances placed between whole characters of long words, the owner chosen while a
 * modal dialog runs, text length limits, the debug level, missing strings, the status-bar prompt,
 * and boxes requested from a worker thread.
 */
#include "MessageBoxes.h"
#include "ExpectMessageBox.h"

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace MEL_FILE_LOCAL {

namespace
{
// The parameter selects the language: false for English, true for German.
class MessageBoxesTest : public testing::TestWithParam<bool>
{
protected:
    MessageBoxesTest()
    {
        // The lambda captures the parameter once, when the fixture is built, so every string in
        // the test comes from the same language.
        m_app.strings = [german = GetParam()](unsigned id) { return CStringTable::Get(id, german); };
    }
    bool German() const { return GetParam(); }
    CFakeAppServices m_app;
};
} // namespace

// Resource id 12 is the out-of-memory text. ErrorResBox shows it with the error title and icon.
// WarningBox fills its format from its arguments and uses the information icon. WarningResBox uses
// the warning title with the error icon.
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

// Runs each parameterised test once in English and once in German.
INSTANTIATE_TEST_SUITE_P(BothLanguages, MessageBoxesTest, testing::Values(false, true));

// Text passed alone is shown as it stands, so % sequences in a path are never read as formats.
// With arguments, the format is applied, but the inserted argument is not formatted again.
TEST(MessageBoxes, OutsideTextIsNeverAFormat)
{
    CFakeAppServices app;
    wxString title, message;
    wxTEST_DIALOG(ErrorBox("/music/100%s %n done"), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message, "/music/100%s %n done");
    wxTEST_DIALOG(ErrorBox("File %s", "/music/50%s.mvk"), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(message, "File /music/50%s.mvk");
}

namespace
{
// The zero-width space used as a break chance: it shows nothing but allows a line to wrap there.
const wxUniChar kBreakChance(0x200B);

// Removing the break chances must give back exactly the text that went in.
wxString WithoutBreakChances(wxString text)
{
    text.Replace(wxString(kBreakChance), wxString());
    return text;
}

// The longest stretch between two spaces, line ends or break chances.
size_t LongestRun(const wxString& text)
{
    // Worked example: "ab cd\nefg" gives 3.
    size_t longest = 0, run = 0;
    for (wxUniChar c : text)
    {
        run = (c == ' ' || c == '\n' || c == kBreakChance) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}
} // namespace

// BreakLongWords only inserts break chances, and no run longer than the limit may remain. The
// accent case allows 80 because each shown character is two code points that must stay together,
// so forty characters take eighty.
TEST(MessageBoxes, LongWordsGetBreakChancesBetweenWholeCharacters)
{
    const wxString title150(wxUniChar('W'), 150);
    const wxString e = wxString::FromUTF8("e\xCC\x81");                 // e and a combining acute
    const wxString flag = wxString::FromUTF8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"); // two regional indicators
    const wxString family = wxString::FromUTF8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"); // man ZWJ woman
    struct SCase
    {
        wxString text;
        size_t longestRun; // in code points; 0 where the text has break chances of its own (between emoji)
    };
    wxString accents, flags, families;
    for (int i = 0; i < 60; ++i)
    {
        accents += e;
        flags += flag;
        families += family;
    }
    // In the last case the 41-letter word before the line end must be broken, while the 39-letter
    // line after it already fits.
    const SCase cases[] = {
        {"Soll die CD \"" + title150 + "\" wirklich entfernt werden?", 40},
        {accents, 80},
        {flags, 0},
        {families, 0},
        {"Datei " + wxString('a', 41) + "\n" + wxString('b', 39), 40},
    };
    for (const SCase& c : cases)
    {
        const wxString broken = BreakLongWords(c.text, 40);
        EXPECT_EQ(WithoutBreakChances(broken), c.text);
        if (c.longestRun != 0)
        {
            EXPECT_LE(LongestRun(broken), c.longestRun) << broken;
            EXPECT_NE(broken, c.text) << "a long word gets a break chance";
        }
        // No break chance inside what shows as one character.
        for (size_t i = 1; i + 1 < broken.length(); ++i)
        {
            if (broken[i] != kBreakChance)
                continue;
            const wxUniChar next = broken[i + 1];
            // A break chance must never come before a combining mark or a joiner, nor after a
            // joiner.
            EXPECT_FALSE(next == 0x301 || next == 0x200D || (broken[i - 1] == 0x200D)) << i;
            // Before a regional indicator, the count of indicators in front must be even, so the
            // break falls between two flags and not inside one.
            if (next >= 0x1F1E6 && next <= 0x1F1FF)
            {
                size_t indicators = 0;
                for (size_t j = 0; j < i; ++j)
                    indicators += broken[j] >= 0x1F1E6 && broken[j] <= 0x1F1FF;
                EXPECT_EQ(indicators % 2, 0u) << "a flag split at " << i;
            }
        }
    }
    // Words that fit stay as they are.
    for (const wxString& fits : {wxString("Die CD \"Abbey Road\" von The Beatles wirklich entfernen?"),
                                 wxString('a', 30) + "\n" + wxString('b', 30), wxString()})
        EXPECT_EQ(BreakLongWords(fits, 40), fits);
}

namespace
{
// Answers a box with OK and keeps the owner it was given.
class CExpectBoxOwner : public wxExpectModal<wxMessageDialog>
{
public:
    // The pointer must outlive the box; the parent of each answered dialog is stored through it.
    explicit CExpectBoxOwner(wxWindow** owner) : wxExpectModal<wxMessageDialog>(wxID_OK), m_owner(owner) {}

protected:
    // Records the parent first, then lets the base return its configured OK answer.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_owner = dialog->GetParent();
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxWindow** m_owner;
};
} // namespace

// While the modal dialog runs, a box with no owner or with the main window as owner is placed on
// the dialog. A box requested for a window opened from the dialog keeps that window as owner. With
// no dialog running, the owner passed in is used.
TEST(MessageBoxes, ABoxAskedWhileADialogRunsSitsOnTheDialog)
{
    CFakeAppServices app;
    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    main->Show();
    app.mainWindow = main;
    wxWindow* warningOwner = nullptr;
    wxWindow* mainOwned = nullptr;
    wxWindow* laterOwned = nullptr;
    wxDialog* later = nullptr;
    {
        wxDialog dialog(main, wxID_ANY, "loan");
        // CallAfter runs the lambda inside ShowModal's event loop, so every box is requested while
        // the dialog is modal. EndModal then lets ShowModal return.
        dialog.CallAfter(
            [&]
            {
                wxTEST_DIALOG(WarningResBox(12), CExpectBoxOwner(&warningOwner));
                wxTEST_DIALOG(ErrorResBox(main, 12), CExpectBoxOwner(&mainOwned));
                // A window opened from the dialog stands above it.
                later = new wxDialog(&dialog, wxID_ANY, "later");
                later->Show();
                wxTEST_DIALOG(ErrorResBox(later, 12), CExpectBoxOwner(&laterOwned));
                later->Destroy();
                dialog.EndModal(wxID_OK);
            });
        dialog.ShowModal();
        EXPECT_EQ(warningOwner, &dialog) << "not the main window, which the manager would raise with the box";
        EXPECT_EQ(mainOwned, &dialog);
        EXPECT_EQ(laterOwned, later);
    }
    // No dialog runs: the owner as asked.
    wxTEST_DIALOG(ErrorResBox(main, 12), CExpectBoxOwner(&mainOwned));
    EXPECT_EQ(mainOwned, main);
    main->Destroy();
}

// A debug level above zero lets the debug box appear. Once the break chances are removed, each
// message is exactly as long as its limit, and the debug box carries the application title.
TEST(MessageBoxes, LongTextsAreCut)
{
    CFakeAppServices app;
    app.debugLevel = 1;
    wxString title, message;
    // Cut first; the break chances the box adds to the long word come after.
    wxTEST_DIALOG(ErrorBox(wxString('x', 2000)), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(WithoutBreakChances(message), wxString('x', kMessageBoxTextLimit));
    wxTEST_DIALOG(DebugMessage(wxString('y', 2000)), CExpectMessageBox(&message, wxID_OK, &title));
    EXPECT_EQ(WithoutBreakChances(message), wxString('y', kDebugMessageTextLimit));
    EXPECT_EQ(title, app.appTitle);
}

// String 500 is a format: MessageResBox fills it with its extra argument and returns the id of the
// button the expectation pressed.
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

// At level 0 the expectation is Optional, so the test passes when no box appears, and the empty
// message shows that none did.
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

// An unknown id, -1, and any id asked for after SetAppServices(nullptr) all give an empty string.
TEST(MessageBoxes, MissingStringsGiveEmptyTexts)
{
    CFakeAppServices app;
    EXPECT_TRUE(get_string(4711).empty());
    EXPECT_TRUE(get_string(-1).empty());
    SetAppServices(nullptr);
    EXPECT_TRUE(get_string(1).empty());
}

// SetStatusText with no text puts the help prompt from the string table, here the German one, into
// the first pane.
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

// The worker writes the atomic answer while the GUI thread reads it. The GUI thread keeps yielding
// so that pending events, including the box the worker requested, are processed, and it stops once
// the answer arrives.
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
