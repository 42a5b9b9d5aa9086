/*
 * Exercises finding, saving and loading prefab files on a real disk, with relative paths inside a
 * scratch folder. ResolvePrefabFilePath merely picks between the ".json" file and its older twin,
 * ResolvePrefabFilePathMigrating also moves a lone old file to the new name, and LoadPrefabFile
 * shows the same move. What a file holds is judged apart from its extension, so a ".json" file may
 * contain a JSON document or the tab-separated text. Failed loads differ: some still fill the
 * output, others must leave it as it was.
 */
#include "States/LevelEditor/Level/PrefabFiles.h"

#include "Levels/LevelTestSupport.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
// A recognisable output to pass into a load. It has both a name and an object, so clearing it,
// filling it partly or appending to it all show up in a comparison.
PrefabData Sentinel()
{
    PrefabData sentinel;
    sentinel.name = "untouched";
    sentinel.objects.push_back({});
    return sentinel;
}

// The floats here are exact in binary, so a save and load can be compared with plain equality. The
// hierarchy entry refers to the object through "obj_1", and the two ids must stay in step.
PrefabData SamplePrefab()
{
    PrefabData prefab;
    prefab.name = "Brick Wall";
    prefab.usesLocalCoordinates = true;
    prefab.objects.push_back({"obj_1",
                              "Box Collider",
                              "Wall",
                              {{-32.0f, 0.5f}, 0.0f, 1, 0.0f, {64.0f, 256.0f}},
                              {{"Friction", "0.200000"}},
                              {}});
    prefab.hierarchyEntries.push_back(
        {"hier_1", HierarchyEntryType::Actor, "Wall", "", "obj_1", 0, true, true, false});
    return prefab;
}

// Each test in an empty working folder; the library lives in "Data/LevelEditorPrefabs" below it.
class PrefabFilesTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so no file carries over from one to
    // the next.
    ScratchFolder folder{"PrefabFilesTest"};

    static fs::path Current(const std::string& relativePath)
    {
        return GetPrefabFilePath(relativePath, PrefabExtension);
    }
    static fs::path Old(const std::string& relativePath)
    {
        return GetPrefabFilePath(relativePath, OldPrefabExtension);
    }
};

TEST_F(PrefabFilesTest, PathsKeepTheRelativePathAsGiven)
{
    // The extension is passed with its dot and appended unchanged. A third argument replaces the
    // default library folder.
    EXPECT_EQ(GetPrefabFilePath("walls/Brick Wall", ".json"),
              "Data/LevelEditorPrefabs/walls/Brick Wall.json");
    EXPECT_EQ(GetPrefabFilePath("a", ".vesker_prefab", "Lib"), "Lib/a.vesker_prefab");
}

// The committed old prefab, in the text form under the old extension: the first load moves it to
// ".json" and reads it, and from then on the ".json" file is the one read.
TEST_F(PrefabFilesTest, OldPrefabMovesToJsonOnFirstLoad)
{
    const std::string oldBytes = ReadWholeFile(LevelFixture("crate_stack.vesker_prefab"));
    // Without this stop, an unreadable fixture would make the later byte comparison match empty
    // against empty.
    ASSERT_FALSE(oldBytes.empty());
    WriteBytes(Old("props/crate_stack"), oldBytes);
    EXPECT_EQ(ResolvePrefabFilePath("props/crate_stack"), Old("props/crate_stack"));

    PrefabData prefab;
    ASSERT_TRUE(LoadPrefabFile("props/crate_stack", prefab));
    EXPECT_FALSE(fs::exists(Old("props/crate_stack")));
    EXPECT_EQ(ReadWholeFile(Current("props/crate_stack")), oldBytes) << "moved, not rewritten";
    EXPECT_EQ(ResolvePrefabFilePath("props/crate_stack"), Current("props/crate_stack"));

    EXPECT_EQ(prefab.name, "Crate Stack");
    EXPECT_TRUE(prefab.usesLocalCoordinates);
    ASSERT_EQ(prefab.objects.size(), 2u);
    EXPECT_EQ(prefab.objects[0].transform, (TransformSnapshot{{12.5f, -8.0f}, 0.0f, 0, 0.0f, {64.0f, 64.0f}}))
        << "numbers are read from the start of their field";
    EXPECT_EQ(prefab.objects[0].properties, (std::vector<PropertySnapshot>{{"Mass", "2.5"}}));
    EXPECT_EQ(prefab.objects[1].transform,
              (TransformSnapshot{{12.5f, 56.0f}, 0.0f, 1, 0.0f, {64.0f, 64.0f}}));
    ASSERT_EQ(prefab.hierarchyEntries.size(), 2u);
    EXPECT_EQ(prefab.hierarchyEntries[0].type, HierarchyEntryType::Group);
    EXPECT_EQ(prefab.hierarchyEntries[1].sortIndex, 1);

    // By now the ".json" file holds the text form, so this load has no old file to move and must
    // still recognise the content.
    PrefabData again;
    ASSERT_TRUE(LoadPrefabFile("props/crate_stack", again));
    EXPECT_EQ(again, prefab);

    // A stale old file that turns up again is never read over the ".json" one, and stays put.
    WriteBytes(Old("props/crate_stack"), "PREFAB\tStale\nOBJECT\to\tT\tn\t0\t0\t0\t0\t1\t1\n");
    ASSERT_TRUE(LoadPrefabFile("props/crate_stack", again));
    EXPECT_EQ(again.name, "Crate Stack");
    EXPECT_TRUE(fs::exists(Old("props/crate_stack")));
}

