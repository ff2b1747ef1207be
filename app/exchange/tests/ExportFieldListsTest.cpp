/*
 * Tests CExportFieldLists, which splits export field codes into an available list and an exported
 * list. A stored value has the form "available;exported", with two-digit codes. The captions set
 * on the catalog decide which user fields are offered at all. Moves shift entries between the
 * lists and within the exported list, and Format writes the result back.
 */
#include "exchange/export/ExportFieldLists.h"

#include "ExportTestCatalog.h"

namespace MEL_FILE_LOCAL {

namespace
{
class ExportFieldLists : public testing::Test
{
protected:
    CShellTestApp m_app;
    CExportTestCatalog m_catalog;
};

TEST_F(ExportFieldLists, StoredValuesAreReadByTheirPagesRules)
{
    struct SCase
    {
        EExportFieldKind kind;
        bool captions;
        const char* stored; // null: absent
        std::vector<int> available;
        std::vector<int> exported;
    };
    const SCase cases[] = {
        // Absent: everything offered is available.
        {ExportCDFields, false, nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}, {}},
        {ExportCDFields, true, nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}},
        {ExportTrackFields, false, nullptr, {1, 2, 3, 4, 5, 6}, {}},
        // CD fields: the exported part in order, the rest in code order;
        // fields without a caption, unknown and repeated codes are dropped.
        {ExportCDFields, true, "16,01;02,13,99,02", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}, {2, 13}},
        {ExportCDFields, false, "01;14,03", {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}, {3}},
        // A value without ";" exports nothing.
        {ExportCDFields, false, "03,01", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}, {}},
        // Track fields keep both stored parts; new user fields are appended.
        {ExportTrackFields, true, "06,01,05;03,02", {6, 1, 5, 7, 8}, {3, 2}},
        {ExportTrackFields, true, ";01,02,03,04,05,06,08", {7}, {1, 2, 3, 4, 5, 6, 8}},
        {ExportTrackFields, false, "01,07,02;08,04", {1, 2}, {4}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Captions are reset for each case. Without them CD codes 13 to 15 and track codes 7 and 8
        // are not offered, which is the difference between the first two absent cases.
        m_catalog.m_db.m_strDateField = c.captions ? "Gekauft" : "";
        m_catalog.m_db.m_strCDFields[0] = c.captions ? "Label" : "";
        m_catalog.m_db.m_strCDFields[1] = c.captions ? "Preis" : "";
        m_catalog.m_db.m_strTrackFields[0] = c.captions ? "Studio" : "";
        m_catalog.m_db.m_strTrackFields[1] = c.captions ? "Jahr" : "";
        CExportFieldLists lists(c.kind);
        // An absent value gets SetDefault instead of Load.
        if (c.stored)
            lists.Load(c.stored, m_catalog.m_db);
        else
            lists.SetDefault(m_catalog.m_db);
        EXPECT_EQ(lists.GetAvailable(), c.available);
        EXPECT_EQ(lists.GetExported(), c.exported);
    }
}

TEST_F(ExportFieldLists, MovesKeepListOrderAndFormatTheStoredValue)
{
    CExportFieldLists lists(ExportTrackFields);
    lists.SetDefault(m_catalog.m_db); // 1 to 6
    EXPECT_EQ(lists.Format(), "01,02,03,04,05,06");

    // Add takes indices into the available list: 4 and 1 are codes 5 and 2, and both are moved in
    // list order, giving {2, 5}.
    lists.Add({4, 1}); // two entries apart, in list order
    EXPECT_EQ(lists.GetExported(), std::vector<int>({2, 5}));
    // With nothing exported the ";" is left out, as the earlier value shows.
    EXPECT_EQ(lists.Format(), "01,03,04,06;02,05");
    // MoveUp and MoveDown return the entry's new index; an entry already at the end stays where it
    // is.
    EXPECT_EQ(lists.MoveUp(1), 0);
    EXPECT_EQ(lists.GetExported(), std::vector<int>({5, 2}));
    EXPECT_EQ(lists.MoveUp(0), 0);
    EXPECT_EQ(lists.MoveDown(1), 1);
    // Removing index 0 (code 5) appends it to the end of the available list.
    lists.Remove({0});
    EXPECT_EQ(lists.Format(), "01,03,04,06,05;02");

    lists.AddAll();
    // AddAll appends every available code after the exported ones, so the available part is empty.
    EXPECT_EQ(lists.Format(), ";02,01,03,04,06,05");
    lists.RemoveAll();
    EXPECT_EQ(lists.Format(), "02,01,03,04,06,05");
}

TEST_F(ExportFieldLists, ButtonsFollowTheSelections)
{
    CExportFieldLists lists(ExportTrackFields);
    lists.Load("01,02,03;04,05,06", m_catalog.m_db);
    struct SCase
    {
        std::vector<int> available;
        std::vector<int> exported;
        bool add, remove, up, down;
    };
    // Each selection is a list of indices. Up needs a single entry below the top, and down needs a
    // single entry above the bottom, so selecting two entries disables both.
    const SCase cases[] = {{{}, {}, false, false, false, false}, {{1}, {}, true, false, false, false},
                           {{}, {0}, false, true, false, true},  {{}, {1}, false, true, true, true},
                           {{}, {2}, false, true, true, false},  {{}, {0, 1}, false, true, false, false}};
    for (const SCase& c : cases)
    {
        SExportListButtons buttons = lists.GetButtons(c.available, c.exported);
        EXPECT_EQ(buttons.add, c.add);
        EXPECT_EQ(buttons.remove, c.remove);
        EXPECT_EQ(buttons.up, c.up);
        EXPECT_EQ(buttons.down, c.down);
        EXPECT_TRUE(buttons.addAll);
        EXPECT_TRUE(buttons.removeAll);
    }
    lists.RemoveAll();
    // Remove-all goes off once the exported list is empty.
    EXPECT_FALSE(lists.GetButtons({}, {}).removeAll);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
