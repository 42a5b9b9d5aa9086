/*
 * Checks how the level-sprite, sound, music and shader lists are built from JSON files: what each
 * file form maps to, which defaults are written, and that broken files stay unchanged. A test
 * writes a file in a scratch folder or leaves it out, calls a getter, then looks at the map, the
 * list or the file. The getters fill state shared by the whole process, so a file has to be in
 * place before the getter that reads it.
 */
#include "Miscellaneous/Assets/AssetDatabases.h"

#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"
#include "Support/TextFiles.h"

#include "Miscellaneous/Assets/ShaderDatabase.h"
#include "Miscellaneous/Core/JsonFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char* LevelSpriteFile = "Assets/Sprites/Level/LevelSpriteData.json";
const char* SoundFile = "Assets/Sounds/SoundData.json";
const char* MusicFile = "Assets/Musics/MusicData.json";

// Copies a choice list into pairs that can be compared. The list carries no length: the walk stops
// at the first empty label, so a list without that closing entry would be read past its end.
std::vector<std::pair<std::string, int>> Entries(const PropertyChoice* list)
{
    std::vector<std::pair<std::string, int>> entries;
    for (; !list->label.empty(); ++list)
    {
        entries.emplace_back(list->label, list->value);
    }
    entries.emplace_back(list->label, list->value);  // the closing entry
    return entries;
}

// The folder is constructed before SetUp and destroyed after TearDown, so both resets run while it
// exists. The resets keep one test's lists and maps from reaching the next.
class AssetDatabasesTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"AssetDatabases"};

    void SetUp() override { ResetAssetDatabases(); }
    void TearDown() override { ResetAssetDatabases(); }
};

// A level-sprite file and the map it gives.
struct MapCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    const char* json;
    NamePathMap expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the JSON text in a
// failure message instead of the struct's raw bytes.
void PrintTo(const MapCase& c, std::ostream* out) { *out << c.json; }

class AssetDatabasesForms : public AssetDatabasesTest, public ::testing::WithParamInterface<MapCase>
{};
}

TEST_P(AssetDatabasesForms, FileGivesTheMap)
{
    // The file must exist before the getter runs. The getter's result is dropped, as only the map
    // it fills is compared.
    WriteText(LevelSpriteFile, GetParam().json);
    (void)GetLevelSpriteChoices();
    EXPECT_EQ(LevelSpriteMap(), GetParam().expected);
}

