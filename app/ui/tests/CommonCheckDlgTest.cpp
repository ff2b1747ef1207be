#include "ui/CommonCheckDlg.h"
#include "Config.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Answers the notice with a button, after setting its check box when asked.
template <> class wxExpectModal<CCommonCheckDlg> : public wxExpectModalBase<CCommonCheckDlg>
{
public:
    wxExpectModal(int button, std::vector<bool> clicks = {}, int* shown = nullptr)
        : m_button(button), m_clicks(std::move(clicks)), m_shown(shown)
    {
    }

protected:
    int OnInvoked(CCommonCheckDlg* dialog) const override
    {
        if (m_shown)
            ++*m_shown;
        auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(CCommonCheckDlg::kCheckBox));
        for (bool click : m_clicks)
        {
            box->SetValue(click);
            wxCommandEvent event(wxEVT_CHECKBOX, CCommonCheckDlg::kCheckBox);
            event.SetInt(click ? 1 : 0);
            event.SetEventObject(box);
            box->ProcessWindowEvent(event);
        }
        return m_button;
    }

private:
    int m_button;
    std::vector<bool> m_clicks;
    int* m_shown;
};

namespace MEL_FILE_LOCAL {

TEST(CommonCheckDlgTest, OnlyTheListedButtonsEndTheDialog)
{
    for (int id : {int(wxID_OK), int(wxID_CANCEL), int(wxID_YES), int(wxID_NO), 109, 110, 111, 1002, 1003})
        EXPECT_TRUE(CCommonCheckDlg::EndsDialog(id)) << id;
    for (int id : {int(ID_HELP), 1018, 1246, 0})
        EXPECT_FALSE(CCommonCheckDlg::EndsDialog(id)) << id;
}

TEST(CommonCheckDlgTest, TemplatesCarryTheirButtonsAndCheckBox)
{
    const SNoticeTemplate* close = CCommonCheckDlg::FindTemplate(CCommonCheckDlg::kCloseNotice);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->checkText.empty());
    ASSERT_EQ(close->buttons.size(), 4u);
    EXPECT_EQ(close->buttons[1].id, CCommonCheckDlg::kStopAndExit);
    EXPECT_EQ(close->buttons[3].id, wxID_CANCEL);
    for (int id : {30725, 239, 423, 30732})
    {
        ASSERT_NE(CCommonCheckDlg::FindTemplate(id), nullptr) << id;
        EXPECT_FALSE(CCommonCheckDlg::FindTemplate(id)->checkText.empty()) << id;
    }
    EXPECT_EQ(CCommonCheckDlg::FindTemplate(4711), nullptr);
}

TEST(CommonCheckDlgTest, AGivenTextReplacesTheTemplatesText)
{
    CCommonCheckDlg own(CCommonCheckDlg::kNotAudioCD, "Eigener Text", nullptr);
    EXPECT_EQ(own.FindWindow(CCommonCheckDlg::kTextControl)->GetLabel(), "Eigener Text");
    CCommonCheckDlg plain(CCommonCheckDlg::kNotAudioCD, wxString(), nullptr);
    EXPECT_TRUE(plain.FindWindow(CCommonCheckDlg::kTextControl)->GetLabel().StartsWith("Die eingelegte CD"));
}

TEST(CommonCheckDlgTest, TheLastCheckBoxStateCounts)
{
    CCommonCheckDlg dialog(CCommonCheckDlg::kNotAudioCD, wxString(), nullptr);
    wxTEST_DIALOG(EXPECT_EQ(dialog.ShowModal(), wxID_OK), wxExpectModal<CCommonCheckDlg>(wxID_OK, {true, false, true}));
    EXPECT_TRUE(dialog.m_bDontAskAgain);
    CCommonCheckDlg again(CCommonCheckDlg::kNotAudioCD, wxString(), nullptr);
    wxTEST_DIALOG(again.ShowModal(), wxExpectModal<CCommonCheckDlg>(wxID_OK, {true, false}));
    EXPECT_FALSE(again.m_bDontAskAgain);
}

