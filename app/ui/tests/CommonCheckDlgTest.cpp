#include "ui/CommonCheckDlg.h"
#include "Config.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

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
