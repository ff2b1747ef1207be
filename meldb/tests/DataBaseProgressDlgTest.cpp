/*
 * Checks that pressing Cancel in CDataBaseProgressDlg marks the dialog cancelled and sets the
 * database's m_bAbort flag while the dialog stays shown.
 */
#include "DataBaseProgressDlg.h"
#include "DataBase.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/gauge.h>

namespace MEL_FILE_LOCAL {

TEST(DataBaseProgressDlg, CancelSetsTheFlagsAndKeepsTheWindow)
{
    CDataBase db;
    auto* dlg = new CDataBaseProgressDlg(nullptr, "Export", &db);
    dlg->Show();
    dlg->SetRange(10);
    // A position past the range is clamped: 25 with range 10 shows 10.
    dlg->SetPos(25);
    EXPECT_EQ(dlg->GetProgressCtrl()->GetValue(), 10);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dlg->FindWindow(wxID_CANCEL));
    // The click goes through the button's own handler, the way a real press would.
    dlg->FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(dlg->IsCancelled());
    EXPECT_TRUE(db.m_bAbort);
    EXPECT_TRUE(dlg->IsShown());
    dlg->Destroy();
}

}  // namespace MEL_FILE_LOCAL
