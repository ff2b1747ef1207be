/*
 * Tests a list of field ids that may carry per-column widths and a type. Save writes the ids and
 * the widths as comma-separated registry strings, one under the given key and one under the key
 * with "Size" added. Load reads them back and falls back to the standard fields when nothing
 * usable is stored. Comparison, copying, the field catalogue and the selection checks all work
 * from the ids. Each test starts from an emptied store, so values written by one test cannot reach
 * the next.
 */
#include "FieldList.h"

#include "Config.h"
#include "FakeAppServices.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class FieldListTest : public testing::Test
{
protected:
    // Deletes the key and then reloads the store, so every test begins with nothing saved.
    FieldListTest()
    {
        reg::DeleteKey("SOFTWARE\\Korvel");
        reg::ReloadStore();
    }

    // Builds a track-type list whose standard fields are 103, 100, 101 and 102. It sets no ids of
    // its own; Load uses the standard fields when the stored list is missing or empty.
    static CFieldList TrackList()
    {
        CFieldList list;
        list.SetType(CFieldList::kTypeTrackFields);
        list.SetStandardFields(CFieldList(CUIntArray{103, 100, 101, 102}));
        return list;
    }

    // Members are built before the constructor body runs, so the fake services exist before the
    // registry is cleared and for the whole test.
    CFakeAppServices m_app;
};

// Only widths passed to Add are stored. Id 110 was added without one, so the size string has two
// entries for three ids. Load replaces the ids and widths but keeps the type that TrackList set.
TEST_F(FieldListTest, SavedListLoadsBackWithItsWidths)
{
    CFieldList saved;
    saved.Add(103, 30);
    saved.Add(101, 200);
    saved.Add(110);
    saved.Save("Columns");
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("Columns", ""), "103,101,110");
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("ColumnsSize", ""), "30,200");

    CFieldList loaded = TrackList();
    loaded.Load("Columns");
    EXPECT_EQ(loaded.GetIds(), (CUIntArray{103, 101, 110}));
    EXPECT_EQ(loaded.GetColumnSizes(), (CUIntArray{30, 200}));
    EXPECT_EQ(loaded.GetType(), CFieldList::kTypeTrackFields);
}

// The standard fields replace the ids both when the key was never written and when it holds an
// empty string. When the key was never written the widths are also cleared, so the earlier width
// of 77 is gone.
TEST_F(FieldListTest, NothingOrAnEmptyListStoredGivesTheStandardFields)
{
    CFieldList never = TrackList();
    never.SetColumnSize(0, 77);
    never.Load("NeverSaved");
    EXPECT_EQ(never.GetIds(), (CUIntArray{103, 100, 101, 102}));
    EXPECT_TRUE(never.GetColumnSizes().empty());
    EXPECT_EQ(never.GetType(), CFieldList::kTypeTrackFields);

    // Saving an empty list writes an empty string instead of leaving the key unset, which the "x"
    // default proves.
    CFieldList().Save("SavedEmpty");
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("SavedEmpty", "x"), "");
    CFieldList empty = TrackList();
    empty.Load("SavedEmpty");
    EXPECT_EQ(empty.GetIds(), (CUIntArray{103, 100, 101, 102}));
}

// Worked example: "103,,100,abc," gives 103, 100, 0, because empty parts are dropped and "abc"
// reads as 0. The sizes ",40,,50" give 40, 50.
TEST_F(FieldListTest, LoadSkipsEmptyPartsAndReadsOtherTextAsZero)
{
    CConfig::WriteGlobalRegistryKeyString("Odd", "103,,100,abc,");
    CConfig::WriteGlobalRegistryKeyString("OddSize", ",40,,50");
    CFieldList list = TrackList();
    list.Load("Odd");
    EXPECT_EQ(list.GetIds(), (CUIntArray{103, 100, 0}));
    EXPECT_EQ(list.GetColumnSizes(), (CUIntArray{40, 50}));
}

// With no size string stored, the widths set before Load survive.
TEST_F(FieldListTest, LoadKeepsTheWidthsWhenNoneAreStored)
{
    CConfig::WriteGlobalRegistryKeyString("IdsOnly", "101,102");
    CFieldList list = TrackList();
    list.SetColumnSize(1, 66);
    list.Load("IdsOnly");
    EXPECT_EQ(list.GetIds(), (CUIntArray{101, 102}));
    EXPECT_EQ(list.GetColumnSize(1, 0), 66);
}

