/*
 * Follows the settings from the text of Config.ini to the running game. Table cases write a file
 * into a scratch folder, load it with LoadConfig and compare every field, then the parsing helpers
 * are tested alone. The last tests hand a Config built in code to ApplyConfig and check the input
 * map and the volumes. Refusal means the same throughout: a bad value leaves the earlier one in
 * place.
 */
#include "Miscellaneous/Config/Config.h"

#include "../Support/ScratchFolder.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Binary mode keeps the line ends and high bytes exactly as the case spells them. Opening
// truncates the file, so each case replaces the last, and the stream closes on return, before
// LoadConfig reads.
void WriteConfig(const std::string& text)
{
    std::ofstream file("Config.ini", std::ios::binary);
    file << text;
}

struct FileCase
{
    const char* name;
    std::string text;
    Config expected;
};

// Takes all the fields that the test compares, so a case states its whole outcome, including the
// defaults of 100, 100, 100 and mode 0 that must stay untouched.
Config With(float master, float music, float sfx, int mode, std::map<std::string, int> keys = {})
{
    Config config;
    config.masterVolume = master;
    config.musicVolume = music;
    config.sfxVolume = sfx;
    config.windowMode = mode;
    config.keyBindings = std::move(keys);
    return config;
}

const std::vector<FileCase>& FileCases()
{
    // Volumes clamp to 0..100, so 150 gives 100 and -5 gives 0. A value must be a number as a
    // whole: "50 remark" is refused and 100 stays, and after MusicVolume=30 neither "loud" nor
    // "nan" displaces the 30. Without an equals sign a line needs a name and a value, as in
    // "SfxVolume 40". FULLSCREEN=1 sets mode 2, but FULLSCREEN=0 does not undo a mode set earlier.
    // Key codes 0 and 100 are accepted, -1 and 101 refused; action names are case-sensitive, and
    // LightAttack takes no key.
    static const std::vector<FileCase> cases = {
        {"EmptyFile", "", With(100, 100, 100, 0)},
        {"VolumesClampedAndTwoTokenForm", "MasterVolume=150\nMusicVolume = -5\nSfxVolume 40\n",
         With(100, 0, 40, 0)},
        {"DecimalVolume", "SfxVolume=12.5\n", With(100, 100, 12.5f, 0)},
        {"TrailingRemarkRefused", "MasterVolume=50 remark\n", With(100, 100, 100, 0)},
        {"CommentLine", "# MasterVolume=10\n  #SfxVolume=10\n", With(100, 100, 100, 0)},
        {"NonNumericVolumeKeepsEarlier", "MusicVolume=30\nMusicVolume=loud\nMusicVolume=nan\n",
         With(100, 30, 100, 0)},
        {"LaterLineWins", "MasterVolume=10\nMasterVolume=20\n", With(20, 100, 100, 0)},
        {"CrlfLineEnds", "MasterVolume=10\r\nKey.Jump=57\r\nWindowMode=Borderless\r\n",
         With(10, 100, 100, 1, {{"Jump", 57}})},
        {"NoFinalLineFeed", "SfxVolume=5\nMusicVolume=7", With(100, 7, 5, 0)},
        {"BytesAboveAscii",
         "\xC3\xA9t\xC3\xA9=1\nMasterVolume=33\xA0\nMusicVolume=\xFF\n\xA0SfxVolume=9\nSfxVolume=20\n",
         With(100, 100, 20, 0)},
        {"UnknownKeysIgnored", "Volume=3\nmastervolume=3\nKey.=3\nKey.Fly=3\n", With(100, 100, 100, 0)},
        {"MissingEqualsNeedsTwoTokens", "MasterVolume\nSfxVolume 40 \n", With(100, 100, 40, 0)},
        {"EmptyValueAfterEquals", "MasterVolume=\nWindowMode=\n", With(100, 100, 100, 0)},
        {"WindowModeWords", "WindowMode=windowed\n", With(100, 100, 100, 0)},
        {"WindowModeBorderless", "WindowMode=BORDERLESS\n", With(100, 100, 100, 1)},
        {"WindowModeFullscreen", "WindowMode = FULLSCREEN\n", With(100, 100, 100, 2)},
        {"FullscreenZeroLeavesMode", "WindowMode=Fullscreen\nFULLSCREEN=0\n", With(100, 100, 100, 2)},
        {"FullscreenFlagSetsMode", "WindowMode=Borderless\nFULLSCREEN=1\n", With(100, 100, 100, 2)},
        {"FullscreenNonNumericIgnored", "FULLSCREEN=yes\n", With(100, 100, 100, 0)},
        {"KeyBindings", "Key.Jump=57\nKey.Run=+38\nKey.ZoomDown=0\nKey.DEBUG=100\n",
         With(100, 100, 100, 0, {{"Jump", 57}, {"Run", 38}, {"ZoomDown", 0}, {"DEBUG", 100}})},
        {"KeyBindingsRefused",
         "Key.Jump=101\nKey.Jump=-1\nKey.LightAttack=3\nkey.Jump=3\nKey.Run=abc\nKey.Run=4x\n"
         "Key.Run=99999999999\nKey.jump=3\n",
         With(100, 100, 100, 0)},
    };
    return cases;
}

}

