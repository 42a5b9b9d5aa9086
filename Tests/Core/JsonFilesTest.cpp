/*
 * Checks loading, atomic saving and typed reading of JSON, with relative paths that resolve inside
 * a scratch working folder. The load tests write text by hand and look at the value, the standard
 * error message or the exception that comes back. The save tests compare bytes and list the
 * folder, which shows the new file and any stray temporary one alike. The failure fixture puts an
 * old document in place first, then blocks one step of the save and checks what is left. The typed
 * readers work on values in memory and must give the caller's fallback when a member does not fit.
 */
#include "Miscellaneous/Core/JsonFiles.h"

#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"
#include "Support/TextFiles.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::vector<std::string> FolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so the names are sorted to let tests compare
    // against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test in its own empty working folder.
class JsonFilesTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"JsonFilesTest"};
};

// A save that failed: the old target is still there, byte for byte, and no temporary file is left.
class JsonFilesSaveFailureTest : public JsonFilesTest
{
protected:
    void SetUp() override { WriteText(target, oldText); }

    void ExpectTargetKept() const
    {
        EXPECT_EQ(ReadWholeFile(target), oldText);
        // symlink_status looks at the path itself without following a link. A folder or a link
        // standing here is not a regular file and passes, so tests that put one there check it
        // themselves.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(temporary))) << "temporary file left behind";
    }

    Json::Value NewDocument() const
    {
        Json::Value root;
        root["volume"] = 20;
        return root;
    }

    const fs::path target = "Out/Data.json";
    const fs::path temporary = "Out/Data.json.tmp";
    // Differs from NewDocument in both value and spacing, so a rewritten target cannot be mistaken
    // for the old one.
    const std::string oldText = "{ \"volume\" : 80 }";
};
}

// Each file holds its own name under "from", so the value read tells which file was opened. The
// extension match is case-sensitive: "Caps.JSON" becomes "Caps.JSON.json" although a file with the
// shorter name exists.
TEST_F(JsonFilesTest, LoadAppendsTheExtensionUnlessItEndsTheExactPath)
{
    WriteText("data.json", "{ \"from\" : \"data.json\" }");
    WriteText("plain", "{ \"from\" : \"plain\" }");
    WriteText("Caps.JSON.json", "{ \"from\" : \"Caps.JSON.json\" }");
    WriteText("Caps.JSON", "{ \"from\" : \"Caps.JSON\" }");
    WriteText("Sub/commented.json",
              "// comments are allowed\n{ \"from\" : \"Sub/commented.json\" /* here too */ }");

    struct Case
    {
        const char* path;
        const char* readsFrom;
    };
    const Case cases[] = {
        {"data", "data.json"},
        {"data.json", "data.json"},
        {"Caps.JSON", "Caps.JSON.json"},
        {"Sub/commented", "Sub/commented.json"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadJsonFile(c.path)["from"].asString(), c.readsFrom);
    }
}

TEST_F(JsonFilesTest, MissingFileGivesNullAndNamesTheExtendedPath)
{
    // "plain" exists without the extension: only "plain.json" is looked for.
    WriteText("plain", "{}");
    struct Case
    {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"nowhere/absent", "Failed to open JSON file: nowhere/absent.json\n"},
        {"absent.json", "Failed to open JSON file: absent.json\n"},
        {"plain", "Failed to open JSON file: plain.json\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        const Json::Value root = LoadJsonFile(c.path);
        // The whole captured text is compared, newline included, so a second message or a
        // different path would fail.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(root.isNull());
    }
}

// An existing but empty file counts as malformed and throws, unlike a missing one, which gives
// null.
TEST_F(JsonFilesTest, MalformedFileThrowsTheParserMessages)
{
    const char* const texts[] = {"{ \"a\" : 1,", "", "[ 1 2 ]", "{ \"a\" : tru }"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        WriteText("bad.json", text);
        try
        {
            (void)LoadJsonFile("bad");
            ADD_FAILURE() << "no exception";
        }
        catch (const Json::RuntimeError& error)
        {
            EXPECT_NE(std::string(error.what()).find("Line 1"), std::string::npos) << error.what();
        }
    }
}

