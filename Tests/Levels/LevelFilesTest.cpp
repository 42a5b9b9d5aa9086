/*
 * Tests saving, loading and listing levels against real files in a scratch folder. A level can be
 * read from a JSON document or from tab-separated text. Most tests write the bytes by hand, load
 * them over a snapshot already filled by Sentinel, and compare the whole result. That tells three
 * outcomes apart: the level was read, the output was emptied because nothing was recognised, or it
 * was left alone because the load broke off. Names become file stems through SanitizeFileId, so an
 * id and its file name may differ.
 */
#include "States/LevelEditor/Level/LevelFiles.h"

#include "Levels/LevelTestSupport.h"
#include "States/LevelEditor/Level/SnapshotSignature.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Ids = std::vector<std::string>;

// A snapshot no load produces, to show a failed load left the output alone.
LevelSnapshot Sentinel()
{
    LevelSnapshot sentinel;
    sentinel.selectedHierarchyEntryId = "untouched";
    sentinel.nextEditorObjectId = 42;
    sentinel.objects.push_back({});
    return sentinel;
}

// Each test in an empty working folder: the files live in "Data/Levels" below it, as in the game.
class LevelFilesTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"LevelFilesTest"};

    // The stem is used as it stands, so callers must give the one the loader will derive:
    // "golden_level" for the level "Golden Level".
    static void WriteLevel(const std::string& stem, const std::string& bytes)
    {
        WriteBytes(fs::path(LevelsFolder) / (stem + ".level"), bytes);
    }
};

TEST(SanitizeFileIdTest, KeepsLowerCaseLettersDigitsAndUnderscores)
{
    // Spaces and hyphens become underscores, other signs and non-ASCII bytes are dropped, and
    // underscores are trimmed at the end only. Three spaces thus end up as nothing and fall back
    // to "prefab". Different names can share a stem, as "!!!" and "" do. The literal before "ber"
    // is split because 'b' and 'e' are hex digits and would be read as part of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"My Level-2!", "my_level_2"},
        {"__a__", "__a"},
        {"   ", "prefab"},
        {"!!!", "prefab"},
        {"\xc3\x9c"
         "ber",
         "ber"},
        {"", "prefab"},
        {"a/b\\c.d", "abcd"},
        {"a  b", "a__b"},
        {"UnderWater", "underwater"},
    };
    for (const auto& [name, stem] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(SanitizeFileId(name), stem);
    }
}

TEST(SanitizeFileIdTest, LevelPathsUseTheSanitisedStem)
{
    EXPECT_EQ(GetLevelFilePath("Boss Room"), "Data/Levels/boss_room.level");
    EXPECT_EQ(GetLevelFilePath("!!!", "Elsewhere"), "Elsewhere/prefab.level");
}

// The committed golden level in both forms: the JSON document and the older text form describe the
// same level, and saving what was read gives the document back byte for byte.
TEST_F(LevelFilesTest, GoldenLevelReadsAlikeInBothFormsAndSavesByteForByte)
{
    const std::string golden = ReadWholeFile(LevelFixture("golden_level.level"));
    ASSERT_FALSE(golden.empty());
    WriteLevel("golden_level", golden);
    WriteLevel("golden_text", ReadWholeFile(LevelFixture("golden_text.level")));

    LevelSnapshot fromJson;
    LevelSnapshot fromText;
    ASSERT_TRUE(LoadLevelSnapshot("Golden Level", fromJson));
    ASSERT_TRUE(LoadLevelSnapshot("golden_text", fromText));
    ASSERT_EQ(fromJson.objects.size(), 3u);
    EXPECT_EQ(fromJson.objects[1].referencedObjectIds, Ids{"obj_3"});
    EXPECT_TRUE(fromText.objects[1].referencedObjectIds.empty()) << "the text form carries no references";
    // A copy is stripped for the comparison, because fromJson must stay whole for the save below.
    LevelSnapshot withoutReferences = fromJson;
    withoutReferences.objects[1].referencedObjectIds.clear();
    EXPECT_EQ(withoutReferences, fromText);
    // The two differ in their references and still match, so the signature does not cover
    // references.
    EXPECT_EQ(BuildSnapshotSignature(fromJson), BuildSnapshotSignature(fromText));
    EXPECT_EQ(fromJson.objects[2].transform.layer, -2);
    EXPECT_EQ(fromJson.hierarchyEntries[3].type, HierarchyEntryType::Group);
    EXPECT_EQ(fromJson.selectedObjectIds, (Ids{"obj_2", "obj_3"}));

    // With the old file gone, the bytes compared below can only come from the save.
    fs::remove(GetLevelFilePath("Golden Level"));
    ASSERT_TRUE(SaveLevelSnapshot("Golden Level", fromJson));
    EXPECT_EQ(ReadWholeFile(GetLevelFilePath("Golden Level")), golden);
}