TEST(ConfigTest, FileTextGivesTheConfig)
{
    ScratchFolder folder("Config");
    for (const FileCase& entry : FileCases())
    {
        SCOPED_TRACE(entry.name);
        WriteConfig(entry.text);
        const Config config = LoadConfig();
        EXPECT_FLOAT_EQ(config.masterVolume, entry.expected.masterVolume);
        EXPECT_FLOAT_EQ(config.musicVolume, entry.expected.musicVolume);
        EXPECT_FLOAT_EQ(config.sfxVolume, entry.expected.sfxVolume);
        EXPECT_EQ(config.windowMode, entry.expected.windowMode);
        // The maps are compared whole, so a binding that should have been refused fails the case
        // just as a missing one does.
        EXPECT_EQ(config.keyBindings, entry.expected.keyBindings);
    }
}

TEST(ConfigTest, MissingFileGivesDefaults)
{
    ScratchFolder folder("Config");
    const Config config = LoadConfig();
    EXPECT_FLOAT_EQ(config.masterVolume, 100.0f);
    EXPECT_FLOAT_EQ(config.musicVolume, 100.0f);
    EXPECT_FLOAT_EQ(config.sfxVolume, 100.0f);
    EXPECT_EQ(config.windowMode, 0);
    EXPECT_TRUE(config.keyBindings.empty());
}

