/*
 * Tests for the CD data sheet and its three pages: the CD page (0), the CD-set page (1) and the
 * tracks page (2). The lyrics dialog is tested here too. The fixture's Edit runs the sheet modally
 * on a CCD through wxTEST_DIALOG. A lambda plays the user: it finds controls by id, fills them,
 * switches pages and finally confirms or cancels. Afterwards the test checks the CCD in memory, or
 * writes it, reloads it by id and checks the stored record. The helpers send check box, key and
 * button events by hand, because setting a control's value does not send them.
 */
#include "catalog/CDDataSheet.h"

#include "EditorFixture.h"
#include "GridListCtrl.h"
#include "catalog/CDPage.h"
#include "catalog/CDSetPage.h"
#include "catalog/LyricsDlg.h"
#include "catalog/TracksPage.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Finds the control with this id anywhere below page and casts it. A missing id or a control of
// another type records a failure and returns null.
template <class T> T* Ctrl(wxWindow* page, int id)
{
    T* control = dynamic_cast<T*>(page->FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

wxTextCtrl* Edit(wxWindow* page, int id)
{
    return Ctrl<wxTextCtrl>(page, id);
}

// wxCheckBox::SetValue sends no wxEVT_CHECKBOX, so the event is built and sent here to make the
// page's handler run.
void Click(wxCheckBox* box, bool checked)
{
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(checked ? 1 : 0);
    box->HandleWindowEvent(event);
}

// Sends a wxEVT_CHAR_HOOK key event to window. The tests use it for Page Up and Page Down on the
// tracks page.
void PressKey(wxWindow* window, int key)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetEventObject(window);
    window->HandleWindowEvent(event);
}

// Ids of the CD page's and the Tracks page's controls.
enum
{
    // kSampler and kTrackGroup share the value 1174. Each is looked up only on its own page (the
    // CD page or the tracks page), so FindWindow finds a different control for each.
    kSampler = 1174,
    kArtist = 1122,
    kTitle = 1008,
    kCategory = 1124,
    kTrackCount = 1099,
    kDate = 1125,
    kCodes = 1011,
    kArchive = 1257,
    kMedium = 1181,
    kFields = 1385,
    kTrackTitle = 1015,
    kLength = 1153,
    kSelector = 1019,
    kTrackGroup = 1174,
};

using DriveSheet = DriveModal<CCDDataSheet>;

class CDDataSheet : public EditorTest
{
protected:
    // Runs a sheet modally on cd, starting at firstPage, with steps acting as the user and
    // returning the dialog's result. Because this member is named Edit, the lambdas call the free
    // helper as MEL_FILE_LOCAL::Edit.
    int Edit(CCD& cd, std::function<int(CCDDataSheet*)> steps, int firstPage = 0)
    {
        CCDDataSheet sheet(161, nullptr, 0, m_bReadOnly);
        int result = wxID_NONE;
        wxTEST_DIALOG(result = sheet.EditCD(&cd, &m_db, firstPage), DriveSheet(steps));
        return result;
    }

    // Tests set this before calling Edit to get a read-only sheet.
    bool m_bReadOnly = false;
};
} // namespace

