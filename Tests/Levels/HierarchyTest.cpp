/*
 * Tests the hierarchy as a flat vector of rows that name their parent by id: listing children in
 * order, renumbering them and finding single rows. Results are indices or pointers into that
 * vector, so the tests rely on fixed row positions and add further rows only at the end.
 */
#include "States/LevelEditor/Level/Hierarchy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
HierarchyEntry Row(const std::string& id, const std::string& parentId, int sortIndex,
                   const std::string& actorObjectId = "", HierarchyEntryType type = HierarchyEntryType::Actor)
{
    HierarchyEntry entry;
    entry.id = id;
    entry.parentId = parentId;
    entry.sortIndex = sortIndex;
    entry.actorObjectId = actorObjectId;
    entry.type = type;
    return entry;
}

std::vector<std::string> IdsAt(const std::vector<HierarchyEntry>& entries, const std::vector<int>& indices)
{
    std::vector<std::string> ids;
    for (int index : indices)
    {
        ids.push_back(entries[static_cast<size_t>(index)].id);
    }
    return ids;
}

// A folder with three rows whose order needs the tie-break, and two top-level rows.
class HierarchyTest : public ::testing::Test
{
protected:
    std::vector<HierarchyEntry> entries = {
        Row("folder", "", 1, "", HierarchyEntryType::Folder),
        Row("b", "folder", 5, "obj_b"),
        Row("c", "folder", 2, "obj_c"),
        Row("top", "", 0, "obj_top"),
        Row("a", "folder", 2, "obj_a"),
    };
};

TEST_F(HierarchyTest, ChildrenComeInSortIndexThenIdOrder)
{
    using Ids = std::vector<std::string>;
    // "a" and "c" share sort index 2, so the id decides between them, and "b" follows with 5. The
    // last argument names a row to leave out, as "c" in the next check.
    EXPECT_EQ(IdsAt(entries, GetSortedChildIndices(entries, "folder", "")), (Ids{"a", "c", "b"}));
    EXPECT_EQ(IdsAt(entries, GetSortedChildIndices(entries, "folder", "c")), (Ids{"a", "b"}));
    EXPECT_EQ(IdsAt(entries, GetSortedChildIndices(entries, "", "")), (Ids{"top", "folder"}));
    EXPECT_TRUE(GetSortedChildIndices(entries, "nobody", "").empty());

    // Byte order: "hier_10" before "hier_9".
    std::vector<HierarchyEntry> tied = {Row("hier_9", "", 0), Row("hier_10", "", 0), Row("Z", "", 0)};
    // '1' sorts below '9', and 'Z' (90) below 'h' (104).
    EXPECT_EQ(IdsAt(tied, GetSortedChildIndices(tied, "", "")), (Ids{"Z", "hier_10", "hier_9"}));
}

TEST_F(HierarchyTest, RenumberingClosesGapsAndSettlesTiesUnderOneParentOnly)
{
    entries.push_back(Row("", "folder", 7));
    // The indices 2, 2 and 5 of "a", "c" and "b" become 0, 1 and 2.
    RenumberChildSortIndices(entries, "folder");
    EXPECT_EQ(entries[4].sortIndex, 0);  // a
    EXPECT_EQ(entries[2].sortIndex, 1);  // c
    EXPECT_EQ(entries[1].sortIndex, 2);  // b
    EXPECT_EQ(entries[5].sortIndex, 7) << "a row without id keeps its index";
    EXPECT_EQ(entries[0].sortIndex, 1) << "rows of other parents are untouched";
    EXPECT_EQ(entries[3].sortIndex, 0);
}

TEST_F(HierarchyTest, FindsTheFirstRowByIdOrByActor)
{
    // Repeats the id of row 4. It is added before any pointer is taken, because growing the vector
    // may move its rows.
    entries.push_back(Row("a", "", 0, "obj_other"));
    ASSERT_NE(FindHierarchyEntryById(entries, "a"), nullptr);
    EXPECT_EQ(FindHierarchyEntryById(entries, "a"), &entries[4]);
    EXPECT_EQ(FindHierarchyEntryById(entries, "A"), nullptr);
    EXPECT_EQ(FindHierarchyEntryByActorId(entries, "obj_c"), &entries[2]);
    EXPECT_EQ(FindHierarchyEntryByActorId(entries, "obj_missing"), nullptr);
    // An empty actor id is matched like any other value, so it finds the first row without an
    // actor.
    EXPECT_EQ(FindHierarchyEntryByActorId(entries, ""), &entries[0]) << "the folder has no actor";

    std::vector<HierarchyEntry> none;
    EXPECT_EQ(FindHierarchyEntryById(none, ""), nullptr);
}
}