TEST(CommonCheckDlgTest, ASwitchedOffNoticeIsNotShownAgain)
{
    CConfig::WriteGlobalRegistryKeyInt("Nom_VirtualCDDlg", 0);
    int shown = 0;
    wxTEST_DIALOG(EXPECT_EQ(CCommonCheckDlg::RunUnlessSwitchedOff(239, "Nom_VirtualCDDlg", nullptr), wxID_OK),
                  wxExpectModal<CCommonCheckDlg>(wxID_OK, {true}, &shown));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("Nom_VirtualCDDlg", 0), 1);
    EXPECT_EQ(CCommonCheckDlg::RunUnlessSwitchedOff(239, "Nom_VirtualCDDlg", nullptr), wxID_NONE);

    // Set back to 0, the notice comes again.
    CConfig::WriteGlobalRegistryKeyInt("Nom_VirtualCDDlg", 0);
    wxTEST_DIALOG(CCommonCheckDlg::RunUnlessSwitchedOff(239, "Nom_VirtualCDDlg", nullptr),
                  wxExpectModal<CCommonCheckDlg>(wxID_OK, {}, &shown));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("Nom_VirtualCDDlg", 1), 0);
}

// Sends Return to the dialog through the X server, as the user's keyboard
// does, once the dialog holds the keyboard focus (another test's window on
// the display may hold it for a moment); again when the key went elsewhere.
// Returns the window that had the focus.
wxWindow* PressReturn(wxDialog& dialog)
{
    auto ours = [&dialog](wxWindow* window) { return window && wxGetTopLevelParent(window) == &dialog; };
    auto pump = []
    {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    };
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(CCommonCheckDlg::kCheckBox));
    wxWindow* focused = nullptr;
    wxUIActionSimulator keyboard;
    for (int attempt = 0; attempt < 3 && dialog.IsModal(); ++attempt)
    {
        for (int wait = 0; wait < 100 && !ours(wxWindow::FindFocus()); ++wait)
        {
            if (wait % 25 == 0)
                dialog.Raise();
            pump();
        }
        if (!focused)
            focused = wxWindow::FindFocus();
        // Without a window manager the keyboard follows the pointer.
        keyboard.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
        keyboard.Char(WXK_RETURN);
        for (int wait = 0; wait < 50 && dialog.IsModal() && !(box && box->GetValue()); ++wait)
            pump();
        if (box && box->GetValue())
            break; // the key reached the check box
    }
    return focused;
}

// Return pressed on a notice as it comes up presses its first button (OK,
// "&Ja", "&Beenden"), which is the default and has the focus; the "do not
// show again" box changes only when the user ticks it.
TEST(CommonCheckDlgTest, ReturnPressesTheFirstButton)
{
    for (int id : {CCommonCheckDlg::kCompressedFormat, CCommonCheckDlg::kNotAudioCD, CCommonCheckDlg::kTagsChanged,
                   CCommonCheckDlg::kStandardPlayer, CCommonCheckDlg::kCloseNotice})
    {
        SCOPED_TRACE(id);
        const int first = CCommonCheckDlg::FindTemplate(id)->buttons.front().id;
        CCommonCheckDlg dialog(id, wxString(), nullptr);
        wxWindow* focused = nullptr;
        wxWindow* defaultItem = nullptr;
        dialog.CallAfter(
            [&]
            {
                defaultItem = dialog.GetDefaultItem();
                focused = PressReturn(dialog);
                // Ends the dialog when Return did not.
                if (dialog.IsModal())
                    dialog.EndModal(wxID_ABORT);
            });
        EXPECT_EQ(dialog.ShowModal(), first);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->GetId(), first);
        ASSERT_NE(defaultItem, nullptr);
        EXPECT_EQ(defaultItem->GetId(), first);
        EXPECT_FALSE(dialog.m_bDontAskAgain);
        if (auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(CCommonCheckDlg::kCheckBox)))
        {
            EXPECT_FALSE(box->GetValue());
        }
    }
}

}  // namespace MEL_FILE_LOCAL