TEST_F(CDDataSheet, NewCDIsEnteredCompletelyAndStored)
{
    CCD cd(&m_db);
    int result =
        Edit(cd,
             [&](CCDDataSheet* sheet)
             {
                 EXPECT_EQ(sheet->GetTitle(), "Enter new CD");
                 wxWindow* page = sheet->GetCDPage();
                 MEL_FILE_LOCAL::Edit(page, kArtist)->SetValue("The Band");
                 MEL_FILE_LOCAL::Edit(page, kTitle)->SetValue("First Light");
                 Ctrl<wxChoice>(page, kCategory)->SetStringSelection("Jazz");
                 Ctrl<wxChoice>(page, kMedium)->SetStringSelection("CD-R");
                 // Three tracks make the tracks page's selector run from 0 to 2, hence GetMax() ==
                 // 2.
                 Ctrl<wxSpinCtrl>(page, kTrackCount)->SetValue(3);
                 // The date is typed as day.month.year and is stored below as "19990201".
                 MEL_FILE_LOCAL::Edit(page, kDate)->SetValue("01.02.1999");
                 // "ab1c" is stored as "ABC": the letters are upper-cased and the digit is
                 // dropped.
                 MEL_FILE_LOCAL::Edit(page, kCodes)->SetValue("ab1c");
                 MEL_FILE_LOCAL::Edit(page, kArchive)->SetValue("A-17");

                 EXPECT_TRUE(sheet->ActivatePage(1));
                 // Choosing a set while the set name is empty fills in the CD's title and number
                 // 1.
                 sheet->GetCDSetPage()->ChooseSet();
                 auto* setName = Ctrl<wxComboBox>(sheet->GetCDSetPage(), 1057);
                 EXPECT_EQ(setName->GetValue(), "First Light") << "an empty set name becomes the CD's title";
                 EXPECT_EQ(Ctrl<wxSpinCtrl>(sheet->GetCDSetPage(), 1048)->GetValue(), 1);
                 setName->SetValue("Light Box");

                 EXPECT_TRUE(sheet->ActivatePage(2));
                 CTitleDataPage* tracks = sheet->GetTracksPage();
                 EXPECT_EQ(Ctrl<wxSpinButton>(tracks, kSelector)->GetMax(), 2);
                 EXPECT_TRUE(MEL_FILE_LOCAL::Edit(tracks, kLength)->IsEditable());
                 // A new track's artist starts out as the CD's artist.
                 EXPECT_EQ(MEL_FILE_LOCAL::Edit(tracks, kArtist)->GetValue(), "The Band");
                 // The lengths are stored in milliseconds: "3:25" is 205 s = 205000, "90" is plain
                 // seconds = 90000, and "1:00" is 60000. Their sum is the 355000 checked below.
                 const char* lengths[] = {"3:25", "90", "1:00"};
                 for (int i = 0; i < 3; ++i)
                 {
                     MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->SetValue(wxString::Format("Song %d", i + 1));
                     MEL_FILE_LOCAL::Edit(tracks, kLength)->SetValue(lengths[i]);
                     if (i == 1)
                     {
                         wxTEST_DIALOG(tracks->EditLyrics(), DriveModal<CLyricsDlg>(
                                                                 [](CLyricsDlg* lyrics)
                                                                 {
                                                                     EXPECT_TRUE(lyrics->GetPrompt()->IsShown());
                                                                     lyrics->GetEdit()->SetValue("La la la\nla");
                                                                     return lyrics->Confirm() ? wxID_OK : wxID_CANCEL;
                                                                 }));
                     }
                     // MoveTrack(1) stores the shown track and moves to the next one. It is not
                     // called after the last track, which Confirm stores, as "Song 3" below shows.
                     if (i < 2)
                         tracks->MoveTrack(1);
                 }
                 return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
             });
    ASSERT_EQ(result, wxID_OK);
    // Write stores the CD, and the record is then reloaded by id to check what reached the
    // catalog.
    ASSERT_TRUE(cd.Write());

    CCD stored(&m_db);
    ASSERT_TRUE(stored.GetRecordFromID(cd.m_IDCD));
    EXPECT_EQ(stored.GetArtist()->m_szArtistName, "The Band");
    EXPECT_EQ(stored.m_szTitel, "First Light");
    EXPECT_EQ(stored.GetCategory()->m_strName, "Jazz");
    EXPECT_EQ(stored.GetMedium()->m_strName, "CD-R");
    EXPECT_EQ(stored.m_szDatum, "19990201");
    EXPECT_EQ(stored.m_szKennzeichen, "ABC");
    EXPECT_EQ(stored.m_szArchivNummer, "A-17");
    EXPECT_EQ(stored.GetCDSet()->m_szCDSetName, "Light Box");
    EXPECT_EQ(stored.m_wNummerImSet, 1);
    ASSERT_EQ(stored.GetTrackCount(), 3);
    EXPECT_EQ(stored.GetTrack(0)->m_szTitel, "Song 1");
    EXPECT_EQ(stored.GetTrack(0)->m_dwLaenge, 205000);
    EXPECT_EQ(stored.GetTrack(1)->m_dwLaenge, 90000);
    EXPECT_EQ(stored.GetTrack(1)->m_szLiedtext, "La la la\nla");
    EXPECT_EQ(stored.GetTrack(2)->m_szTitel, "Song 3");
    EXPECT_EQ(stored.m_dwGesamtlaenge, 355000) << "the total of a CD without disc is the sum of its tracks";
}

