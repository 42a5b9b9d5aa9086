#include "Support/GeneratedGame.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct StateNeed
{
    const char* name;
    int minFrames;  ///< the frames the game's sounds and damage windows reach
};

// Every state the player reads a folder for, with the frame its latest trigger needs.
const std::vector<StateNeed> States = {
    {"Idle", 1},           {"Walk", 18},        {"Run", 8},           {"ChargeJump", 1},
    {"Jump", 1},           {"Fall", 1},         {"GrabCorner", 1},    {"ClimbCorner", 1},
    {"MidClimbCorner", 1}, {"DodgeBack", 1},    {"DodgeForeward", 1}, {"LightAttack1", 1},
    {"LightAttack2", 1},   {"LightAttack3", 4}, {"LightAttack4", 3},  {"HeavyAttack", 6},
    {"ChargedAttack", 4},  {"JumpAttack", 8},   {"FallAttack", 1},    {"FallAttack-Impact", 1},
    {"DashAttack", 2},     {"FlurryAttack", 1}, {"TakeDamage", 1},    {"Death", 1},
};

const std::vector<std::string> Sounds = {
    "Walk.wav",
    "Run2.wav",
    "DashAttack.wav",
    "Dodge.wav",
    "Hurt.wav",
    "Hurt2.wav",
    "HeartBeat.wav",
    "RageCooldownFinished.wav",
    "RageActivation.wav",
    "Combos/Light1.wav",
    "Combos/Light2.wav",
    "Combos/Light3.wav",
    "Combos/Light4.wav",
    "Combos/HeavyAttack.wav",
    "Combos/ChargedAttack.wav",
    "Combos/JumpAttack.wav",
    "Combos/DashAttack.wav",
    "Combos/FlurryAttack.wav",
    "Combos/FallAttack.wav",
};

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.insert(entry.path().filename().string());
    }
    return names;
}
}

// The player's generated art and sounds, as the generator program made them for this test pass.
class PlayerAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"PlayerAssets"};
    fs::path root = GeneratedGame::Folder();

    void SetUp() override { ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage(); }
};

TEST_F(PlayerAssets, EveryStateHasOneSheetWithItsFramesInsideTheImage)
{
    const fs::path player = root / "Assets/Sprites/Entities/Player";
    std::set<std::string> expected = {"PlayerData.json"};
    for (const StateNeed& state : States)
    {
        expected.insert(state.name);
    }
    // Any other folder here would be read as a state of its own, any other JSON file as the table.
    EXPECT_EQ(Names(player), expected);

    for (const StateNeed& state : States)
    {
        SCOPED_TRACE(state.name);
        const fs::path stateFolder = player / state.name;
        EXPECT_EQ(Names(stateFolder), (std::set<std::string>{"animation.png", "animation_Info.txt"}));

        sf::Image sheet;
        ASSERT_TRUE(sheet.loadFromFile((stateFolder / "animation.png").string()));
        std::ifstream info(stateFolder / "animation_Info.txt", std::ios::binary);
        const std::vector<AnimFrame> frames = SpriteAnimation::ReadFrames(info);
        ASSERT_GE(static_cast<int>(frames.size()), state.minFrames);

        const float width = static_cast<float>(sheet.getSize().x);
        const float height = static_cast<float>(sheet.getSize().y);
        for (const AnimFrame& frame : frames)
        {
            EXPECT_GE(frame.x, 0.0f);
            EXPECT_GE(frame.y, 0.0f);
            EXPECT_LE(frame.x + frame.w, width);
            EXPECT_LE(frame.y + frame.h, height);
            EXPECT_GT(frame.duration, 0.0f);
            EXPECT_LE(frame.duration, 0.25f);
            // Feet on the pivot: the sprite stands where the body's bottom is. The hang is drawn from
            // the ledge's corner instead: 20 px ahead of and 180 px above the feet, at half size.
            const bool hang = std::string(state.name) == "GrabCorner";
            EXPECT_FLOAT_EQ(frame.pivotX, frame.w * 0.5f + (hang ? 40.0f : 0.0f));
            EXPECT_FLOAT_EQ(frame.pivotY, frame.h - (hang ? 360.0f : 0.0f));
        }
        // The last frame is not blank: the drawing reached the end of the sheet.
        const AnimFrame& last = frames.back();
        int opaque = 0;
        for (unsigned y = static_cast<unsigned>(last.y); y < static_cast<unsigned>(last.y + last.h); y += 2)
        {
            for (unsigned x = static_cast<unsigned>(last.x); x < static_cast<unsigned>(last.x + last.w);
                 x += 2)
            {
                opaque += sheet.getPixel(x, y).a == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 500);
    }
}

TEST_F(PlayerAssets, SoundsLoadAndAreShortAndAudible)
{
    std::set<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Assets/Sounds/Player"))
    {
        if (entry.is_regular_file())
        {
            made.insert(fs::relative(entry.path(), root / "Assets/Sounds/Player").generic_string());
        }
    }
    EXPECT_EQ(made, std::set<std::string>(Sounds.begin(), Sounds.end()));

    for (const std::string& name : Sounds)
    {
        SCOPED_TRACE(name);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((root / "Assets/Sounds/Player" / name).string()));
        const float seconds = buffer.getDuration().asSeconds();
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 1.5f);
        const sf::Int16* samples = buffer.getSamples();
        const auto loudest =
            std::max_element(samples, samples + buffer.getSampleCount(),
                             [](sf::Int16 a, sf::Int16 b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8000) << "heard over the music";
        EXPECT_LT(std::abs(samples[0]), 200) << "no click at the start";
    }
}
