/*
 * Drives the settings overlay by calling its constructor and its mouse and key handlers directly,
 * with no window, then compares the public fields with the JSON written to disk. The constructor
 * reads the file, fills the gaps from the defaults and applies the volumes, so a test that needs
 * given contents writes them before it builds the object. Handlers change the fields first and
 * save at once, which lets a test read the file right after a call. Input is ignored while the
 * overlay is closed, so open is set by hand before any events are sent.
 */
#include "Miscellaneous/Settings/Settings.h"

#include "../Support/ScratchFolder.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Relative to the current folder. The overlay's temporary file and its kept copy of a bad file sit
// beside it, named by appending .tmp and .broken.
constexpr const char* SettingsPath = "Data/Settings/Settings.json";

// The folder is created first because an output stream does not create missing folders. Binary
// mode keeps the bytes exact for the later text comparisons, and the stream closes on return, so
// the text is on disk before a Settings object reads it.
void WriteSettings(const std::string& text)
{
    std::filesystem::create_directories("Data/Settings");
    std::ofstream file(SettingsPath, std::ios::binary);
    file << text;
}

// A missing file gives an empty string, not an error, so callers that care whether the file is
// there check that separately.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// x and y are the top left corner. Half the size inwards is well clear of the edges, so clicks
// sent here do not depend on how edges are counted.
Vec2 Centre(const SettingsButton& button)
{
    return {button.x + button.width / 2.0f, button.y + button.height / 2.0f};
}

// GoogleTest builds a new fixture for each test, so files do not carry over from one to the next.
// AudioVolumes is static and would carry over, hence the reset to full volume both before and
// after.
class SettingsTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"Settings"};

    void SetUp() override { AudioVolumes::Set(100.0f, 100.0f, 100.0f); }
    void TearDown() override { AudioVolumes::Set(100.0f, 100.0f, 100.0f); }
};

}

TEST_F(SettingsTest, MissingFileWritesEveryDefault)
{
    // Null game data is accepted: loading, merging and saving still work without a window or a
    // scene.
    Settings settings(nullptr);

    ASSERT_TRUE(std::filesystem::exists(SettingsPath));
    EXPECT_FALSE(std::filesystem::exists(std::string(SettingsPath) + ".tmp"));
    EXPECT_EQ(LoadJsonFile(SettingsPath), DefaultSettingsDocument());
    EXPECT_FLOAT_EQ(settings.masterSlider.value, 100.0f);
    EXPECT_EQ(settings.windowModeText, "Windowed");
    EXPECT_TRUE(settings.vsync);
    EXPECT_FALSE(settings.open);
    // -1 means that no slider has the focus; 0 is the master slider, 1 the music slider and 2 the
    // last one.
    EXPECT_EQ(settings.selectedSlider, -1);
}

// One file text and the state expected after loading it. loaded is false when the text as a whole
// is refused, in which case the defaults are written over it.
struct MergeCase
{
    const char* name;
    std::string text;
    bool loaded;
    float master;
    float music;
    float sfx;
    std::string mode;
    bool vsync;
    bool autoSave;
};