TEST_F(CDDataSheet, CancelRestoresEverythingOfAnExistingCD)
{
    // AddCD gives the four tracks the titles "Old Title 1" to "Old Title 4".
    long id = AddCD("Old Artist", "Old Title", 4);
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET szKennzeichen = 'X' WHERE IDCD = ?", DbValues(id)));
    CCD cd(&m_db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    int result = Edit(cd,
                      [](CCDDataSheet* sheet)
                      {
                          MEL_FILE_LOCAL::Edit(sheet->GetCDPage(), kTitle)->SetValue("New Title");
                          EXPECT_TRUE(sheet->ActivatePage(2));
                          CTitleDataPage* tracks = sheet->GetTracksPage();
                          MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->SetValue("Changed");
                          tracks->MoveTrack(1); // stores track 1 into the CD
                          MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->SetValue("Changed too");
                          EXPECT_TRUE(sheet->ActivatePage(1));
                          sheet->GetCDSetPage()->ChooseSet();
                          return wxID_CANCEL;
                      });
    // Cancel undoes the title, the track already stored by MoveTrack and the set choice, and keeps
    // szKennzeichen as it was.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(cd.m_szTitel, "Old Title");
    EXPECT_EQ(cd.m_szKennzeichen, "X");
    EXPECT_EQ(cd.GetTrackCount(), 4);
    EXPECT_EQ(cd.GetTrack(0)->m_szTitel, "Old Title 1");
    EXPECT_EQ(cd.GetTrack(1)->m_szTitel, "Old Title 2");
    EXPECT_TRUE(cd.GetCDSet()->m_szCDSetName.empty());
}

TEST_F(CDDataSheet, CancelOnANewCDLeavesItWithoutTracks)
{
    CCD cd(&m_db);
    Edit(
        cd,
        [](CCDDataSheet* sheet)
        {
            MEL_FILE_LOCAL::Edit(sheet->GetTracksPage(), kTrackTitle)->SetValue("typed");
            sheet->GetTracksPage()->MoveTrack(1);
            return wxID_CANCEL;
        },
        2);
    // Even the track that MoveTrack stored on the new CD is gone after Cancel.
    EXPECT_EQ(cd.GetTrackCount(), 0);
}

TEST_F(CDDataSheet, TrackLengthsAreTypedOnlyForCDsWithoutDisc)
{
    struct Case
    {
        const char* identity;
        bool editable;
        long total;
    } cases[] = {{"", true, 240000}, {"1A2B3C", false, 360000}};
    for (const Case& c : cases)
    {
        long id = AddCD("Artist", c.identity, 2, c.identity);
        CCD cd(&m_db);
        ASSERT_TRUE(cd.GetRecordFromID(id));
        // A disc CD's first track has a length: its count is the disc's.
        int result = Edit(
            cd,
            [&](CCDDataSheet* sheet)
            {
                // HasNoIdentity is true only for the empty identity.
                EXPECT_EQ(sheet->HasNoIdentity(), c.editable);
                EXPECT_FALSE(Ctrl<wxSpinCtrl>(sheet->GetCDPage(), kTrackCount)->IsEnabled());
                wxTextCtrl* length = MEL_FILE_LOCAL::Edit(sheet->GetTracksPage(), kLength);
                EXPECT_EQ(length->GetValue(), "03:00");
                EXPECT_EQ(length->IsEditable(), c.editable) << c.identity;
                // In the editable case "1:00" replaces the first track's 3:00, giving 60000 +
                // 180000 = 240000. With a disc identity the typed value is not taken and the total
                // stays 2 × 180000 = 360000.
                length->SetValue("1:00");
                return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
            },
            2);
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(cd.m_dwGesamtlaenge, c.total) << c.identity;
    }
}

TEST_F(CDDataSheet, AnInvalidTrackTimeIsRefusedBeforeItIsStored)
{
    CCD cd(&m_db);
    cd.GetArtist()->m_szArtistName = "A";
    int result = Edit(cd,
                      [](CCDDataSheet* sheet)
                      {
                          Ctrl<wxSpinCtrl>(sheet->GetCDPage(), kTrackCount)->SetValue(2);
                          EXPECT_TRUE(sheet->ActivatePage(2));
                          CTitleDataPage* tracks = sheet->GetTracksPage();
                          // "3:75" is refused both by Confirm and by moving to the next track.
                          // Each time a message box names the typed text, and the sheet stays on
                          // page 2 at track 0.
                          MEL_FILE_LOCAL::Edit(tracks, kLength)->SetValue("3:75");
                          wxString message;
                          bool confirmed = true;
                          wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message));
                          EXPECT_FALSE(confirmed);
                          EXPECT_TRUE(message.Contains("3:75")) << message;
                          EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 2);
                          wxTEST_DIALOG(tracks->MoveTrack(1), CExpectMessageBox(&message));
                          EXPECT_EQ(tracks->m_nCurTrack, 0);
                          // "3:15" is 195 s, stored as 195000.
                          MEL_FILE_LOCAL::Edit(tracks, kLength)->SetValue("3:15");
                          // The page stays fully at work: Page Down moves on.
                          PressKey(MEL_FILE_LOCAL::Edit(tracks, kTrackTitle), WXK_PAGEDOWN);
                          EXPECT_EQ(tracks->m_nCurTrack, 1);
                          return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
                      });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(cd.GetTrack(0)->m_dwLaenge, 195000);
}