TEST_F(LevelFilesTest, SaveWritesTheIdInsideAndCreatesTheFolder)
{
    LevelSnapshot level;
    // The default counter is 1, so 0 shows that the document keeps the value it is given. The text
    // form raises such counters to 1.
    level.nextEditorObjectId = 0;
    level.objects.push_back({"obj_1", "Sprite", "Sprite_1", {}, {{"Path", "a.png"}}, {}});
    ASSERT_TRUE(SaveLevelSnapshot("Boss Room", level));
    // The file name uses the sanitised stem, while the document keeps the name as it was passed.
    const Json::Value document = JsonOf(ReadWholeFile("Data/Levels/boss_room.level"));
    EXPECT_EQ(document["levelId"].asString(), "Boss Room");
    EXPECT_EQ(document["format"].asString(), "kesver_level");
    EXPECT_EQ(document["version"].asInt(), 1);

    // Starting from a filled snapshot shows that loading replaces the old content instead of
    // adding to it.
    LevelSnapshot loaded = Sentinel();
    ASSERT_TRUE(LoadLevelSnapshot("Boss Room", loaded));
    EXPECT_EQ(loaded, level) << "a counter of 0 in a document stays 0";
}

TEST_F(LevelFilesTest, FolderCanBePointedElsewhere)
{
    LevelSnapshot level;
    level.selectedObjectIds = {"obj_1"};
    ASSERT_TRUE(SaveLevelSnapshot("Arena", level, "Other/Levels"));
    EXPECT_TRUE(fs::exists("Other/Levels/arena.level"));
    // Saving elsewhere must not create the default folder on the side.
    EXPECT_FALSE(fs::exists(LevelsFolder));
    LevelSnapshot loaded;
    ASSERT_TRUE(LoadLevelSnapshot("Arena", loaded, "Other/Levels"));
    EXPECT_EQ(loaded, level);
    // The list gives the file's stem, so "Arena" comes back as "arena".
    EXPECT_EQ(ListLevelIds("Other/Levels"), Ids{"arena"});
}