// In the object form a value is joined to the sprite folder, so Props/Crate.png becomes
// Assets/Sprites/Level/Props/Crate.png; in the array form the path is taken as written. Numbers
// and booleans turn into text and null adds nothing to the prefix, while a nested object or array
// drops just its own entry. With the name B twice, the later 2.png replaces 1.png.
INSTANTIATE_TEST_SUITE_P(
    Files, AssetDatabasesForms,
    ::testing::Values(MapCase{"ObjectPathsGetThePrefix",
                              R"({"Crate": "Props/Crate.png", "Sky": "Back/Sky.png"})",
                              {{"Crate", "Assets/Sprites/Level/Props/Crate.png"},
                               {"Sky", "Assets/Sprites/Level/Back/Sky.png"}}},
                      MapCase{"ArrayPathsStayAsTheyAre",
                              R"([{"name": "Crate", "path": "Props/Crate.png"}])",
                              {{"Crate", "Props/Crate.png"}}},
                      MapCase{"ArraySkipsNamelessAndLaterNameWins",
                              R"([{"name": "", "path": "a.png"}, {"path": "b.png"}, {"name": "A"},
                    {"name": "B", "path": "1.png"}, {"name": "B", "path": "2.png"}])",
                              {{"A", ""}, {"B", "2.png"}}},
                      MapCase{"NumbersBooleansAndNullBecomeText",
                              R"({"N": 12, "T": true, "Z": null})",
                              {{"N", "Assets/Sprites/Level/12"},
                               {"T", "Assets/Sprites/Level/true"},
                               {"Z", "Assets/Sprites/Level/"}}},
                      MapCase{"WrongTypesAreSkippedTheRestKept",
                              R"({"Crate": "Crate.png", "Bad": {"path": "x.png"}, "Worse": ["y.png"]})",
                              {{"Crate", "Assets/Sprites/Level/Crate.png"}}},
                      MapCase{
                          "ArrayWrongTypesAreSkipped",
                          R"([7, "Crate.png", {"name": "Box", "path": {}}, {"name": "Ok", "path": "o.png"}])",
                          {{"Ok", "o.png"}}},
                      MapCase{"OtherTopLevelValuesAddNothing", R"("Crate.png")", {}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// Names are ordered by byte value, so capitals come first: B, a and b get the values 0, 1 and 2
// whatever their order in the file.
TEST_F(AssetDatabasesTest, ChoiceListFollowsNameOrderAndEndsWithTheClosingEntry)
{
    WriteText(LevelSpriteFile, R"({"b": "b.png", "a": "a.png", "B": "c.png"})");
    const PropertyChoice* list = GetLevelSpriteChoices();
    EXPECT_EQ(Entries(list),
              (std::vector<std::pair<std::string, int>>{{"B", 0}, {"a", 1}, {"b", 2}, {"", -1}}));
    EXPECT_EQ(GetLevelSpriteChoices(), list);  // built once, handed out by pointer
}

TEST_F(AssetDatabasesTest, MissingLevelSpriteFileIsWrittenAsAnExampleThatThisRunsListNeverShows)
{
    // No file exists yet, so the list holds just its closing entry; the same call writes the
    // example file that is read back below.
    const PropertyChoice* list = GetLevelSpriteChoices();
    EXPECT_EQ(Entries(list), (std::vector<std::pair<std::string, int>>{{"", -1}}));
    const Json::Value example = LoadJsonFile(LevelSpriteFile);
    EXPECT_EQ(example["TextureNameExemple1"].asString(), "TextureNameExemple1.png");
    EXPECT_EQ(example["TextureNameExemple2"].asString(), "ExempleDirectory/TextureNameExemple2.png");

    // The next request reads the new file into the map, but the list stays as first built.
    EXPECT_EQ(GetLevelSpriteChoices(), list);
    EXPECT_EQ(LevelSpriteMap().at("TextureNameExemple1"), "Assets/Sprites/Level/TextureNameExemple1.png");
    EXPECT_EQ(Entries(GetLevelSpriteChoices()).size(), 1u);

    (void)GetShaderTextureChoices();
    EXPECT_TRUE(fs::exists("Assets/Shaders/Textures/ShaderTextureData.json"));
}

TEST_F(AssetDatabasesTest, EmptyOrMissingSoundAndMusicFilesGetTheirDefaultsWritten)
{
    // An object without members counts as having no entries, so the defaults go into the list, the
    // map and the file.
    WriteText(SoundFile, "{}");
    EXPECT_EQ(Entries(GetSoundChoices()),
              (std::vector<std::pair<std::string, int>>{
                  {"CharacterJump", 0}, {"CharacterRun", 1}, {"CharacterWalk", 2}, {"", -1}}));
    EXPECT_EQ(SoundMap().at("CharacterWalk"), "Assets/Sounds/Perso/CharacterWalk.wav");
    const Json::Value written = LoadJsonFile(SoundFile);
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(written["CharacterRun"].asString(), "Assets/Sounds/Perso/CharacterRun.wav");

    (void)GetMusicChoices();  // no file at all
    EXPECT_EQ(MusicMap(), (NamePathMap{{"AmbiantPianoSad", "Assets/Musics/AmbiantPianoSad.ogg"}}));
    EXPECT_EQ(LoadJsonFile(MusicFile)["AmbiantPianoSad"].asString(), "Assets/Musics/AmbiantPianoSad.ogg");
    // A finished write leaves no temporary file beside the target.
    EXPECT_FALSE(fs::exists(std::string(MusicFile) + ".tmp"));
}

TEST_F(AssetDatabasesTest, SoundFileWithItsOwnEntriesIsReadNotRewritten)
{
    // The comparison below is on the raw text, comment and spacing included, so a rewrite that
    // kept the values but changed the layout would fail too.
    const std::string text = "{\n  // the user's own comment\n  \"Hum\": \"Assets/Sounds/Hum.wav\"\n}\n";
    WriteText(SoundFile, text);
    (void)GetSoundChoices();
    EXPECT_EQ(SoundMap(), (NamePathMap{{"Hum", "Assets/Sounds/Hum.wav"}}));
    EXPECT_EQ(ReadWholeFile(SoundFile), text);
}

// A broken database file: the getter warns, uses what it can and leaves the file byte for byte.
struct BrokenFileCase
{
    const char* name;
    const char* path;
    const char* text;
    // The getter that reads this file, wrapped so that one test body serves the different
    // databases.
    std::function<void()> request;
};

void PrintTo(const BrokenFileCase& c, std::ostream* out) { *out << c.path << ": " << c.text; }

class AssetDatabasesBrokenFile : public AssetDatabasesTest,
                                 public ::testing::WithParamInterface<BrokenFileCase>
{};

TEST_P(AssetDatabasesBrokenFile, IsReportedAndLeftAsItIs)
{
    const BrokenFileCase& c = GetParam();
    WriteText(c.path, c.text);
    ::testing::internal::CaptureStdout();
    // The second request makes sure that a file still broken after the first one is not replaced
    // by defaults later on.
    c.request();
    c.request();
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadWholeFile(c.path), c.text);
    // The warning has to name the file. The captured text is added to the failure message because
    // capturing keeps it off the console.
    EXPECT_NE(console.find(c.path), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(std::string(c.path) + ".tmp"));
}