TEST_F(CDDataSheet, TheTrackCountOfTheCDPageCountsOnTheTracksPage)
{
    CCD cd(&m_db);
    cd.GetArtist()->m_szArtistName = "A";
    Edit(cd,
         [](CCDDataSheet* sheet)
         {
             auto* count = Ctrl<wxSpinCtrl>(sheet->GetCDPage(), kTrackCount);
             CTitleDataPage* tracks = sheet->GetTracksPage();
             // The CD page's count sets how many tracks the tracks page offers: 12 tracks give a
             // selector maximum of 11.
             count->SetValue(12);
             EXPECT_TRUE(sheet->ActivatePage(2));
             EXPECT_EQ(Ctrl<wxSpinButton>(tracks, kSelector)->GetMax(), 11);
             // ShowTrack takes a zero-based index, while the group label counts from one, so index
             // 7 shows "8".
             sheet->ShowTrack(7);
             EXPECT_EQ(tracks->m_nCurTrack, 7);
             EXPECT_TRUE(Ctrl<wxStaticBox>(tracks, kTrackGroup)->GetLabel().Contains("8"));

             EXPECT_TRUE(sheet->ActivatePage(0));
             // Lowering the count to 5 drops the shown track 7, and the page goes back to track 0.
             count->SetValue(5);
             EXPECT_TRUE(sheet->ActivatePage(2));
             EXPECT_EQ(tracks->m_nCurTrack, 0) << "the shown track is gone: back to track 1";

             PressKey(MEL_FILE_LOCAL::Edit(tracks, kTrackTitle), WXK_PAGEDOWN);

             EXPECT_EQ(tracks->m_nCurTrack, 1);

             PressKey(MEL_FILE_LOCAL::Edit(tracks, kTrackTitle), WXK_PAGEUP);

             EXPECT_EQ(tracks->m_nCurTrack, 0);

             // Page Down on the last track stays there, Page Up on the first too.
             sheet->ShowTrack(4);
             tracks->MoveTrack(1);
             EXPECT_EQ(tracks->m_nCurTrack, 4);
             sheet->ShowTrack(0);
             tracks->MoveTrack(-1);
             EXPECT_EQ(tracks->m_nCurTrack, 0);

             // The most tracks the catalog keeps, and a track for every one of them.
             EXPECT_TRUE(sheet->ActivatePage(0));
             count->SetValue(kMaxTracks);
             EXPECT_TRUE(sheet->ActivatePage(2));
             sheet->ShowTrack(kMaxTracks - 1);
             MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->SetValue("last");
             return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
         });
    // Every one of the kMaxTracks tracks exists after Confirm, and the last index, kMaxTracks - 1,
    // holds the typed title.
    ASSERT_EQ(cd.GetTrackCount(), kMaxTracks);
    EXPECT_EQ(cd.GetTrack(kMaxTracks - 1)->m_szTitel, "last");
}