TEST_F(JsonFilesTest, SaveRoundTripsWithTwoSpaceIndentationInANewFolder)
{
    Json::Value root;
    root["volume"] = 80;
    root["name"] = "Hit";
    root["list"].append(1);
    root["list"].append(2.5);
    root["nested"]["on"] = true;

    const Json::Value returned = SaveJsonFileAtomic("Data/Deep/Folder", "Sounds", root);

    EXPECT_EQ(returned, root);
    // The list has one entry, so the temporary file is gone once the save returns.
    EXPECT_EQ(FolderNames("Data/Deep/Folder"), std::vector<std::string>{"Sounds.json"});
    EXPECT_EQ(LoadJsonFile("Data/Deep/Folder/Sounds"), root);
    // Members come out in key order, not in the order they were set: "volume" was assigned first
    // and is written last. No newline follows the closing brace.
    EXPECT_EQ(ReadWholeFile("Data/Deep/Folder/Sounds.json"), "{\n"
                                                             "  \"list\" : \n"
                                                             "  [\n"
                                                             "    1,\n"
                                                             "    2.5\n"
                                                             "  ],\n"
                                                             "  \"name\" : \"Hit\",\n"
                                                             "  \"nested\" : \n"
                                                             "  {\n"
                                                             "    \"on\" : true\n"
                                                             "  },\n"
                                                             "  \"volume\" : 80\n"
                                                             "}");
}

TEST_F(JsonFilesTest, NameWithOrWithoutExtensionSavesTheSameFile)
{
    Json::Value first;
    first["run"] = 1;
    Json::Value second;
    second["run"] = 2;

    SaveJsonFileAtomic("Assets", "SoundData", first);
    SaveJsonFileAtomic("Assets", "SoundData.json", second);

    EXPECT_EQ(FolderNames("Assets"), std::vector<std::string>{"SoundData.json"});
    EXPECT_EQ(LoadJsonFile("Assets/SoundData"), second);
}

TEST_F(JsonFilesTest, StrayTemporaryFromAnEarlierCrashIsTruncatedAndReused)
{
    // 4096 bytes are far more than the new document needs, so without truncation a tail of x would
    // follow the JSON.
    WriteText("Out/Data.json.tmp", std::string(4096, 'x'));
    Json::Value root;
    root["volume"] = 20;

    SaveJsonFileAtomic("Out", "Data", root);

    EXPECT_EQ(LoadJsonFile("Out/Data"), root);
    EXPECT_EQ(FolderNames("Out"), std::vector<std::string>{"Data.json"});
}

TEST_F(JsonFilesSaveFailureTest, FolderInPlaceOfTheTemporaryFile)
{
    fs::create_directories(temporary);
    try
    {
        SaveJsonFileAtomic("Out", "Data", NewDocument());
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        // filesystem_error also derives from runtime_error and would land in this handler; the
        // exact message tells the two apart.
        EXPECT_STREQ(error.what(), "Failed to create temporary JSON file for writing: Out/Data.json.tmp");
    }
    EXPECT_EQ(ReadWholeFile(target), oldText);
    EXPECT_TRUE(fs::is_directory(temporary)) << "what stood in the way is not the save's to remove";
}

TEST_F(JsonFilesSaveFailureTest, FolderInPlaceOfTheTarget)
{
    const fs::path blocked = "Out/Blocked.json";
    // The file inside keeps the blocking folder from being empty and shows afterwards that its
    // contents were not touched.
    WriteText(blocked / "inside.txt", "kept");

    EXPECT_THROW(SaveJsonFileAtomic("Out", "Blocked", NewDocument()), fs::filesystem_error);

    EXPECT_EQ(ReadWholeFile(blocked / "inside.txt"), "kept");
    // A leftover "Blocked.json.tmp" would appear here; ExpectTargetKept looks only for the
    // temporary file of Data.json. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(FolderNames("Out"), (std::vector<std::string>{"Blocked.json", "Data.json"}));
    ExpectTargetKept();
}

// No folder can be created beneath a regular file, so the save has nowhere to put its temporary
// file.
TEST_F(JsonFilesSaveFailureTest, FileInPlaceOfTheFolder)
{
    WriteText("NotAFolder", "kept");

    EXPECT_THROW(SaveJsonFileAtomic("NotAFolder/Sub", "Data", NewDocument()), fs::filesystem_error);

    EXPECT_EQ(ReadWholeFile("NotAFolder"), "kept");
    ExpectTargetKept();
}