// The rows share one folder, so each row overwrites the file the row before left, and a refused
// text also replaces the earlier .broken copy.
TEST_F(SettingsTest, MergesFileWithDefaults)
{
    // The merge works member by member. In OutOfRangeClamped 150 becomes 100, -4 becomes 0 and
    // 50.5 passes unchanged. A value of the wrong type counts as absent, even the number 1 for a
    // flag, while a good neighbour such as musicVolume 20 is still taken. Any string is accepted
    // as a window mode, as "Odd" shows. Text that does not parse, or whose root is not an object,
    // loses everything to the defaults.
    const std::vector<MergeCase> cases = {
        {"OnlyMaster", R"({"audio":{"masterVolume":35}})", true, 35, 100, 100, "Windowed", true, false},
        {"WrongTypesCountAsMissing",
         R"({"audio":{"masterVolume":"loud","musicVolume":20},"display":{"windowMode":3,"vsync":"no"},)"
         R"("gameplay":{"levelEditorAutoSave":1}})",
         true, 100, 20, 100, "Windowed", true, false},
        {"SectionsOfWrongType", R"({"audio":[1,2],"display":7,"gameplay":"x"})", true, 100, 100, 100,
         "Windowed", true, false},
        {"OutOfRangeClamped", R"({"audio":{"masterVolume":150,"musicVolume":-4,"sfxVolume":50.5}})", true,
         100, 0, 50.5f, "Windowed", true, false},
        {"EveryField",
         R"({"audio":{"masterVolume":1,"musicVolume":2,"sfxVolume":3},"display":{"windowMode":"Odd","vsync":false},)"
         R"("gameplay":{"levelEditorAutoSave":true}})",
         true, 1, 2, 3, "Odd", false, true},
        {"Malformed", R"({"audio":{"masterVolume":35)", false, 100, 100, 100, "Windowed", true, false},
        {"NotAnObject", "[1,2,3]", false, 100, 100, 100, "Windowed", true, false},
        {"Empty", "", false, 100, 100, 100, "Windowed", true, false},
    };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteSettings(c.text);
        Settings settings(nullptr);
        EXPECT_FLOAT_EQ(settings.masterSlider.value, c.master);
        EXPECT_FLOAT_EQ(settings.musicSlider.value, c.music);
        EXPECT_FLOAT_EQ(settings.sfxSlider.value, c.sfx);
        EXPECT_EQ(settings.windowModeText, c.mode);
        EXPECT_EQ(settings.vsync, c.vsync);
        EXPECT_EQ(settings.levelEditorAutoSave, c.autoSave);
        EXPECT_EQ(settings.autoSaveButton.label,
                  c.autoSave ? "Level Editor Auto-save: ON" : "Level Editor Auto-save: OFF");
        if (c.loaded)
        {
            // A readable file is left alone until something changes.
            EXPECT_EQ(ReadText(SettingsPath), c.text);
        }
        else
        {
            EXPECT_EQ(LoadJsonFile(SettingsPath), DefaultSettingsDocument());
            // What the defaults replaced is kept, byte for byte.
            EXPECT_EQ(ReadText(std::string(SettingsPath) + ".broken"), c.text);
        }
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptOnceBeforeTheDefaultsReplaceIt)
{
    const std::string broken = std::string(SettingsPath) + ".broken";
    // The comma before the closing brace, together with the missing outer brace, makes the parse
    // fail, so none of the 35 is used.
    WriteSettings(R"({"audio":{"masterVolume":35,})");
    {
        // A copy from an earlier failure is planted here to show that the newest bad text replaces
        // it. The inner scope closes the stream before the overlay touches the same path.
        std::ofstream older(broken, std::ios::binary);
        older << "an older copy";
    }
    ::testing::internal::CaptureStderr();
    Settings settings(nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadText(broken), R"({"audio":{"masterVolume":35,})");
    EXPECT_EQ(LoadJsonFile(SettingsPath), DefaultSettingsDocument());
    // Counting newlines proves that exactly one message was printed.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(broken), std::string::npos) << said;

    // A copy that cannot be made leaves the file alone: nothing is lost.
    std::filesystem::remove(broken);
    // A folder that is not empty can neither be overwritten by a file nor removed by a plain
    // remove, so making the copy has to fail.
    std::filesystem::create_directories(broken + "/full");
    WriteSettings("{oops");
    ::testing::internal::CaptureStderr();
    Settings again(nullptr);
    const std::string refused = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(SettingsPath), "{oops");
    // The defaults are still used in memory, although the file keeps its unreadable text.
    EXPECT_FLOAT_EQ(again.masterSlider.value, 100.0f);
    EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
    EXPECT_NE(refused.find("cannot be kept"), std::string::npos) << refused;
}

// Saving changes the loaded document instead of building a new one, which is how members the
// overlay has no control for survive.
TEST_F(SettingsTest, UnknownMembersAreWrittenBackWithTheChange)
{
    WriteSettings(R"({"audio":{"masterVolume":35,"balance":-3},"mods":{"enabled":[1,2]},"display":"bad"})");
    Settings settings(nullptr);
    settings.open = true;
    settings.selectedSlider = 0;
    // Without shift a key press moves the focused slider by 1, so 35 becomes 36 and is saved at
    // once.
    settings.OnKeyPressed(sf::Keyboard::Right, false);

    const Json::Value saved = LoadJsonFile(SettingsPath);
    EXPECT_DOUBLE_EQ(saved["audio"]["masterVolume"].asDouble(), 36.0);
    EXPECT_EQ(saved["audio"]["balance"].asInt(), -3);
    EXPECT_EQ(saved["mods"]["enabled"].size(), 2u);
    // The section was the string "bad"; it has to become an object before the window mode can be
    // stored in it.
    EXPECT_EQ(saved["display"]["windowMode"].asString(), "Windowed");
    EXPECT_FALSE(saved["gameplay"]["levelEditorAutoSave"].asBool());
    // The file had no gameplay section, so both of its flags come from the defaults.
    EXPECT_FALSE(saved["gameplay"]["showFPS"].asBool());
}