TEST_F(CDDataSheet, TypedTrackCountsAreClamped)
{
    struct Case
    {
        long typed;
        int kept;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {150, 150}, {kMaxTracks, kMaxTracks}, {500, kMaxTracks}};
    for (const Case& c : cases)
        EXPECT_EQ(CCDDataDlg::ClampTrackCount(c.typed), c.kept) << c.typed;
}

TEST_F(CDDataSheet, CDPageChecksDateArchiveNumberAndArtist)
{
    long other = AddCD("Other", "Other", 1);
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET szArchivNummer = 'A-1' WHERE IDCD = ?", DbValues(other)));
    CCD cd(&m_db);
    Edit(cd,
         [&](CCDDataSheet* sheet)
         {
             wxWindow* page = sheet->GetCDPage();
             wxString message;
             // The day and month are invalid. ActivatePage returns false, keeps the page, and
             // shows a message that contains the catalog's date format. The field is then cleared
             // so the next check can be reached.
             MEL_FILE_LOCAL::Edit(page, kDate)->SetValue("32.13.2000");
             bool left = true;
             wxTEST_DIALOG(left = sheet->ActivatePage(1), CExpectMessageBox(&message));
             EXPECT_FALSE(left);
             EXPECT_TRUE(message.Contains(m_db.GetDateFormatString())) << message;
             MEL_FILE_LOCAL::Edit(page, kDate)->SetValue("");

             // The other CD already uses "A-1". The page change is refused while
             // m_NoDupArchiveNumber is set and passes once it is 0.
             MEL_FILE_LOCAL::Edit(page, kArchive)->SetValue("A-1");
             wxTEST_DIALOG(left = sheet->ActivatePage(1), CExpectMessageBox(&message));
             EXPECT_FALSE(left);
             EXPECT_EQ(message, "This archive number is already in use.");
             m_config.m_NoDupArchiveNumber = 0;
             EXPECT_TRUE(sheet->ActivatePage(1));
             EXPECT_TRUE(sheet->ActivatePage(0));

             // The artist is still empty, so Confirm stops at the mandatory artist check.
             bool confirmed = true;
             wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message));
             EXPECT_FALSE(confirmed);
             EXPECT_EQ(message, "The artist field is a mandatory field.");

             // With m_SamplerUseText at 0, checking the sampler box leaves the artist editable and
             // the artist check no longer fails. The next failing check is the first title.
             m_config.m_SamplerUseText = 0;
             Click(Ctrl<wxCheckBox>(page, kSampler), true);
             EXPECT_TRUE(MEL_FILE_LOCAL::Edit(page, kArtist)->IsEditable());
             wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message));
             EXPECT_FALSE(confirmed);
             EXPECT_EQ(message, "The first title field is a mandatory field.");
             return wxID_CANCEL;
         });
}

TEST_F(CDDataSheet, SamplerWithSamplerTextLocksTheArtist)
{
    // With sampler text on, checking the box fills in "Various" and locks the CD's artist.
    m_config.m_SamplerUseText = 1;
    m_config.m_SamplerText = "Various";
    CCD cd(&m_db);
    int result = Edit(cd,
                      [](CCDDataSheet* sheet)
                      {
                          wxWindow* page = sheet->GetCDPage();
                          Click(Ctrl<wxCheckBox>(page, kSampler), true);
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(page, kArtist)->GetValue(), "Various");
                          EXPECT_FALSE(MEL_FILE_LOCAL::Edit(page, kArtist)->IsEditable());
                          MEL_FILE_LOCAL::Edit(page, kTitle)->SetValue("Hits");
                          EXPECT_TRUE(sheet->ActivatePage(2));
                          wxTextCtrl* artist = MEL_FILE_LOCAL::Edit(sheet->GetTracksPage(), kArtist);
                          EXPECT_TRUE(artist->IsEditable()) << "a sampler's tracks have artists of their own";
                          artist->SetValue("Singer");
                          return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
                      });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(cd.m_bCDSampler);
    EXPECT_EQ(cd.GetArtist()->m_szArtistName, "Various");
    EXPECT_EQ(cd.GetTrack(0)->GetArtist()->m_szArtistName, "Singer");
}