// On Linux, writes to /dev/full fail as if no space were left. Linking the temporary path to it
// lets the open succeed and makes the failure come later.
TEST_F(JsonFilesSaveFailureTest, FullDiskWhileWritingOrClosing)
{
    if (!fs::exists("/dev/full"))
    {
        GTEST_SKIP() << "no /dev/full to stand in for a full disk";
    }
    // A small document fails only when closing flushes it; a large one already while writing.
    Json::Value large;
    // The digits alone take 88,890 bytes, well past the usual few kilobytes of a file stream's
    // buffer, so data reaches the device before the close.
    for (int i = 0; i < 20000; ++i)
    {
        large.append(i);
    }
    const Json::Value documents[] = {NewDocument(), large};
    for (const Json::Value& document : documents)
    {
        SCOPED_TRACE(document.size());
        // Made anew for each document, because the failed save before it must have removed the
        // link, and creating one over an existing path would throw.
        fs::create_symlink("/dev/full", temporary);

        try
        {
            SaveJsonFileAtomic("Out", "Data", document);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Failed to write temporary JSON file: Out/Data.json.tmp");
        }

        ExpectTargetKept();
        // The link itself has to be gone. ExpectTargetKept would not notice it, since a link is
        // not a regular file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        // Cleaning up must remove the link, not the device it points to.
        EXPECT_TRUE(fs::exists("/dev/full"));
    }
}

TEST_F(JsonFilesTest, TypedReadersFallBackOnMissingOrWrongType)
{
    const Json::Value root = ParseJson(R"({
        "int": 7, "negative": -3, "whole": 4.0, "fraction": 2.5, "big": 5000000000, "huge": 1e300,
        "flag": true, "text": "hi", "numberText": "12", "nothing": null, "list": [1], "object": {}
    })");

    struct IntCase
    {
        const char* key;
        int expected;
    };
    // A whole number written as 4.0 is accepted, but 2.5 is refused rather than cut to 2, and
    // 5000000000 is beyond a 32-bit int. Text such as "12" is not converted. The fallback -1 is no
    // member's value, so it cannot be confused with a real read.
    const IntCase ints[] = {
        {"int", 7},   {"negative", -3}, {"whole", 4},    {"fraction", -1},   {"big", -1},
        {"huge", -1}, {"flag", -1},     {"text", -1},    {"numberText", -1}, {"nothing", -1},
        {"list", -1}, {"object", -1},   {"missing", -1},
    };
    for (const IntCase& c : ints)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadInt(root, c.key, -1), c.expected);
    }

    struct FloatCase
    {
        const char* key;
        float expected;
    };
    // 5000000000 fits a float although it does not fit an int; 1e300 is above the float maximum of
    // about 3.4e38 and gives the fallback.
    const FloatCase floats[] = {
        {"int", 7.0f},  {"negative", -3.0f}, {"fraction", 2.5f}, {"big", 5.0e9f}, {"huge", 0.5f},
        {"flag", 0.5f}, {"text", 0.5f},      {"nothing", 0.5f},  {"list", 0.5f},  {"missing", 0.5f},
    };
    for (const FloatCase& c : floats)
    {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(ReadFloat(root, c.key, 0.5f), c.expected);
    }

    // Both fallbacks, so a wrong-type member cannot pass by happening to match one.
    for (bool fallback : {false, true})
    {
        SCOPED_TRACE(fallback);
        EXPECT_TRUE(ReadBool(root, "flag", fallback));
        for (const char* key : {"int", "text", "nothing", "object", "missing"})
        {
            SCOPED_TRACE(key);
            EXPECT_EQ(ReadBool(root, key, fallback), fallback);
        }
    }

    EXPECT_EQ(ReadString(root, "text", "none"), "hi");
    EXPECT_EQ(ReadString(root, "numberText", "none"), "12");
    for (const char* key : {"int", "flag", "nothing", "list", "missing"})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadString(root, key, "none"), "none");
    }
}

// JsonCpp treats a lookup by key in an array, a string or a number as an error, so the readers
// have to test for an object before they look.
TEST_F(JsonFilesTest, TypedReadersOnSomethingOtherThanAnObjectGiveTheFallback)
{
    const Json::Value notObjects[] = {Json::Value(), ParseJson("[ 1, 2 ]"), Json::Value("text"),
                                      Json::Value(3)};
    for (const Json::Value& value : notObjects)
    {
        SCOPED_TRACE(value.toStyledString());
        EXPECT_EQ(ReadInt(value, "a", -1), -1);
        EXPECT_FLOAT_EQ(ReadFloat(value, "a", 0.5f), 0.5f);
        // The fallback is true here so that a reader returning a plain false would fail.
        EXPECT_TRUE(ReadBool(value, "a", true));
        EXPECT_EQ(ReadString(value, "a", "none"), "none");
    }
}