// A save goes to the temporary file first and reaches the target after that has worked, so a
// failure at the first step leaves the old settings whole.
TEST_F(SettingsTest, FailedSaveKeepsTargetAndMemory)
{
    WriteSettings(R"({"audio":{"masterVolume":35}})");
    Settings settings(nullptr);
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directories(std::string(SettingsPath) + ".tmp");
    settings.open = true;
    settings.selectedSlider = 0;
    ::testing::internal::CaptureStderr();
    // Shift makes the step 5: 35 goes down to 30 in memory. The change stays in effect for the
    // session although it could not be stored.
    settings.OnKeyPressed(sf::Keyboard::Left, true);
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_FLOAT_EQ(settings.masterSlider.value, 30.0f);
    EXPECT_EQ(ReadText(SettingsPath), R"({"audio":{"masterVolume":35}})");
    // The log is silenced at start-up: one line on standard error names the file and the reason.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(std::string("Cannot write ") + SettingsPath + ": "), std::string::npos) << said;
    // The obstacle is still in place, so a direct call reports the failure through its result as
    // well.
    EXPECT_FALSE(settings.Save());
}

TEST_F(SettingsTest, ApplyClampsVolumesIntoAudioVolumes)
{
    WriteSettings(R"({"audio":{"masterVolume":150,"musicVolume":40,"sfxVolume":10}})");
    // Declared before the overlay, which is given its address, so it is destroyed after it.
    GameData data;
    Settings settings(&data);
    EXPECT_FLOAT_EQ(AudioVolumes::Master(), 100.0f);
    // 40 and 10 differ from the 100 that SetUp stored, so these two show that the constructor
    // itself passed the volumes on. The 150 in the file arrives as 100.
    EXPECT_FLOAT_EQ(AudioVolumes::Music(), 40.0f);
    EXPECT_FLOAT_EQ(AudioVolumes::Sfx(), 10.0f);
}

// These positions are fixed pixels. The end-to-end drag test presses at its own constants, a track
// starting at x 700 with its middle at y 425, so moving the sliders means changing both.
TEST_F(SettingsTest, LayoutOnTheFrame)
{
    Settings settings(nullptr);
    EXPECT_FLOAT_EQ(settings.masterSlider.x, 700.0f);
    EXPECT_FLOAT_EQ(settings.masterSlider.y, 365.0f);
    EXPECT_FLOAT_EQ(settings.sfxSlider.y, 465.0f);
    EXPECT_FLOAT_EQ(settings.windowModeButton.y, 570.0f);
    EXPECT_FLOAT_EQ(settings.autoSaveButton.y, 662.5f);
    EXPECT_FLOAT_EQ(settings.menuButton.y, 725.0f);
    EXPECT_FLOAT_EQ(settings.quitButton.x, 870.0f);
    EXPECT_FLOAT_EQ(settings.tabLeft, 530.0f);
    EXPECT_FLOAT_EQ(settings.tabTop, 275.0f);
}

