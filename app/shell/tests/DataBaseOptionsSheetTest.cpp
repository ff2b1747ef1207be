/*
 * Drives the catalog's field-options sheet against the fixture's database and checks what Confirm
 * writes back into the CDataBase members: renamed CD and track captions, kept field types, the
 * date caption and format, and their survival through WriteDBProperties and a reopen. Run builds
 * the sheet on m_db, lets wxTEST_DIALOG answer ShowModal with the given steps, and returns the
 * button those steps chose. A cancelled sheet leaves the members as they were, and the document's
 * catalog command reaches the same sheet.
 */
#include "catalog/DataBaseOptionsSheet.h"

#include "catalog/tests/EditorFixture.h"
#include "shell/MelvoraDoc.h"
#include "ui/CommandIds.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
using DriveFields = DriveModal<CDataBaseOptionsSheet>;

class DataBaseOptions : public EditorTest
{
protected:
    int Run(std::function<int(CDataBaseOptionsSheet*)> steps)
    {
        // Each test sets m_db's members before calling Run, since the sheet shows the values it
        // finds there.
        CDataBaseOptionsSheet sheet(&m_db, nullptr);
        int result = wxID_NONE;
        // The steps' return value becomes ShowModal's result, so Run returns wxID_OK only when
        // Confirm succeeded.
        wxTEST_DIALOG(result = sheet.ShowModal(), DriveFields(steps));
        return result;
    }
};
} // namespace

TEST_F(DataBaseOptions, RenamesTheUserFieldsAndKeepsTypesOfUnchosenLists)
{
    m_db.m_strCDFields[0] = "Price";
    m_db.m_cCDFieldTypes[0] = FieldCurrency;
    m_db.m_cTrackFieldTypes[2] = FieldDate; // a type left from a field named earlier
    int result = Run(
        [](CDataBaseOptionsSheet* sheet)
        {
            CDataBaseOptionsPage* page = sheet->GetPage();
            EXPECT_EQ(page->GetCaption(0)->GetValue(), "Price");
            EXPECT_EQ(page->GetType(0)->GetStringSelection(), "Currency");
            EXPECT_EQ(page->GetType(7)->GetSelection(), wxNOT_FOUND) << "unnamed fields show no type";
            EXPECT_EQ(page->GetType(1)->GetString(2), "Yes/No") << "the lists' order";

            page->GetCaption(0)->SetValue(""); // cleared: keeps its type
            page->GetCaption(1)->SetValue("Shelf");
            page->GetType(1)->SetSelection(FieldNumber);
            page->GetCaption(7)->SetValue("Mood"); // track field 3, type left unchosen
            page->GetDateCaption()->SetValue("Bought");
            page->GetDateFormat()->SetStringSelection("<Frei>");
            return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
        });
    ASSERT_EQ(result, wxID_OK);
    // A cleared caption is stored empty, but its type stays as it was rather than being reset.
    EXPECT_EQ(m_db.m_strCDFields[0], "");
    EXPECT_EQ(m_db.m_cCDFieldTypes[0], FieldCurrency);
    EXPECT_EQ(m_db.m_strCDFields[1], "Shelf");
    EXPECT_EQ(m_db.m_cCDFieldTypes[1], FieldNumber);
    // Caption index 7 lands in m_strTrackFields[2]: the page lists five CD captions first, so 7 -
    // 5 = 2, and with no type chosen the FieldDate left from before stays.
    EXPECT_EQ(m_db.m_strTrackFields[2], "Mood");
    EXPECT_EQ(m_db.m_cTrackFieldTypes[2], FieldDate);
    EXPECT_EQ(m_db.m_strDateField, "Bought");
    EXPECT_EQ(m_db.m_cDateFormat, DateFree);

    // Writing and reading back into a second CDataBase shows the captions reach the stored
    // properties, not only the members in memory.
    ASSERT_TRUE(m_db.WriteDBProperties());
    CDataBase reopened;
    ASSERT_EQ(reopened.Open(m_db.GetDataBasePath(), 1, 0), 1);
    ASSERT_TRUE(reopened.ReadDBProperties());
    EXPECT_EQ(reopened.m_strCDFields[1], "Shelf");
    EXPECT_EQ(reopened.m_strTrackFields[2], "Mood");
}

TEST_F(DataBaseOptions, CaptionsAreCutToWhatTheCatalogKeeps)
{
    // A caption longer than the catalog keeps (written by another program).
    const wxString longCaption(wxUniChar('x'), 80);
    m_db.m_strCDFields[4] = longCaption;
    m_db.m_strDateField = longCaption;
    Run(
        [&](CDataBaseOptionsSheet* sheet)
        {
            // The caption box already holds the cut value, 50 characters out of the 80 given.
            EXPECT_EQ(sheet->GetPage()->GetCaption(4)->GetValue().length(), 50u);
            return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
        });
    // Confirm stores the cut value, so both the CD caption and the date caption end at kMaxCaption
    // characters.
    EXPECT_EQ(m_db.m_strCDFields[4], longCaption.Left(CDataBaseOptionsPage::kMaxCaption));
    EXPECT_EQ(m_db.m_strDateField.length(), static_cast<size_t>(CDataBaseOptionsPage::kMaxCaption));
}

TEST_F(DataBaseOptions, CancelChangesNothing)
{
    m_db.m_strTrackFields[0] = "Key";
    Run(
        [](CDataBaseOptionsSheet* sheet)
        {
            sheet->GetPage()->GetCaption(5)->SetValue("Tempo");
            sheet->GetPage()->GetDateFormat()->SetSelection(2);
            return wxID_CANCEL;
        });
    EXPECT_EQ(m_db.m_strTrackFields[0], "Key");
    // DateDayMonthYear is the format the fixture's database starts with, since this test never
    // sets it.
    EXPECT_EQ(m_db.m_cDateFormat, DateDayMonthYear);
}

TEST_F(DataBaseOptions, TheCatalogCommandStoresTheNewCaptions)
{
    CMelvoraDoc doc;
    // The document opens the same catalog file on its own, so the change has to reach the file
    // before m_db can see it.
    ASSERT_TRUE(doc.OnOpenDocument(m_db.GetDataBasePath()));
    wxCommandEvent command(wxEVT_MENU, ID_CATALOG_FIELDS);
    wxTEST_DIALOG(doc.ProcessEvent(command), DriveFields(
                                                 [](CDataBaseOptionsSheet* sheet)
                                                 {
                                                     sheet->GetPage()->GetCaption(6)->SetValue("Mood");
                                                     return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
                                                 }));
    // Caption 6 is the second track field, read back from the file into m_db.
    ASSERT_TRUE(m_db.ReadDBProperties());
    EXPECT_EQ(m_db.m_strTrackFields[1], "Mood");
}

}  // namespace MEL_FILE_LOCAL