TEST_F(CDDataSheet, EachNamedUserFieldHasItsOwnRow)
{
    // Only fields 1 and 3 are named, so the grid has exactly two rows, in field order. Field 1's
    // value cell uses the currency format.
    m_db.m_strCDFields[1] = "Price";
    m_db.m_cCDFieldTypes[1] = FieldCurrency;
    m_db.m_strCDFields[3] = "Shelf";
    long id = AddCD("Artist", "Title", 1);
    CCD cd(&m_db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    cd.m_szFeld[0] = "one";
    cd.m_szFeld[3] = "old shelf";
    int result = Edit(cd,
                      [](CCDDataSheet* sheet)
                      {
                          auto* grid = Ctrl<CGridListCtrl>(sheet->GetCDPage(), kFields);
                          EXPECT_EQ(grid->GetItemCount(), 2);
                          EXPECT_EQ(grid->GetItemText(0, 0), "Price");
                          EXPECT_EQ(grid->GetCellFormat(0, 1), FieldCurrency);
                          EXPECT_EQ(grid->GetItemText(1, 0), "Shelf");
                          EXPECT_EQ(grid->GetItemText(1, 1), "old shelf");
                          grid->SetItem(0, 1, "12.50");
                          grid->SetItem(1, 1, "B7");
                          return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
                      });
    ASSERT_EQ(result, wxID_OK);
    // The unnamed fields 0 and 2 have no row and keep their values, so "one" survives without
    // being shown.
    EXPECT_EQ(cd.m_szFeld[0], "one");
    EXPECT_EQ(cd.m_szFeld[1], "12.50");
    EXPECT_EQ(cd.m_szFeld[2], "");
    EXPECT_EQ(cd.m_szFeld[3], "B7");
}

TEST_F(CDDataSheet, CDSetNeedsANameAndASingleCDHasNone)
{
    long id = AddCD("Artist", "Title", 1);
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDCDSet = ?, wNummerImSet = 2 WHERE IDCD = ?",
                                DbValues(m_db.GetIDFromCDSet("Box"), id)));
    CCD cd(&m_db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    int result = Edit(
        cd,
        [](CCDDataSheet* sheet)
        {
            CCDSetDataDlg* page = sheet->GetCDSetPage();
            auto* name = Ctrl<wxComboBox>(page, 1057);
            EXPECT_EQ(name->GetValue(), "Box");
            EXPECT_TRUE(name->IsEnabled());
            // A name of blanks only is refused just like an empty one.
            name->SetValue("  ");
            wxString message;
            bool confirmed = true;
            wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message));
            EXPECT_FALSE(confirmed);
            EXPECT_EQ(message, "Please enter a name for the CD-Set.");
            // ChooseSingle disables the name, and the confirmed CD ends up with no set and number
            // 0.
            page->ChooseSingle();
            EXPECT_FALSE(name->IsEnabled());
            return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
        },
        1);
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(cd.GetCDSet()->m_szCDSetName.empty());
    EXPECT_EQ(cd.m_wNummerImSet, 0);
}