TEST_F(PrefabFilesTest, ResolutionPrefersJsonAndOnlyTheMigratingOneMoves)
{
    struct Case
    {
        const char* name;
        bool json;
        bool old;
        bool resolvesOld;  // ResolvePrefabFilePath gives the old path
    };
    const Case cases[] = {
        {"neither", false, false, false},
        {"json only", true, false, false},
        {"old only", false, true, true},
        {"both", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives each row its own file name, such as "case_jo" for both, so files from one row
        // cannot affect another.
        const std::string path = std::string("case_") + (c.json ? "j" : "") + (c.old ? "o" : "");
        if (c.json)
        {
            WriteBytes(Current(path), "json");
        }
        if (c.old)
        {
            WriteBytes(Old(path), "old");
        }
        // The plain lookup has to be checked first: the migrating call renames a lone old file,
        // after which "old only" would resolve to the ".json" path.
        EXPECT_EQ(ResolvePrefabFilePath(path), c.resolvesOld ? Old(path) : Current(path));
        EXPECT_EQ(fs::exists(Old(path)), c.old) << "resolving moves nothing";
        EXPECT_EQ(ResolvePrefabFilePathMigrating(path), Current(path));
        EXPECT_EQ(fs::exists(Current(path)), c.json || c.old);
        EXPECT_EQ(fs::exists(Old(path)), c.old && c.json);
        // The content shows which file survived. With both present the new one still says "json";
        // with only the old one, "old" now sits under the new name.
        EXPECT_EQ(ReadWholeFile(Current(path)), c.json ? "json" : (c.old ? "old" : ""));
    }
}

TEST_F(PrefabFilesTest, SavedPrefabLoadsBackAndAnOldTwinStaysUnread)
{
    const PrefabData prefab = SamplePrefab();
    // Writing the old twin also creates the "walls" folder. The save below needs it, because
    // SavePrefabFile makes no folder inside the library.
    WriteBytes(Old("walls/brick"), "PREFAB\tOld\nOBJECT\to\tT\tn\t0\t0\t0\t0\t1\t1\n");
    ASSERT_TRUE(SavePrefabFile("walls/brick", prefab));
    const Json::Value document = JsonOf(ReadWholeFile(Current("walls/brick")));
    EXPECT_EQ(document["format"].asString(), "vesker_prefab_data");
    EXPECT_EQ(document["version"].asInt(), 1);

    // Starting from a filled output shows that loading replaces the objects rather than adding to
    // them.
    PrefabData loaded = Sentinel();
    ASSERT_TRUE(LoadPrefabFile("walls/brick", loaded));
    EXPECT_EQ(loaded, prefab);
    EXPECT_TRUE(fs::exists(Old("walls/brick")));
}

TEST_F(PrefabFilesTest, SaveCreatesTheLibraryButNoFolderInsideIt)
{
    // The missing "walls" folder makes this save fail, yet the library folder itself has been
    // created by then.
    EXPECT_FALSE(SavePrefabFile("walls/brick", SamplePrefab()));
    EXPECT_TRUE(fs::is_directory(PrefabsFolder));
    EXPECT_FALSE(fs::exists("Data/LevelEditorPrefabs/walls"));
    EXPECT_TRUE(SavePrefabFile("brick", SamplePrefab()));
    EXPECT_TRUE(SavePrefabFile("brick", SamplePrefab(), "Elsewhere/Prefabs"));
    EXPECT_TRUE(fs::exists("Elsewhere/Prefabs/brick.json"));
}

TEST_F(PrefabFilesTest, SaveThatCannotReplaceTheFileKeepsTheOldOne)
{
    WriteBytes(Current("brick"), "old prefab");
    // A folder occupies the name of the save's temporary file, so the save fails before the real
    // file is touched.
    fs::create_directories(Current("brick").string() + ".tmp");
    EXPECT_FALSE(SavePrefabFile("brick", SamplePrefab()));
    EXPECT_EQ(ReadWholeFile(Current("brick")), "old prefab");

    // Here the target name itself belongs to a folder with something in it, which a file cannot
    // replace.
    fs::create_directories(Current("hall") / "inside");
    EXPECT_FALSE(SavePrefabFile("hall", SamplePrefab()));
}

TEST_F(PrefabFilesTest, DocumentsNeedTheirFormatAnObjectAndANameOrTakeThePath)
{
    struct Case
    {
        const char* text;
        bool loaded;
        const char* name;
        size_t objects;
    };
    // A load succeeds when at least one object was read, and a null element counts as one. A
    // missing, null or empty name falls back to the relative path. Failure may still change the
    // output: the "Empty" row hands back its name and no objects. In the text form the "META" line
    // is passed over, and an object line with "x" for a number is dropped.
    const Case cases[] = {
        {R"({"format": "vesker_prefab_data", "name": "Crates", "objects": [{}]})", true, "Crates", 1},
        {R"({"format": "vesker_prefab_data", "name": "", "objects": [{}, null]})", true, "lib/item", 2},
        {R"({"format": "vesker_prefab_data", "objects": [{}]})", true, "lib/item", 1},
        {R"({"format": "vesker_prefab_data", "name": null, "objects": [{}]})", true, "lib/item", 1},
        {R"({"format": "vesker_prefab_data", "name": "Empty", "objects": []})", false, "Empty", 0},
        {R"({"format": "vesker_prefab_data", "name": "Odd", "objects": {}})", false, "Odd", 0},
        {R"({"format": "kesver_level", "name": "Level", "objects": [{}]})", false, "lib/item", 0},
        {"PREFAB\tText\nMETA\t1\nOBJECT\to\tT\tn\t0\t0\t0\t0\t1\t1\n", true, "Text", 1},
        {"PREFAB\nOBJECT\to\tT\tn\tx\t0\t0\t0\t1\t1\n", false, "lib/item", 0},
        {"", false, "lib/item", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteBytes(Current("lib/item"), c.text);
        // Starts with one object, so an expected count of zero means the load cleared it.
        PrefabData out = Sentinel();
        EXPECT_EQ(LoadPrefabFile("lib/item", out), c.loaded);
        EXPECT_EQ(out.name, c.name);
        EXPECT_EQ(out.objects.size(), c.objects);
    }
}

TEST_F(PrefabFilesTest, UnreadableFilesAndUnconvertibleMembersLeaveTheOutputAlone)
{
    // Each document has a member of a type that cannot be converted, which rejects the whole load.
    // In the fourth, the object is fine and the bad flag comes later in the hierarchy, so results
    // may be handed over only after everything has been converted.
    const char* documents[] = {
        R"({"format": "vesker_prefab_data", "name": {}, "objects": [{}]})",
        R"({"format": "vesker_prefab_data", "usesLocalCoordinates": "yes", "objects": [{}]})",
        R"({"format": "vesker_prefab_data", "objects": [{"transform": []}]})",
        R"({"format": "vesker_prefab_data", "objects": [{}], "hierarchyEntries": [{"expanded": "no"}]})",
        R"({"format": ["vesker_prefab_data"]})",
    };
    for (const char* document : documents)
    {
        SCOPED_TRACE(document);
        WriteBytes(Current("bad"), document);
        PrefabData out = Sentinel();
        EXPECT_FALSE(LoadPrefabFile("bad", out));
        EXPECT_EQ(out, Sentinel());
    }
    PrefabData out = Sentinel();
    EXPECT_FALSE(LoadPrefabFile("missing", out));
    // A folder named "folder.json" passes an existence check but cannot be read as a file.
    fs::create_directories(Current("folder"));
    EXPECT_FALSE(LoadPrefabFile("folder", out));
    EXPECT_EQ(out, Sentinel());
}
}
