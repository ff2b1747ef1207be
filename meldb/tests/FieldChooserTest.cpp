/*
 * Tests field choosing: GetChoosableFields offers a field list's CD fields, track fields or both
 * according to its type, and includes a user field only when the database gives it a caption.
 * SetChosenFields rebuilds a list in a new order, and each field keeps the width it had.
 */
#include "FieldChooserDlg.h"

#include "DataBase.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(FieldChooser, OffersUserFieldsOnlyWithACaption)
{
    CDataBase db;
    db.m_strCDFields[1] = "Label";
    db.m_strTrackFields[4] = "Studio";
    CFieldList list;
    list.SetType(CFieldList::kTypeCDFields | CFieldList::kTypeTrackFields);
    std::vector<unsigned> fields = GetChoosableFields(&db, list);
    auto has = [&](unsigned id) { return std::find(fields.begin(), fields.end(), id) != fields.end(); };
    EXPECT_TRUE(has(field::kCDUser1 + 1));
    EXPECT_FALSE(has(field::kCDUser1));
    EXPECT_TRUE(has(field::kTrackUser1 + 4));
    EXPECT_FALSE(has(field::kTrackUser1 + 3));
    EXPECT_TRUE(has(field::kCDTitle));
    EXPECT_TRUE(has(field::kRecordedFile));

    // The same database with only the CD type leaves every track field out.
    list.SetType(CFieldList::kTypeCDFields);
    fields = GetChoosableFields(&db, list);
    EXPECT_FALSE(has(field::kTrackTitle));
}

TEST(FieldChooser, ChosenFieldsKeepTheirWidthsInTheirNewOrder)
{
    CFieldList list;
    list.Add(field::kCDArtist, 150);
    list.Add(field::kCDTitle, 220);
    list.Add(field::kCDLength, 60);
    SetChosenFields(list, {field::kCDLength, field::kCDArtist, field::kCategory});
    EXPECT_EQ(list.GetIds(), (CUIntArray{field::kCDLength, field::kCDArtist, field::kCategory}));
    // Widths follow the fields, not their positions: kCDLength had 60 at index 2 and keeps it at
    // index 0.
    EXPECT_EQ(list.GetColumnSize(0, 99), 60);
    EXPECT_EQ(list.GetColumnSize(1, 99), 150);
    EXPECT_EQ(list.GetColumnSize(2, 99), 99) << "a new column takes the default width";
}

}  // namespace MEL_FILE_LOCAL
