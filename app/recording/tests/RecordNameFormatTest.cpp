/*
 * Drives CRecordNameFormat, the dialog for editing the free naming format, by sending menu and
 * button events straight to it. The first test checks that each placeholder menu item writes its
 * bracketed tag at the caret or over the selection, and that the example line follows each change
 * for track 2 of a nine-track CD. The second checks that Cancel leaves the stored
 * "RecordNameFreeFormat" alone.
 */
#include "../RecordNameFormat.h"
#include "Config.h"
#include "RecordingFixtures.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Sends a menu command to the dialog's own handlers without opening a menu.
void SendMenu(wxWindow* dialog, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
}
} // namespace

TEST(RecordingNameFormatDialog, PlaceholdersGoInAtTheCaretAndTheExampleFollows)
{
    CConfig::WriteGlobalRegistryKeyString("RecordNameFreeFormat", "X ");
    const CCD cd = MakeCD(9);
    CRecordNameFormat dialog(nullptr, cd);
    wxTextCtrl* edit = dialog.GetFormatEdit();
    EXPECT_EQ(edit->GetValue(), "X ");
    EXPECT_EQ(dialog.GetExample(), "X ");

    edit->SetInsertionPointEnd();
    SendMenu(&dialog, CRecordNameFormat::kMenuTrackNumber);
    EXPECT_EQ(edit->GetValue(), "X [Liednummer]");
    // The example expands "[Liednummer]" as "2", unpadded for a nine-track CD.
    EXPECT_EQ(dialog.GetExample(), "X 2");

    edit->SetSelection(0, 1); // "X" is replaced
    SendMenu(&dialog, CRecordNameFormat::kMenuArtist);
    EXPECT_EQ(edit->GetValue(), "[Interpret] [Liednummer]");
    EXPECT_EQ(dialog.GetExample(), "CD Artist 2");

    // ChangeValue sends no text event; the example is checked only after the menu insert that
    // follows.
    edit->ChangeValue("a/b [Liedname]");
    edit->SetInsertionPoint(0);
    SendMenu(&dialog, CRecordNameFormat::kMenuTrackLength);
    EXPECT_EQ(dialog.GetExample(), "03'59ab Track 2"); // filtered

    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.ProcessWindowEvent(ok);
    // OK stores the format with "a/b" and its slash intact; only the example filters it.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("RecordNameFreeFormat", ""),
              wxString::FromUTF8("[Liedlänge]a/b [Liedname]"));
}

TEST(RecordingNameFormatDialog, CancelStoresNothing)
{
    CConfig::WriteGlobalRegistryKeyString("RecordNameFreeFormat", "kept");
    const CCD cd = MakeCD(3);
    CRecordNameFormat dialog(nullptr, cd);
    dialog.GetFormatEdit()->ChangeValue("changed");
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(dialog.FindWindow(wxID_CANCEL));
    dialog.ProcessWindowEvent(cancel);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("RecordNameFreeFormat", ""), "kept");
}

}  // namespace MEL_FILE_LOCAL