TEST_F(SettingsTest, SliderHitTestsIncludeOnlyLeftAndTopEdges)
{
    Settings settings(nullptr);
    settings.open = true;
    // A reference to the overlay's own slider, so the positions in the table come from the real
    // layout.
    const SettingsSlider& music = settings.musicSlider;
    struct HitCase
    {
        const char* name;
        Vec2 point;
        bool hit;
        float value;
    };
    // The track is 300 wide, so 150 from the left is 50 and 297 is 99. The rows run in order on
    // one overlay: the two misses expect 50 because the Middle row left it there. The right and
    // bottom edges lie just outside, as x + width and y + height no longer hit.
    const std::vector<HitCase> cases = {
        {"LeftEdge", {music.x, music.y}, true, 0.0f},
        {"Middle", {music.x + 150.0f, music.y + 10.0f}, true, 50.0f},
        {"RightEdgeOutside", {music.x + music.width, music.y + 5.0f}, false, 50.0f},
        {"BottomEdgeOutside", {music.x + 30.0f, music.y + music.height}, false, 50.0f},
        {"NearRight", {music.x + 297.0f, music.y + 1.0f}, true, 99.0f},
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that a miss shows as -1 and not as the focus left by an earlier
        // hit.
        settings.selectedSlider = -1;
        settings.OnMouseButtonPressed(c.point);
        EXPECT_EQ(settings.selectedSlider, c.hit ? 1 : -1);
        EXPECT_NEAR(settings.musicSlider.value, c.value, 0.001f);
    }
    // The last row was a hit, so its value is the one on disk.
    EXPECT_NEAR(LoadJsonFile(SettingsPath)["audio"]["musicVolume"].asDouble(), 99.0, 0.001);
}

TEST_F(SettingsTest, DragWritesOncePerChangeAndContinuesOutsideTrack)
{
    Settings settings(nullptr);
    settings.open = true;
    const SettingsSlider& sfx = settings.sfxSlider;
    const float y = sfx.y + 10.0f;

    // Moving over the track with the button held starts the drag; no separate press is needed. 60
    // of 300 pixels gives 20.
    settings.OnMouseMoved({sfx.x + 60.0f, y}, true);
    EXPECT_TRUE(settings.sfxSlider.dragging);
    EXPECT_NEAR(settings.sfxSlider.value, 20.0f, 0.001f);

    // Same value: the file is not touched again.
    std::filesystem::remove(SettingsPath);
    // With the file deleted, any save would create it again, so its absence proves that none took
    // place.
    settings.OnMouseMoved({sfx.x + 60.0f, y}, true);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath));

    // Far below and right of the track: the drag goes on, clamped to the end.
    settings.OnMouseMoved({sfx.x + 900.0f, y + 300.0f}, true);
    // 900 pixels along a track of 300 would be 300 percent; the value stops at 100.
    EXPECT_FLOAT_EQ(settings.sfxSlider.value, 100.0f);
    EXPECT_DOUBLE_EQ(LoadJsonFile(SettingsPath)["audio"]["sfxVolume"].asDouble(), 100.0);

    // The button is up here, so the move ends the drag without setting a value, although this
    // point would mean about 3.
    settings.OnMouseMoved({sfx.x + 10.0f, y}, false);
    EXPECT_FALSE(settings.sfxSlider.dragging);
    EXPECT_FLOAT_EQ(settings.sfxSlider.value, 100.0f);
}

TEST_F(SettingsTest, ButtonsSwitchModeAutoSaveAndClose)
{
    Settings settings(nullptr);
    settings.open = true;
    // The button switches between two modes; field, label and file change together within the one
    // click.
    settings.OnMouseButtonPressed(Centre(settings.windowModeButton));
    EXPECT_EQ(settings.windowModeText, "Borderless");
    EXPECT_EQ(settings.windowModeButton.label, "Mode: Borderless");
    EXPECT_EQ(LoadJsonFile(SettingsPath)["display"]["windowMode"].asString(), "Borderless");
    settings.OnMouseButtonPressed(Centre(settings.windowModeButton));
    EXPECT_EQ(settings.windowModeText, "Windowed");

    settings.OnMouseButtonPressed(Centre(settings.autoSaveButton));
    EXPECT_TRUE(settings.levelEditorAutoSave);
    EXPECT_EQ(settings.autoSaveButton.label, "Level Editor Auto-save: ON");
    EXPECT_TRUE(LoadJsonFile(SettingsPath)["gameplay"]["levelEditorAutoSave"].asBool());

    // No scene manager: "Menu" does nothing and the overlay stays open.
    settings.OnMouseButtonPressed(Centre(settings.menuButton));
    EXPECT_TRUE(settings.open);

    // A focus is set first, so that its return to -1 below shows that closing clears it.
    settings.selectedSlider = 2;
    settings.OnMouseButtonPressed(Centre(settings.quitButton));
    EXPECT_FALSE(settings.open);
    EXPECT_EQ(settings.selectedSlider, -1);

    // Closed: clicks are ignored.
    settings.OnMouseButtonPressed(Centre(settings.autoSaveButton));
    // Had the click been taken, the flag would have flipped back to false.
    EXPECT_TRUE(settings.levelEditorAutoSave);
}

