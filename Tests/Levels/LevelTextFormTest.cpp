/*
 * Pins down how tab-separated level text turns into lines, fields, numbers, object snapshots and
 * hierarchy entries. A reader of this form cuts text into lines, cuts a line at its tabs, then
 * hands the fields to ReadObjectLine or ReadHierarchyLine with a NumberRule. That rule decides how
 * strict numbers are: WholeField wants the number to reach the end of the field, while Prefix
 * accepts trailing text. Table rows run under SCOPED_TRACE, so a failure names its row.
 */
#include "States/LevelEditor/Level/LevelTextForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Fields = std::vector<std::string>;

// A backslash shields the character after it, another backslash included. In the row with one
// backslash before the tab, the tab stays inside the field; with two, they pair up and the tab
// splits again. The backslashes remain in the result, so splitting does not unescape.
TEST(LevelTextFormTest, SplitsAtUnescapedTabsAndKeepsEscapes)
{
    struct Case
    {
        std::string line;
        Fields fields;
    };
    // Each unescaped tab adds a field even when nothing follows, so two tabs give three empty
    // fields.
    const Case cases[] = {
        {"A", {"A"}},
        {"A\t", {"A", ""}},
        {"\t\t", {"", "", ""}},
        {"OBJECT\tobj_1\tname", {"OBJECT", "obj_1", "name"}},
        {"a\\\tb\tc", {"a\\\tb", "c"}},
        {"a\\\\\tb", {"a\\\\", "b"}},
        {"ends with\\", {"ends with\\"}},
        {"\\n\tx", {"\\n", "x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitEscapedTabLine(c.line), c.fields);
    }
}

TEST(LevelTextFormTest, LinesDropEmptyOnesAndTheCarriageReturnOfABreak)
{
    // A carriage return goes only together with the newline after it. The second "\r\n" therefore
    // leaves an empty line, which is dropped, while the final "C\r" has no newline and keeps its
    // "\r".
    EXPECT_EQ(SplitTextLines("A\r\n\r\n\nB\nC\r"), (Fields{"A", "B", "C\r"}));
    EXPECT_EQ(SplitTextLines(""), Fields{});
    EXPECT_EQ(SplitTextLines("\n\n"), Fields{});
}

TEST(LevelTextFormTest, NumbersFollowTheRuleOfTheirForm)
{
    struct Case
    {
        const char* field;
        bool wholeInt;
        bool prefixInt;
        bool wholeFloat;
        bool prefixFloat;
        float value;  // when a float parses
    };
    // Leading spaces and a plus sign pass both rules, but the trailing space of "7 " fails
    // WholeField. "2.5" read as a prefix integer stops at the point. 2147483648 is one past the
    // largest int, so both integer rules refuse it. "1e39" gives the prefix integer 1 but is too
    // large for a float.
    const Case cases[] = {
        {"12", true, true, true, true, 12.0f},
        {"  -7", true, true, true, true, -7.0f},
        {"+3", true, true, true, true, 3.0f},
        {"2.5", false, true, true, true, 2.5f},
        {"12.5px", false, true, false, true, 12.5f},
        {"3abc", false, true, false, true, 3.0f},
        {"7 ", false, true, false, true, 7.0f},
        {"", false, false, false, false, 0.0f},
        {"abc", false, false, false, false, 0.0f},
        {"2147483648", false, false, true, true, 2147483648.0f},
        {"-2147483648", true, true, true, true, -2147483648.0f},
        {"1e39", false, true, false, false, 0.0f},
        {"nan", false, false, false, false, 0.0f},
        {"-inf", false, false, false, false, 0.0f},
        {"1e-3", false, true, true, true, 0.001f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        int integer = 99;
        EXPECT_EQ(ParseIntField(c.field, NumberRule::WholeField, integer), c.wholeInt);
        EXPECT_EQ(ParseIntField(c.field, NumberRule::Prefix, integer), c.prefixInt);
        // One variable goes through both float calls, so the value checked last is the Prefix
        // result, or 99 if neither call wrote to it.
        float number = 99.0f;
        EXPECT_EQ(ParseFloatField(c.field, NumberRule::WholeField, number), c.wholeFloat);
        EXPECT_EQ(ParseFloatField(c.field, NumberRule::Prefix, number), c.prefixFloat);
        EXPECT_FLOAT_EQ(number, c.prefixFloat ? c.value : 99.0f) << "a failed parse leaves the value";
    }
}

TEST(LevelTextFormTest, ObjectLinesTakeTheLayoutOfTheirFieldCount)
{
    struct Case
    {
        Fields fields;
        bool read;
        TransformSnapshot transform;
    };
    // With twelve or more fields, index 8 is skipped: the first row takes 4 from index 7, 5 from
    // index 9 and the final pair from 10 and 11. With ten or eleven, the transform's third member
    // becomes 0, index 7 gives the fourth and 8 and 9 the pair.
    const Case cases[] = {
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "4", "ignored", "5", "6", "7"},
         true,
         {{1, 2}, 3, 4, 5, {6, 7}}},
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "4", "5", "6", "7", "8", "extra"},
         true,
         {{1, 2}, 3, 4, 6, {7, 8}}},
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "45", "10", "20", "extra"},
         true,
         {{1, 2}, 3, 0, 45, {10, 20}}},
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "45", "10", "20"}, true, {{1, 2}, 3, 0, 45, {10, 20}}},
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "45", "10"}, false, {}},
        {{"OBJECT", "o", "T", "n", "1", "2", "3", "4.5", "x", "5", "6", "7"}, false, {}},
        {{"OBJECT", "o", "T", "n", "1", "", "3", "45", "10", "20"}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.fields));
        ObjectSnapshot object;
        ASSERT_EQ(ReadObjectLine(c.fields, NumberRule::WholeField, object), c.read);
        if (c.read)
        {
            EXPECT_EQ(object.objectId, "o");
            EXPECT_EQ(object.typeId, "T");
            EXPECT_EQ(object.displayName, "n");
            EXPECT_EQ(object.transform, c.transform);
        }
        else
        {
            // A line can fail late, as with "4.5" at index 7, after its ids and position were
            // readable; even then nothing reaches the object.
            EXPECT_EQ(object, ObjectSnapshot());
        }
    }
}

