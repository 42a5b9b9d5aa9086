/*
 * Checks how transforms, objects and hierarchy entries are read from JSON and written back, how
 * text is parsed, and how a file is saved. The reading tests go through tables: each case turns a
 * short text into a JSON value with JsonOf, hands it to one reader and checks the record that
 * comes out. Two kinds of failure are kept apart: text that is not JSON makes ParseJsonText return
 * false, while a member of the wrong kind makes a reader throw Json::LogicError. The fixture at
 * the end makes a save fail at a different step in each of its failure tests.
 */
#include "States/LevelEditor/Level/SnapshotJson.h"

#include "Levels/LevelTestSupport.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The values are ones a careless round trip would damage: quotes that need escaping, 0.1, which
// has no exact binary form, a negative layer and the same reference twice.
ObjectSnapshot SampleObject()
{
    ObjectSnapshot object;
    object.objectId = "obj_4";
    object.typeId = "Lever";
    object.displayName = "Lever \"left\"";
    object.transform = {{-12.5f, 0.1f}, 2.0f, -3, 33.0f, {64.0f, 48.0f}};
    object.properties = {{"Linked object", "obj_9"}, {"Is Activated", "1"}};
    object.referencedObjectIds = {"obj_9", "obj_9"};
    return object;
}

// A missing member and a partial one differ: without "position" the old (7, 8) stays, but {"y": 5}
// gives (0, 5), not (7, 5). Size falls back to 32 for a missing axis. Null numbers read as 0, true
// as 1, and 4.9 is cut to layer 4.
TEST(SnapshotJsonTest, TransformReadsDefaultsNullsAndPartialVectors)
{
    struct Case
    {
        const char* json;
        TransformSnapshot expected;
    };
    // out starts at a position of (7, 8) so a missing "position" shows as left alone.
    const Case cases[] = {
        {"{}", {{7.0f, 8.0f}, 0.0f, 0, 0.0f, {32.0f, 32.0f}}},
        {R"({"size": {}})", {{7.0f, 8.0f}, 0.0f, 0, 0.0f, {32.0f, 32.0f}}},
        {R"({"size": {"x": 10}})", {{7.0f, 8.0f}, 0.0f, 0, 0.0f, {10.0f, 32.0f}}},
        {R"({"position": {"y": 5}})", {{0.0f, 5.0f}, 0.0f, 0, 0.0f, {32.0f, 32.0f}}},
        {R"({"position": null, "size": null})", {{0.0f, 0.0f}, 0.0f, 0, 0.0f, {32.0f, 32.0f}}},
        {R"({"z": null, "layer": null, "rotation": null})", {{7.0f, 8.0f}, 0.0f, 0, 0.0f, {32.0f, 32.0f}}},
        {R"({"z": 1.5, "layer": true, "rotation": -90, "size": {"x": 2, "y": 3}})",
         {{7.0f, 8.0f}, 1.5f, 1, -90.0f, {2.0f, 3.0f}}},
        {R"({"layer": 4.9})", {{7.0f, 8.0f}, 0.0f, 4, 0.0f, {32.0f, 32.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        TransformSnapshot out;
        out.position = {7.0f, 8.0f};
        TransformFromJson(JsonOf(c.json), out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(SnapshotJsonTest, ObjectAndPropertyReadDefaultsAndConvertScalars)
{
    struct Case
    {
        const char* json;
        std::function<void(const ObjectSnapshot&)> check;
    };
    const Case cases[] = {
        {"null", [](const ObjectSnapshot& o) { EXPECT_EQ(o, ObjectSnapshot()); }},
        {"{}", [](const ObjectSnapshot& o) { EXPECT_EQ(o, ObjectSnapshot()); }},
        {R"({"transform": {}})",
         [](const ObjectSnapshot& o) { EXPECT_EQ(o.transform.size, Vec2(32.0f, 32.0f)); }},
        {R"({"properties": {"id": "a"}, "referencedObjectIds": "obj_1"})",
         [](const ObjectSnapshot& o) {
             // A list member of the wrong kind, here an object and a string, reads as an empty
             // list and does not throw.
             EXPECT_TRUE(o.properties.empty());
             EXPECT_TRUE(o.referencedObjectIds.empty());
         }},
        {R"({"objectId": null, "typeId": 7, "properties": [{"id": "n", "value": 5}, {"value": true},
             {"id": "z", "value": null}, null, {"id": "r", "value": 0.5}]})",
         [](const ObjectSnapshot& o) {
             EXPECT_EQ(o.objectId, "");
             EXPECT_EQ(o.typeId, "7");
             // One record per array element, nulls included, so positions in the list are kept;
             // scalars turn into text.
             const std::vector<PropertySnapshot> expected = {
                 {"n", "5"}, {"", "true"}, {"z", ""}, {"", ""}, {"r", "0.5"}};
             EXPECT_EQ(o.properties, expected);
         }},
        {R"({"referencedObjectIds": ["a", null, 3]})",
         [](const ObjectSnapshot& o) {
             const std::vector<std::string> expected = {"a", "", "3"};
             EXPECT_EQ(o.referencedObjectIds, expected);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        c.check(ObjectFromJson(JsonOf(c.json)));
    }
}

// An absent member keeps the default, whereas null turns expanded and visibleInEditor off. Type
// texts are matched by case, so "Folder" is unknown and leaves the default type.
TEST(SnapshotJsonTest, HierarchyEntryReadsDefaultsNullsAndTypeTexts)
{
    struct Case
    {
        const char* json;
        std::function<void(HierarchyEntry&)> expected;  // applied to a default entry
    };
    const Case cases[] = {
        {"{}", [](HierarchyEntry&) {}},
        {R"({"expanded": null, "visibleInEditor": null, "lockedInEditor": null})",
         [](HierarchyEntry& e) { e.expanded = e.visibleInEditor = false; }},
        {R"({"type": "Folder"})", [](HierarchyEntry&) {}},
        {R"({"type": "folder", "sortIndex": -4})",
         [](HierarchyEntry& e) {
             e.type = HierarchyEntryType::Folder;
             e.sortIndex = -4;
         }},
        {R"({"type": "group", "lockedInEditor": 1, "expanded": 0})",
         [](HierarchyEntry& e) {
             e.type = HierarchyEntryType::Group;
             e.lockedInEditor = true;
             e.expanded = false;
         }},
        {R"({"type": null, "id": "hier_3", "parentId": "hier_1", "actorObjectId": "obj_2", "name": "x"})",
         [](HierarchyEntry& e) {
             e.id = "hier_3";
             e.parentId = "hier_1";
             e.actorObjectId = "obj_2";
             e.name = "x";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        HierarchyEntry expected;
        c.expected(expected);
        EXPECT_EQ(HierarchyEntryFromJson(JsonOf(c.json)), expected);
    }
}

// The trip goes through text, so escaping and number formatting are tested too, not just the JSON
// values in memory.
TEST(SnapshotJsonTest, RecordsSurviveTheirJsonForms)
{
    const ObjectSnapshot object = SampleObject();
    EXPECT_EQ(ObjectFromJson(JsonOf(JsonFileText(ObjectToJson(object)))), object);

    for (HierarchyEntryType type :
         {HierarchyEntryType::Actor, HierarchyEntryType::Folder, HierarchyEntryType::Group})
    {
        HierarchyEntry entry{"hier_2", type, "Walls", "hier_1", "obj_3", 7, false, false, true};
        EXPECT_EQ(HierarchyEntryFromJson(JsonOf(JsonFileText(HierarchyEntryToJson(entry)))), entry);
    }
}

TEST(SnapshotJsonTest, WriterKeepsEmptyListsAndWritesUnknownKindsAsActor)
{
    // Const, so reading a member that was not written gives null, where a non-const value would
    // add it.
    const Json::Value object = ObjectToJson(ObjectSnapshot());
    EXPECT_TRUE(object["properties"].isArray());
    EXPECT_TRUE(object["referencedObjectIds"].isArray());
    EXPECT_EQ(object["properties"].size(), 0u);

    HierarchyEntry entry;
    entry.type = static_cast<HierarchyEntryType>(5);
    EXPECT_EQ(HierarchyEntryToJson(entry)["type"].asString(), "actor");
    EXPECT_TRUE(ObjectToJson(SampleObject())["transform"]["layer"].isInt());
    EXPECT_TRUE(ObjectToJson(SampleObject())["transform"]["z"].isDouble());
}

// Unlike null or an absent member, these have no reading: 1e300 is beyond a float, 3000000000 is
// beyond the 32-bit int limit of 2147483647, and the text "3" is not taken as a number.
TEST(SnapshotJsonTest, MembersOfTheWrongKindThrowForTheLoaderToCatch)
{
    const char* documents[] = {
        R"({"properties": [{"value": {}}]})",
        R"({"objectId": [1]})",
        R"({"transform": 5})",
        R"({"transform": {"layer": "3"}})",
        R"({"transform": {"z": 1e300}})",
        R"({"transform": {"layer": 3000000000}})",
        R"({"properties": [7]})",
        R"({"transform": {"size": []}})",
    };
    for (const char* document : documents)
    {
        SCOPED_TRACE(document);
        EXPECT_THROW((void)ObjectFromJson(JsonOf(document)), Json::LogicError);
    }
    EXPECT_THROW((void)HierarchyEntryFromJson(JsonOf(R"({"expanded": "yes"})")), Json::LogicError);
    EXPECT_THROW((void)HierarchyEntryFromJson(JsonOf("[1]")), Json::LogicError);
}

// Members come out sorted by name, though b was set first. 0.1f is widened to double before
// writing, so the digits are those of the float and read back to the same float.
TEST(SnapshotJsonTest, FileTextIsIndentedByTwoSpacesWithOneFinalNewline)
{
    Json::Value document(Json::objectValue);
    document["b"] = 0.1f;
    document["a"] = Json::Value(Json::arrayValue);
    document["a"].append(1);
    EXPECT_EQ(JsonFileText(document), "{\n  \"a\" : \n  [\n    1\n  ],\n  \"b\" : 0.10000000149011612\n}\n");
}

TEST(SnapshotJsonTest, ParseAcceptsCommentsAndTrailingTextAndRefusesTheRest)
{
    Json::Value out;
    EXPECT_TRUE(ParseJsonText("// saved by hand\n{\"a\": 1, /* two */ \"b\": [2,],} tail", out));
    EXPECT_EQ(out["a"].asInt(), 1);
    // The trailing comma adds no second, null element.
    EXPECT_EQ(out["b"].size(), 1u);

    // The 5000 open brackets must give false as well, not exhaust the stack or let an exception
    // out.
    const std::string refused[] = {"", "{", "{\"a\": }", "\x01\x02\xff", "nul", std::string(5000, '[')};
    for (const std::string& text : refused)
    {
        SCOPED_TRACE(text.substr(0, 16));
        Json::Value ignored;
        EXPECT_FALSE(ParseJsonText(text, ignored));
    }
}

// Saves replace a file only with a complete new one: each way of failing reports false and leaves
// the old bytes and no temporary file behind.
class WriteJsonFileTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"WriteJsonFileTest"};
    const fs::path target = "Out/level.level";
    // Has to be the name WriteJsonFile itself uses; otherwise the tests that put an obstacle there
    // would block nothing.
    const fs::path temporary = "Out/level.level.tmp";
    const std::string oldBytes = "old level\n";

    Json::Value Document() const
    {
        Json::Value document(Json::objectValue);
        document["format"] = "kesver_level";
        return document;
    }
};

TEST_F(WriteJsonFileTest, ReplacesTheFileWithTheWholeDocument)
{
    WriteBytes(target, oldBytes);
    ASSERT_TRUE(WriteJsonFile(target.string(), Document()));
    EXPECT_EQ(ReadWholeFile(target), "{\n  \"format\" : \"kesver_level\"\n}\n");
    EXPECT_FALSE(fs::exists(temporary));
}

// A folder under the temporary's name cannot be opened for writing, so the save has to give up
// before it touches the target.
TEST_F(WriteJsonFileTest, TemporaryThatCannotBeCreatedKeepsTheOldFile)
{
    WriteBytes(target, oldBytes);
    fs::create_directories(temporary);
    EXPECT_FALSE(WriteJsonFile(target.string(), Document()));
    EXPECT_EQ(ReadWholeFile(target), oldBytes);
}

// Writes through the link end in /dev/full, where opening works and writing fails for lack of
// space, so with buffered output the error can appear as late as the final flush.
TEST_F(WriteJsonFileTest, FullDiskKeepsTheOldFile)
{
    WriteBytes(target, oldBytes);
    std::error_code error;
    fs::create_symlink("/dev/full", temporary, error);
    // A link can be made to a target that does not exist, so both are tested.
    if (error || !fs::exists("/dev/full"))
    {
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    }
    EXPECT_FALSE(WriteJsonFile(target.string(), Document()));
    EXPECT_EQ(ReadWholeFile(target), oldBytes);
    // Asks about the link itself, not about what it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
}

// The target is a folder with content, which a file cannot replace, so the failure comes at the
// last step, when the temporary has already been written.
TEST_F(WriteJsonFileTest, RenameThatFailsReportsFailureAndCleansUp)
{
    fs::create_directories(target / "inside");
    EXPECT_FALSE(WriteJsonFile(target.string(), Document()));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(temporary));
}

// The writer must not create a missing parent folder on its own.
TEST_F(WriteJsonFileTest, MissingFolderReportsFailure)
{
    EXPECT_FALSE(WriteJsonFile("Nowhere/level.level", Document()));
    EXPECT_FALSE(fs::exists("Nowhere"));
}
}