TEST_F(LevelFilesTest, DocumentsReadWithDefaultsAndOnlyWithTheirFormat)
{
    struct Case
    {
        const char* document;
        bool loaded;
        std::function<void(LevelSnapshot&)> expected;  // applied to a default snapshot
    };
    // Only the format is required, and its case matters. A missing or null meta, or a list of the
    // wrong kind, leaves the defaults, and a null element becomes a default item. Comments and a
    // trailing comma are accepted. The cases that fail expect an unchanged default snapshot, which
    // means that the output was emptied.
    const Case cases[] = {
        {R"({"format": "kesver_level"})", true, [](LevelSnapshot&) {}},
        {R"({"format": "kesver_level", "meta": null})", true, [](LevelSnapshot&) {}},
        {R"({"format": "kesver_level", "meta": {"nextEditorObjectId": 0, "nextHierarchyEntryId": -3}})", true,
         [](LevelSnapshot& l) {
             l.nextEditorObjectId = 0;
             l.nextHierarchyEntryId = -3;
         }},
        {R"({"format": "kesver_level", "meta": {"selectedHierarchyEntryId": "hier_4"}})", true,
         [](LevelSnapshot& l) { l.selectedHierarchyEntryId = "hier_4"; }},
        {R"({"format": "kesver_level", "objects": {}, "hierarchyEntries": 3, "selectedObjectIds": "obj_1"})",
         true, [](LevelSnapshot&) {}},
        {R"({"format": "kesver_level", "objects": [null], "selectedObjectIds": ["a", null]})", true,
         [](LevelSnapshot& l) {
             l.objects.push_back({});
             l.selectedObjectIds = {"a", ""};
         }},
        {R"(// hand edited
            {"format": "kesver_level", "hierarchyEntries": [{"id": "h", "type": "folder"},]})",
         true,
         [](LevelSnapshot& l) {
             // Only the id and type are in the document; the sort index of 0 and the three flags
             // are what missing members give.
             l.hierarchyEntries.push_back(
                 {"h", HierarchyEntryType::Folder, "", "", "", 0, true, true, false});
         }},
        {R"({"format": "Kesver_level", "objects": [{}]})", false, [](LevelSnapshot&) {}},
        {R"({"objects": [{}]})", false, [](LevelSnapshot&) {}},
        {R"({"format": "vesker_prefab_data", "objects": [{}]})", false, [](LevelSnapshot&) {}},
        {R"(["kesver_level"])", false, [](LevelSnapshot&) {}},
        {"", false, [](LevelSnapshot&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        WriteLevel("level", c.document);
        LevelSnapshot expected;
        c.expected(expected);
        LevelSnapshot out = Sentinel();
        EXPECT_EQ(LoadLevelSnapshot("level", out), c.loaded);
        EXPECT_EQ(out, expected) << "read, or emptied when nothing was recognised";
    }
}

TEST_F(LevelFilesTest, TextFormReadsEachRecordKind)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool loaded;
        std::function<void(LevelSnapshot&)> expected;  // applied to a default snapshot
    };
    // The records below write six numbers, 1 2 3 0 32 32, for the seven held here, so one of the
    // zeros comes from the default.
    const TransformSnapshot placed{{1, 2}, 3, 0, 0, {32, 32}};
    // One recognised record is enough for a load to succeed. META needs all its fields, though the
    // last may be empty, and one junk counter leaves both at 1. Properties find their object by id
    // wherever they stand in the file, and the later of two objects with the same id gets them. A
    // backslash before a tab keeps the tab inside the field, and the backslash stays in the value.
    const Case cases[] = {
        {"level marker alone", "LEVEL\n", true, [](LevelSnapshot&) {}},
        {"meta counters raised to 1", "META\t0\t-5\thier_1\n", true,
         [](LevelSnapshot& l) { l.selectedHierarchyEntryId = "hier_1"; }},
        {"meta counters", "META\t7\t9\t\n", true,
         [](LevelSnapshot& l) {
             l.nextEditorObjectId = 7;
             l.nextHierarchyEntryId = 9;
         }},
        {"meta with junk counters still selects", "META\t7\tx\thier_2\n", true,
         [](LevelSnapshot& l) { l.selectedHierarchyEntryId = "hier_2"; }},
        {"meta too short", "META\t7\t9\n", false, [](LevelSnapshot&) {}},
        {"property before its object", "PROPERTY\to\tSpeed\t3\nOBJECT\to\tT\tn\t1\t2\t3\t0\t32\t32\n", true,
         [&](LevelSnapshot& l) {
             l.objects.push_back({"o", "T", "n", placed, {}, {}});
         }},
        {"properties follow the later object of an id",
         "OBJECT\to\tA\tn\t0\t0\t0\t0\t32\t32\nOBJECT\to\tT\tn\t1\t2\t3\t0\t32\t32\nPROPERTY\to\tSpeed\t3\n",
         true,
         [&](LevelSnapshot& l) {
             l.objects.push_back({"o", "A", "n", {{0, 0}, 0, 0, 0, {32, 32}}, {}, {}});
             l.objects.push_back({"o", "T", "n", placed, {{"Speed", "3"}}, {}});
         }},
        {"number not filling its field", "OBJECT\to\tT\tn\t3abc\t2\t3\t0\t32\t32\n", false,
         [](LevelSnapshot&) {}},
        {"escaped tab stays in the field",
         "OBJECT\to\tT\tn\\\tm\t1\t2\t3\t0\t32\t32\nPROPERTY\to\tText\ta\\tb\\\n", true,
         [&](LevelSnapshot& l) {
             l.objects.push_back({"o", "T", "n\\\tm", placed, {{"Text", "a\\tb\\"}}, {}});
         }},
        {"carriage returns of Windows line breaks",
         "LEVEL\r\nSELECTED\tobj_1\r\n\r\nHIERARCHY\th\tfolder\tF\t\t\t2\t1\t0\t1\r\n", true,
         [](LevelSnapshot& l) {
             l.selectedObjectIds = {"obj_1"};
             l.hierarchyEntries.push_back(
                 {"h", HierarchyEntryType::Folder, "F", "", "", 2, true, false, true});
         }},
        {"hierarchy with a bad sort index", "HIERARCHY\th\tfolder\tF\t\t\tx\t1\t0\n", false,
         [](LevelSnapshot&) {}},
        {"unknown kinds and short lines", "LEVELS\nSELECTED\nPROPERTY\to\tx\nrandom text\n", false,
         [](LevelSnapshot&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so nothing carries over from the one before.
        WriteLevel("text", c.text);
        LevelSnapshot expected;
        c.expected(expected);
        LevelSnapshot out = Sentinel();
        EXPECT_EQ(LoadLevelSnapshot("text", out), c.loaded);
        EXPECT_EQ(out, expected);
    }
}

TEST_F(LevelFilesTest, UnreadableFilesAndUnconvertibleMembersLeaveTheOutputAlone)
{
    // Here the format may be right, but a member cannot be converted: text in place of a counter,
    // an array in place of meta, 1e300 for a float or 1e12 for an int. One such member fails the
    // whole load, and no half-read level reaches the output.
    const std::string documents[] = {
        R"({"format": "kesver_level", "meta": {"nextEditorObjectId": "7"}})",
        R"({"format": "kesver_level", "meta": [1]})",
        R"({"format": {"a": 1}})",
        R"({"format": "kesver_level", "objects": [{"transform": {"position": {"x": 1e300}}}]})",
        R"({"format": "kesver_level", "objects": [{"transform": {"layer": 1e12}}]})",
        R"({"format": "kesver_level", "hierarchyEntries": [{"sortIndex": {}}]})",
        R"({"format": "kesver_level", "selectedObjectIds": [[]]})",
        R"({"format": "kesver_level", "objects": ["obj_1"]})",
    };
    for (const std::string& document : documents)
    {
        SCOPED_TRACE(document);
        WriteLevel("bad", document);
        LevelSnapshot out = Sentinel();
        EXPECT_FALSE(LoadLevelSnapshot("bad", out));
        EXPECT_EQ(out, Sentinel());
    }

    LevelSnapshot out = Sentinel();
    EXPECT_FALSE(LoadLevelSnapshot("missing", out));
    // A folder with a level's name exists but cannot be read as a file, so it counts as a failed
    // load.
    fs::create_directories("Data/Levels/folder.level");
    EXPECT_FALSE(LoadLevelSnapshot("folder", out));
    // One check after both loads shows that neither of them touched the output.
    EXPECT_EQ(out, Sentinel());
}

TEST_F(LevelFilesTest, SaveThatCannotReplaceTheFileKeepsTheOldOne)
{
    const std::string oldBytes = ReadWholeFile(LevelFixture("golden_level.level"));
    WriteLevel("arena", oldBytes);
    LevelSnapshot level;
    level.objects.push_back({});

    // Saving goes through a ".tmp" file beside the target. A folder in its place makes that first
    // step fail, so the old level is never reached.
    fs::create_directories("Data/Levels/arena.level.tmp");
    EXPECT_FALSE(SaveLevelSnapshot("Arena", level));
    EXPECT_EQ(ReadWholeFile("Data/Levels/arena.level"), oldBytes);

    // The folder has content, so a file cannot be renamed onto it. The temporary file must be gone
    // afterwards.
    fs::create_directories("Data/Levels/hall.level/inside");
    EXPECT_FALSE(SaveLevelSnapshot("Hall", level)) << "the rename onto a folder fails";
    EXPECT_FALSE(fs::exists("Data/Levels/hall.level.tmp"));

    // The parent of the target folder is a plain file, so the folder cannot be created.
    WriteBytes("Blocked", "a file where the folder should be");
    EXPECT_FALSE(SaveLevelSnapshot("Arena", level, "Blocked/Levels"));
}

TEST_F(LevelFilesTest, ListsOnlyLevelsThatLoadByTheirListedId)
{
    // "My Level.level" is left out because loading "My Level" would look for "my_level.level".
    // Subfolders and other endings are not listed either.
    const char* files[] = {"arena.level",     "boss_room.level", "Arena.LEVEL",           "My Level.level",
                           "old/arena.level", "notes.txt",       "under_water.level.bak", "z9.level"};
    for (const char* file : files)
    {
        WriteBytes(fs::path(LevelsFolder) / file, "LEVEL\n");
    }
    fs::create_directories("Data/Levels/dir.level");
    // A relative link target is resolved from the link's own folder, so this points to the
    // arena.level beside it.
    fs::create_symlink("arena.level", "Data/Levels/linked.level");
    fs::create_symlink("missing.level", "Data/Levels/dangling.level");

    // Links count if their target exists, so "linked" is listed while "dangling" and the folder
    // are not. The ids are expected in alphabetical order.
    const Ids ids = ListLevelIds();
    EXPECT_EQ(ids, (Ids{"arena", "boss_room", "linked", "z9"}));
    for (const std::string& id : ids)
    {
        LevelSnapshot level;
        EXPECT_TRUE(LoadLevelSnapshot(id, level)) << id;
    }
}

TEST_F(LevelFilesTest, ListingCreatesAMissingFolder)
{
    EXPECT_TRUE(ListLevelIds().empty());
    EXPECT_TRUE(fs::is_directory(LevelsFolder));
    // A plain file in the folder's place gives an empty list instead of an exception.
    WriteBytes("NotAFolder", "x");
    EXPECT_TRUE(ListLevelIds("NotAFolder").empty());
}
}