TEST_F(SettingsTest, KeysMoveFocusAndValues)
{
    Settings settings(nullptr);
    settings.open = true;
    struct KeyCase
    {
        const char* name;
        int startSelected;
        float startValue;
        int key;
        bool shift;
        int selected;
        float value;
    };
    // Up and Down stop at the ends and do not wrap. With no focus they pick slider 0, and Right
    // picks it and steps in the same press, giving 51. Steps are clamped too: 98 + 5 stops at 100,
    // and 0.5 - 1 at 0.
    const std::vector<KeyCase> cases = {
        {"DownFromNone", -1, 50, sf::Keyboard::Down, false, 0, 50},
        {"DownStopsAtLast", 2, 50, sf::Keyboard::Down, false, 2, 50},
        {"DownMoves", 0, 50, sf::Keyboard::Down, false, 1, 50},
        {"UpFromNone", -1, 50, sf::Keyboard::Up, false, 0, 50},
        {"UpStopsAtFirst", 0, 50, sf::Keyboard::Up, false, 0, 50},
        {"RightSelectsFirst", -1, 50, sf::Keyboard::Right, false, 0, 51},
        {"ShiftStepsFive", 1, 50, sf::Keyboard::Left, true, 1, 45},
        {"ShiftStopsAtMax", 2, 98, sf::Keyboard::Right, true, 2, 100},
        {"LeftStopsAtZero", 0, 0.5f, sf::Keyboard::Left, false, 0, 0},
        {"OtherKeyIgnored", 1, 50, sf::Keyboard::A, false, 1, 50},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.selectedSlider = c.startSelected;
        const int target = c.selected;
        // The start value goes to the slider expected to have the focus afterwards, so DownMoves
        // also checks that gaining the focus does not change a value.
        settings.Slider(target).value = c.startValue;
        settings.OnKeyPressed(c.key, c.shift);
        EXPECT_EQ(settings.selectedSlider, c.selected);
        EXPECT_FLOAT_EQ(settings.Slider(target).value, c.value);
        EXPECT_TRUE(settings.open);
    }

    settings.OnKeyPressed(sf::Keyboard::Escape, false);
    EXPECT_FALSE(settings.open);
    EXPECT_EQ(settings.selectedSlider, -1);
    // Down would move the focus to 0 on an open overlay; the closed one ignores it.
    settings.OnKeyPressed(sf::Keyboard::Down, false);
    EXPECT_EQ(settings.selectedSlider, -1);
}

// The document functions the level editor saves its auto-save flag through.
TEST_F(SettingsTest, DocumentFunctionsRoundTripAndRefuseWhatTheyCannotRead)
{
    // Settings are not involved here: the functions take any path and any document, and create
    // missing folders on the way.
    Json::Value document(Json::objectValue);
    document["gameplay"]["levelEditorAutoSave"] = true;
    ASSERT_TRUE(SaveJsonDocument("Data/Other/Doc.json", document)) << "the folder is made when missing";
    EXPECT_FALSE(std::filesystem::exists("Data/Other/Doc.json.tmp"));

    Json::Value read(Json::objectValue);
    ASSERT_TRUE(LoadJsonDocument("Data/Other/Doc.json", read));
    EXPECT_EQ(read, document);

    // The number 7 marks the output argument. A failed load, from a missing file or from bad text,
    // must leave it as it was, so callers can pass in their defaults.
    Json::Value untouched(7);
    EXPECT_FALSE(LoadJsonDocument("Data/Other/Missing.json", untouched));
    WriteSettings("{ not json");
    EXPECT_FALSE(LoadJsonDocument(SettingsPath, untouched));
    EXPECT_EQ(untouched, Json::Value(7));

    // A folder in the target's place: refused, and nothing half-written is left.
    std::filesystem::create_directories("Data/Other/Blocked.json");
    EXPECT_FALSE(SaveJsonDocument("Data/Other/Blocked.json", document));
    EXPECT_TRUE(std::filesystem::is_directory("Data/Other/Blocked.json"));
    EXPECT_FALSE(std::filesystem::exists("Data/Other/Blocked.json.tmp"));
}