TEST(LevelTextFormTest, HierarchyLinesReadFlagsAsExactlyOne)
{
    HierarchyEntry entry;
    // "true" is not "1", so that flag reads as false, and the absent tenth field also gives false.
    ASSERT_TRUE(ReadHierarchyLine({"HIERARCHY", "h", "group", "G", "p", "a", "3", "true", "1"},
                                  NumberRule::WholeField, entry));
    EXPECT_EQ(entry, (HierarchyEntry{"h", HierarchyEntryType::Group, "G", "p", "a", 3, false, true, false}));

    // The entry is reused, so this read must also replace the earlier "G", "p" and "a" with empty
    // text. An unknown type word such as "Folder" becomes Actor.
    ASSERT_TRUE(ReadHierarchyLine({"HIERARCHY", "h", "Folder", "", "", "", "0", "1", "0", "1"},
                                  NumberRule::WholeField, entry));
    EXPECT_EQ(entry, (HierarchyEntry{"h", HierarchyEntryType::Actor, "", "", "", 0, true, false, true}));

    EXPECT_FALSE(ReadHierarchyLine({"HIERARCHY", "h", "actor", "", "", "", "1st", "1", "1"},
                                   NumberRule::WholeField, entry));
    EXPECT_TRUE(ReadHierarchyLine({"HIERARCHY", "h", "actor", "", "", "", "1st", "1", "1"},
                                  NumberRule::Prefix, entry));
    // Eight fields are one too few; nine is the shortest line accepted here.
    EXPECT_FALSE(
        ReadHierarchyLine({"HIERARCHY", "h", "actor", "", "", "", "1", "1"}, NumberRule::WholeField, entry));
}
}