// A stored width of 0, an index past the end and a negative index all return the default. Id 100
// was added with width 0, so index 1 gives 80.
TEST_F(FieldListTest, ColumnSizeFallsBackToTheDefault)
{
    CFieldList list;
    list.Add(103, 30);
    list.Add(100, 0);
    list.Add(101, 120);
    struct
    {
        int index;
        int expected;
    } const cases[] = {{0, 30}, {1, 80}, {2, 120}, {5, 80}, {-1, 80}};
    for (const auto& c : cases)
        EXPECT_EQ(list.GetColumnSize(c.index, 80), c.expected) << c.index;

    // Setting index 6 grows the widths to seven entries; the gaps in between, such as index 4,
    // read back as the default.
    list.SetColumnSize(6, 55);
    EXPECT_EQ(list.GetColumnSizes().size(), 7u);
    EXPECT_EQ(list.GetColumnSize(6, 80), 55);
    EXPECT_EQ(list.GetColumnSize(4, 80), 80);
}

// Only the ids and their order count for !=. A different width and type still compare equal, while
// a reordered or a longer list does not.
TEST_F(FieldListTest, ListsDifferOnlyByTheirIds)
{
    CFieldList a(CUIntArray{103, 101});
    CFieldList b(CUIntArray{103, 101});
    b.SetColumnSize(0, 99);
    b.SetType(3);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != CFieldList(CUIntArray{101, 103}));
    EXPECT_TRUE(a != CFieldList(CUIntArray{103, 101, 102}));
}

// Assignment takes the ids, widths and type from the source but leaves the target's own standard
// fields in place. TrackList sets no ids, so the source holds only 104.
TEST_F(FieldListTest, AssignmentCopiesIdsWidthsAndTypeButNotTheStandardFields)
{
    CFieldList source = TrackList();
    source.Add(104, 20);
    CFieldList target;
    target.SetStandardFields(CFieldList(CUIntArray{5, 6}));
    target = source;
    EXPECT_EQ(target.GetIds(), (CUIntArray{104}));
    EXPECT_EQ(target.GetColumnSizes(), (CUIntArray{20}));
    EXPECT_EQ(target.GetType(), CFieldList::kTypeTrackFields);
    EXPECT_EQ(target.GetStandardFields().GetIds(), (CUIntArray{5, 6}));
}

// Type 1 gives the CD fields, 2 the track fields, 3 both with the CD fields first, and 0 none. The
// returned list always has type 0.
TEST_F(FieldListTest, AllFieldsFollowTheType)
{
    const CUIntArray cdFields{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 50, 51, 52, 53, 54};
    const CUIntArray trackFields{103, 100, 101, 102, 104, 105, 106, 150, 151, 152, 153, 154, 109, 110, 111};
    CUIntArray both = cdFields;
    both.insert(both.end(), trackFields.begin(), trackFields.end());
    struct
    {
        unsigned long type;
        CUIntArray expected;
    } const cases[] = {{0, {}}, {1, cdFields}, {2, trackFields}, {3, both}};
    for (const auto& c : cases)
    {
        CFieldList list;
        list.SetType(c.type);
        CFieldList all = list.GetAllFields();
        EXPECT_EQ(all.GetIds(), c.expected) << c.type;
        EXPECT_EQ(all.GetType(), 0u);
    }
}

// Find returns the first index of a repeated id, and -1 when the id is absent. Adding id 7 turns
// both the CD-field check and the category check true.
TEST_F(FieldListTest, FindAndSelectionChecks)
{
    CFieldList list(CUIntArray{103, 101, 103});
    EXPECT_EQ(list.Find(103), 0);
    EXPECT_EQ(list.Find(101), 1);
    EXPECT_EQ(list.Find(7), -1);
    EXPECT_FALSE(list.CDFieldsSelected());
    EXPECT_FALSE(list.CategoryFieldSelected());
    list.Add(7);
    EXPECT_TRUE(list.CDFieldsSelected());
    EXPECT_TRUE(list.CategoryFieldSelected());
}

// The widths come from the columns that the list and the control both have. Two ids take two of
// the three widths, and the old entry at index 5 is dropped; four ids against three columns take
// all three.
TEST_F(FieldListTest, WidthsComeFromTheColumnsBothHave)
{
    // The control is a child of the frame, so destroying the frame at the end removes the control
    // as well.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
    auto* control = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    control->AppendColumn("a", wxLIST_FORMAT_LEFT, 50);
    control->AppendColumn("b", wxLIST_FORMAT_LEFT, 70);
    control->AppendColumn("c", wxLIST_FORMAT_LEFT, 90);

    CFieldList fewer(CUIntArray{103, 101});
    fewer.SetColumnSize(5, 10);
    fewer.GetColumnSizeFromListCtrl(*control);
    EXPECT_EQ(fewer.GetColumnSizes(), (CUIntArray{50, 70}));

    CFieldList more(CUIntArray{103, 101, 100, 102});
    more.GetColumnSizeFromListCtrl(*control);
    EXPECT_EQ(more.GetColumnSizes(), (CUIntArray{50, 70, 90}));
    frame->Destroy();
}

} // namespace

}  // namespace MEL_FILE_LOCAL