TEST(ConfigTest, TrimSkipsOnlyWhiteSpace)
{
    EXPECT_EQ(Trim(" \t\r\n a b \r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    // 0xA0 is a no-break space in Latin-1 but must not be trimmed. This is why "33\xA0" in the
    // file cases is no number and leaves the master volume at 100.
    EXPECT_EQ(Trim("\xE9x\xA0"), "\xE9x\xA0");
}

TEST(ConfigTest, ParseKeyValueSplitsAtTheFirstEquals)
{
    std::string key;
    std::string value;
    ASSERT_TRUE(ParseKeyValue(" a = b=c ", key, value));
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "b=c");
    // An empty key is refused, while an empty value is accepted and overwrites the old one.
    // Rejecting the empty value is therefore left to whoever reads it.
    EXPECT_FALSE(ParseKeyValue("= b", key, value));
    ASSERT_TRUE(ParseKeyValue("a=", key, value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(ParseKeyValue("alone", key, value));
}

TEST(ConfigTest, NumbersMustFillTheWholeText)
{
    // The 7 shows whether a failed parse writes to its output. Code that parses straight into a
    // setting relies on the old value surviving.
    int number = 7;
    EXPECT_FALSE(TryParseInt("", number));
    EXPECT_FALSE(TryParseInt("12 ", number));
    EXPECT_FALSE(TryParseInt("1.5", number));
    // This is 2 to the power 32, which would become 0 if it were merely cut down to 32 bits.
    EXPECT_FALSE(TryParseInt("4294967296", number));
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(TryParseInt("-12", number));
    EXPECT_EQ(number, -12);

    float real = 7.0f;
    EXPECT_FALSE(TryParseFloat("", real));
    EXPECT_FALSE(TryParseFloat("1.5f", real));
    EXPECT_FLOAT_EQ(real, 7.0f);
    EXPECT_TRUE(TryParseFloat("1e1", real));
    EXPECT_FLOAT_EQ(real, 10.0f);
}

TEST(ConfigTest, ApplyConfigRebindsInPlaceAndKeepsListeners)
{
    GameData data;
    InputMap map;
    map.gameData = &data;
    // ApplyConfig is given only the game data, so it finds the map through this pointer.
    data.input = &map;
    map.BindKey("WalkLeft", sf::Keyboard::A, true, -1.0f);
    map.BindMouseButton("Jump", sf::Mouse::Left);
    map.BindMouseButton("LightAttack", sf::Mouse::Left);
    int calls = 0;
    // Added before the config is applied: the listener survives only if the action is changed in
    // place and not replaced by a new one.
    map["WalkLeft"].onAxis->Add([&calls](Input) { ++calls; });

    Config config;
    config.keyBindings = {{"WalkLeft", sf::Keyboard::Q}, {"Jump", sf::Keyboard::Space}, {"LightAttack", 3}};
    // Interact has no binding yet, so this entry checks that applying a config also creates
    // actions.
    config.keyBindings["Interact"] = sf::Keyboard::E;
    ApplyConfig(&data, config);

    const Input& walkLeft = map.actions.at("WalkLeft");
    EXPECT_EQ(walkLeft.key, sf::Keyboard::Q);
    EXPECT_TRUE(walkLeft.isAxis);
    EXPECT_FLOAT_EQ(walkLeft.axisValue, -1.0f);
    walkLeft.onAxis->Invoke(walkLeft);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(map.actions.at("Jump").key, sf::Keyboard::Space);
    // Jump began as a mouse button. Setting the key alone would not be enough, the mouse flag must
    // be cleared too.
    EXPECT_FALSE(map.actions.at("Jump").isMouse);
    EXPECT_EQ(map.actions.at("Interact").key, sf::Keyboard::E);
    // A mouse attack is never turned into a key, even when the config is built by hand.
    EXPECT_TRUE(map.actions.at("LightAttack").isMouse);
    // The action stays a mouse binding with no key, so the 3 from the config went nowhere.
    EXPECT_EQ(map.actions.at("LightAttack").key, -1);
}

TEST(ConfigTest, ApplyConfigSetsTheVolumesAndTheListener)
{
    Config config;
    // These values never passed through LoadConfig and its clamping, so the limits have to hold
    // again here: 150 ends as 100 and -3 as 0.
    config.masterVolume = 40.0f;
    config.musicVolume = 150.0f;
    config.sfxVolume = -3.0f;
    // Without game data there are no keys to bind, yet the volumes must still be set.
    ApplyConfig(nullptr, config);
    EXPECT_FLOAT_EQ(AudioVolumes::Master(), 40.0f);
    EXPECT_FLOAT_EQ(AudioVolumes::Music(), 100.0f);
    EXPECT_FLOAT_EQ(AudioVolumes::Sfx(), 0.0f);
    // SFML's listener follows the master volume only.
    EXPECT_NEAR(sf::Listener::getGlobalVolume(), 40.0f, 1e-3f);

    // The volumes and the listener are shared by the whole process. Without this reset, later
    // tests would start at a master volume of 40.
    AudioVolumes::Set(100.0f, 100.0f, 100.0f);
    EXPECT_NEAR(sf::Listener::getGlobalVolume(), 100.0f, 1e-3f);
}