TEST_F(CDDataSheet, ReadOnlySheetCanOnlyBeBrowsed)
{
    long id = AddCD("Artist", "Title", 3);
    CCD cd(&m_db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    m_bReadOnly = true;
    int result = Edit(cd,
                      [](CCDDataSheet* sheet)
                      {
                          wxWindow* page = sheet->GetCDPage();
                          EXPECT_FALSE(MEL_FILE_LOCAL::Edit(page, kTitle)->IsEditable());
                          EXPECT_FALSE(MEL_FILE_LOCAL::Edit(page, kArtist)->IsEditable());
                          EXPECT_FALSE(Ctrl<wxCheckBox>(page, kSampler)->IsEnabled());
                          EXPECT_FALSE(Ctrl<wxChoice>(page, kCategory)->IsEnabled());
                          EXPECT_FALSE(Ctrl<CGridListCtrl>(page, kFields)->IsEnabled());
                          EXPECT_FALSE(Ctrl<wxComboBox>(sheet->GetCDSetPage(), 1057)->IsEnabled());
                          CTitleDataPage* tracks = sheet->GetTracksPage();
                          // In a read-only sheet the track selector stays enabled for browsing,
                          // while the edit fields are not editable.
                          EXPECT_TRUE(Ctrl<wxSpinButton>(tracks, kSelector)->IsEnabled());
                          EXPECT_FALSE(MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->IsEditable());
                          EXPECT_TRUE(sheet->ActivatePage(2));
                          // MoveTrack still moves in a read-only sheet and shows "Title 2".
                          tracks->MoveTrack(1);
                          EXPECT_EQ(tracks->m_nCurTrack, 1);
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(tracks, kTrackTitle)->GetValue(), "Title 2");
                          return wxID_OK;
                      });
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(CDDataSheet, EmbeddedSheetShowsWhatTheCatalogViewSelects)
{
    CCD first(&m_db);
    ASSERT_TRUE(first.GetRecordFromID(AddCD("One", "Alpha", 2)));
    CCD second(&m_db);
    ASSERT_TRUE(second.GetRecordFromID(AddCD("Two", "Beta", 3)));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view");
    {
        CCDDataSheet sheet(161, frame, 0, true);
        // CreateEmbedded builds the pages inside frame instead of a dialog of their own.
        ASSERT_TRUE(sheet.CreateEmbedded(&first, &m_db, frame));
        EXPECT_EQ(sheet.GetBookCtrl()->GetParent(), frame);
        EXPECT_EQ(MEL_FILE_LOCAL::Edit(sheet.GetCDPage(), kTitle)->GetValue(), "Alpha");
        EXPECT_FALSE(MEL_FILE_LOCAL::Edit(sheet.GetCDPage(), kTitle)->IsEditable());

        sheet.SetCD(&second, true);
        EXPECT_EQ(MEL_FILE_LOCAL::Edit(sheet.GetCDPage(), kTitle)->GetValue(), "Beta");
        EXPECT_EQ(MEL_FILE_LOCAL::Edit(sheet.GetCDPage(), kArtist)->GetValue(), "Two");
        // ShowTrack also switches the book to the tracks page, page 2.
        sheet.ShowTrack(2);
        EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 2);
        EXPECT_EQ(MEL_FILE_LOCAL::Edit(sheet.GetTracksPage(), kTrackTitle)->GetValue(), "Beta 3");
        EXPECT_EQ(second.m_szTitel, "Beta") << "a read-only sheet changes nothing";
    }
    frame->Destroy();
}