// The cases run from text that does not parse to valid JSON of the wrong shape, such as 42 in
// place of an object or a uniform whose type is 4. The sound file whose only member is unusable
// yields no entries, just as {} does, yet it must not be overwritten the way {} is.
INSTANTIATE_TEST_SUITE_P(
    Files, AssetDatabasesBrokenFile,
    ::testing::Values(
        BrokenFileCase{"LevelSpritesNotJson", LevelSpriteFile,
                       "{\"Crate\": ", [] { (void)GetLevelSpriteChoices(); }},
        BrokenFileCase{"ShaderTexturesNotJson", "Assets/Shaders/Textures/ShaderTextureData.json", "[{,]",
                       [] { (void)GetShaderTextureChoices(); }},
        BrokenFileCase{"SoundsNotJson", SoundFile, "{\"Hum\" \"a.wav\"}", [] { (void)GetSoundChoices(); }},
        BrokenFileCase{"SoundsAllOfTheWrongType", SoundFile, "{\"Hum\": {\"path\": \"a.wav\"}}",
                       [] { (void)GetSoundChoices(); }},
        BrokenFileCase{"MusicsNotAnObject", MusicFile, "42", [] { (void)GetMusicChoices(); }},
        BrokenFileCase{"ShadersNotJson", "Assets/Shaders/ShaderData.json",
                       "{\"Color\": {\"path\": ", [] { (void)GetShaderChoices(); }},
        BrokenFileCase{"ShaderUniformOfTheWrongType", "Assets/Shaders/ShaderData.json",
                       "{\"Color\": {\"path\": \"Assets/Shaders/Color.frag\", \"uniforms\": {\"Tint\": 4}}}",
                       [] { (void)GetShaderChoices(); }},
        BrokenFileCase{"ShaderMemberOfTheWrongType", "Assets/Shaders/ShaderData.json", "{\"Color\": 3}",
                       [] { (void)GetShaderChoices(); }}),
    [](const ::testing::TestParamInfo<BrokenFileCase>& info) { return std::string(info.param.name); });

TEST_F(AssetDatabasesTest, SoundFileWithSomeBadMembersKeepsTheGoodOnes)
{
    WriteText(SoundFile, R"({"Hum": "Assets/Sounds/Hum.wav", "Bad": [1]})");
    (void)GetSoundChoices();
    // One usable entry is enough to keep the defaults out: the map holds Hum alone, not Hum beside
    // the built-in sounds.
    EXPECT_EQ(SoundMap(), (NamePathMap{{"Hum", "Assets/Sounds/Hum.wav"}}));

    // Nothing usable at all: the game still gets the defaults, the user's file stays.
    ResetAssetDatabases();
    // The reset above makes the next request start from this new text instead of from what the
    // first request left.
    WriteText(SoundFile, R"({"Bad": [1]})");
    (void)GetSoundChoices();
    EXPECT_EQ(SoundMap().size(), 3u);
    EXPECT_EQ(ReadWholeFile(SoundFile), R"({"Bad": [1]})");
}
