#include "CDArchiveNewDlg.h"

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

// Runs a test's own steps on the dialog while it is shown, as a user would.
template <> class wxExpectModal<CCDArchiveNewDlg> : public wxExpectModalBase<CCDArchiveNewDlg>
{
public:
    explicit wxExpectModal(std::function<int(CCDArchiveNewDlg*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(CCDArchiveNewDlg* dialog) const override { return m_steps(dialog); }

private:
    std::function<int(CCDArchiveNewDlg*)> m_steps;
};

namespace MEL_FILE_LOCAL {

namespace
{
template <typename T> T* Control(wxWindow* dialog, const char* name)
{
    return dynamic_cast<T*>(dialog->FindWindow(name));
}

class CDArchiveNewDlgTest : public testing::Test
{
protected:
    CDArchiveNewDlgTest()
    {
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, true); };
    }
    CFakeAppServices m_app;
};
} // namespace

TEST_F(CDArchiveNewDlgTest, ChangeShowsTheEntryAndReturnsTheEdits)
{
    CCDArchiveNewDlg dialog(1);
    dialog.SetEntry({kArchiveCddbSockets, "cddb.example", false, true, 8881, 20, "me@example.org"});
    wxArrayString types;
    auto steps = [&](CCDArchiveNewDlg* dlg)
    {
        dlg->TransferDataToWindow();
        wxChoice* type = Control<wxChoice>(dlg, "type");
        types = type->GetStrings();
        EXPECT_EQ(kArchiveCddbSockets, type->GetSelection());
        EXPECT_EQ("cddb.example", Control<wxTextCtrl>(dlg, "source")->GetValue());
        EXPECT_EQ(8881, Control<wxSpinCtrl>(dlg, "port")->GetValue());
        EXPECT_FALSE(Control<wxCheckBox>(dlg, "active")->GetValue());

        type->SetSelection(kArchiveCddbHttp);
        Control<wxTextCtrl>(dlg, "source")->ChangeValue("  other.example ");
        Control<wxSpinCtrl>(dlg, "port")->SetValue(0);
        Control<wxCheckBox>(dlg, "active")->SetValue(true);
        Control<wxCheckBox>(dlg, "automatic")->SetValue(false);
        return dlg->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    wxTEST_DIALOG(EXPECT_EQ(wxID_OK, dialog.ShowModal()), wxExpectModal<CCDArchiveNewDlg>(steps));

    EXPECT_EQ((CCDArchiveEntry{kArchiveCddbHttp, "other.example", true, false, 0, 20, "me@example.org"}),
              dialog.GetEntry());
    ASSERT_EQ(4u, types.size());
    EXPECT_EQ(wxString::FromUTF8("Melvora (Datei)"), types[0]);
    EXPECT_EQ("freedb (Sockets)", types[2]);
    EXPECT_EQ("freedb (Http)", types[3]);
}

TEST_F(CDArchiveNewDlgTest, NewEntryIsActiveAndNeedsASource)
{
    CCDArchiveNewDlg dialog(0);
    dialog.m_bActive = false;
    wxString shown;
    auto steps = [&](CCDArchiveNewDlg* dlg)
    {
        dlg->TransferDataToWindow();
        EXPECT_TRUE(Control<wxCheckBox>(dlg, "active")->GetValue());
        Control<wxTextCtrl>(dlg, "source")->ChangeValue("   ");
        // An empty source keeps the dialog open with a message.
        EXPECT_FALSE(dlg->TransferDataFromWindow());
        Control<wxTextCtrl>(dlg, "source")->ChangeValue("/data/archive.mvk");
        Control<wxChoice>(dlg, "type")->SetSelection(kArchiveCatalogFile);
        return dlg->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    wxTEST_DIALOG(EXPECT_EQ(wxID_OK, dialog.ShowModal()), wxExpectModal<CCDArchiveNewDlg>(steps),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(kArchiveCatalogFile, dialog.m_nType);
    EXPECT_EQ("/data/archive.mvk", dialog.m_strSource);
    EXPECT_TRUE(dialog.m_bActive);
}

}  // namespace MEL_FILE_LOCAL