TEST_F(CDDataSheet, MemberSheetRunsAgainForEachCommand)
{
    CCD first(&m_db);
    ASSERT_TRUE(first.GetRecordFromID(AddCD("One", "Alpha", 3)));
    CCD second(&m_db);
    ASSERT_TRUE(second.GetRecordFromID(AddCD("Two", "Beta", 2)));
    // The sheet is constructed in two steps, and the same object then runs EditCD twice.
    CCDDataSheet sheet(false);
    sheet.Construct(161, nullptr, 0);

    // A current track preset to 2 makes the first run open on "Alpha 3".
    sheet.GetTracksPage()->m_nCurTrack = 2; // the player's current track
    int result = wxID_NONE;
    wxTEST_DIALOG(result = sheet.EditCD(&first, &m_db, 2),
                  DriveSheet(
                      [](CCDDataSheet* s)
                      {
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(s->GetTracksPage(), kTrackTitle)->GetValue(), "Alpha 3");
                          MEL_FILE_LOCAL::Edit(s->GetTracksPage(), kTrackTitle)->SetValue("Third");
                          return s->Confirm() ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(first.GetTrack(2)->m_szTitel, "Third");

    wxTEST_DIALOG(result = sheet.EditCD(&second, &m_db, 2),
                  DriveSheet(
                      [](CCDDataSheet* s)
                      {
                          // The second run is on a CD with only tracks 0 and 1, and it starts at
                          // track 0.
                          EXPECT_EQ(s->GetTracksPage()->m_nCurTrack, 0);
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(s->GetTracksPage(), kTrackTitle)->GetValue(), "Beta 1");
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(s->GetCDPage(), kTitle)->GetValue(), "Beta");
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(second.m_szTitel, "Beta");
}

namespace
{
// Answers the file dialog with a path and keeps the folder it opened in.
class CExpectFile : public wxExpectModal<wxFileDialog>
{
public:
    // The base class answers the dialog with path, and folder receives the directory the dialog
    // was opened in.
    CExpectFile(const wxString& path, wxString* folder) : wxExpectModal<wxFileDialog>(path), m_folder(folder) {}

protected:
    // Reads the directory before handing over to the base class, which returns the answer.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_folder = dialog->GetDirectory();
        return wxExpectModal<wxFileDialog>::OnInvoked(dialog);
    }

private:
    wxString* m_folder;
};

// Sends a wxEVT_BUTTON from the control with this id, as a click would. A missing control makes
// the ASSERT return without sending anything.
void ClickButton(wxWindow* page, int id)
{
    wxWindow* button = page->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->HandleWindowEvent(event);
}
} // namespace

TEST_F(CDDataSheet, CoverPictureIsChosenFromTheCoverFolders)
{
    // The default cover folder is the test directory and the last used folder is "/nowhere". With
    // an empty cover field the file dialog opens in the default folder, and afterwards the last
    // folder becomes the chosen file's directory with a trailing "/".
    m_config.m_DefaultJackoraPath = m_dir.Path();
    m_config.m_LastJackoraPath = "/nowhere";
    CCD cd(&m_db);
    cd.GetArtist()->m_szArtistName = "A";
    wxString folder;
    const wxString chosen = m_dir.File("front.jpg");
    ASSERT_TRUE(WriteTestFile(chosen, "picture"));
    int result = Edit(cd,
                      [&](CCDDataSheet* sheet)
                      {
                          // The button with id 1144 on the CD page opens the file dialog, and the
                          // chosen path lands in the field with id 1033.
                          wxTEST_DIALOG(ClickButton(sheet->GetCDPage(), 1144), CExpectFile(chosen, &folder));
                          EXPECT_EQ(MEL_FILE_LOCAL::Edit(sheet->GetCDPage(), 1033)->GetValue(), chosen);
                          return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
                      });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(folder, m_dir.Path()) << "an empty cover field starts in the default cover folder";
    EXPECT_EQ(m_config.m_LastJackoraPath, m_dir.Path() + "/");
    EXPECT_EQ(cd.m_szBildDatei, chosen);
}

TEST_F(CDDataSheet, ReadOnlyLyricsAreShownOnly)
{
    CTrack track(&m_db);
    track.m_szLiedtext = "Words";
    CLyricsDlg dialog(nullptr);
    int result = wxID_NONE;
    // Passing true opens the lyrics dialog read-only, with the text shown but not editable and the
    // prompt hidden.
    wxTEST_DIALOG(result = dialog.EditLyrics(&track, true), DriveModal<CLyricsDlg>(
                                                                [](CLyricsDlg* d)
                                                                {
                                                                    EXPECT_FALSE(d->GetEdit()->IsEditable());
                                                                    EXPECT_FALSE(d->GetPrompt()->IsShown());
                                                                    EXPECT_EQ(d->GetEdit()->GetValue(), "Words");
                                                                    return d->Confirm() ? wxID_OK : wxID_CANCEL;
                                                                }));
    EXPECT_EQ(result, wxID_OK);
    // The text stays as it was, even though the dialog was confirmed.
    EXPECT_EQ(track.m_szLiedtext, "Words");
}

}  // namespace MEL_FILE_LOCAL
