#include "Support/GeneratedGame.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AudioDatabasePaths.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
double Loudness(const sf::Int16* samples, size_t from, size_t length)
{
    double sum = 0.0;
    for (size_t i = from; i < from + length; ++i)
    {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(length));
}
}

// The ambience loops and the sound and music databases, made by the generator program, copied to a
// folder of its own and read through the game's own databases.
class AmbienceAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"AmbienceAssets"};
    fs::path root = folder.Path() / "Game";

    void SetUp() override
    {
        // The game's databases are read from the working folder, and may be written there.
        ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage();
        ASSERT_TRUE(GeneratedGame::CopyTo(root));
        fs::current_path(root);
        ResetAssetDatabases();
    }
    void TearDown() override { ResetAssetDatabases(); }
};

TEST_F(AmbienceAssets, DatabasesNameTheDefaultsAndLoopsThatJoinWithoutASeam)
{
    (void)GetSoundChoices();
    (void)GetMusicChoices();
    for (const auto& entry : AudioDatabasePaths::DefaultSounds)
    {
        EXPECT_EQ(SoundMap().at(entry.name), entry.path);
    }
    for (const auto& entry : AudioDatabasePaths::DefaultMusics)
    {
        EXPECT_EQ(MusicMap().at(entry.name), entry.path);
    }

    std::vector<std::string> loops;
    for (const auto& entry : AudioDatabasePaths::AmbienceSounds)
    {
        ASSERT_EQ(SoundMap().count(entry.name), 1u) << entry.name;
        loops.push_back(SoundMap().at(entry.name));
    }
    for (const auto& entry : AudioDatabasePaths::AmbienceMusics)
    {
        ASSERT_EQ(MusicMap().count(entry.name), 1u) << entry.name;
        loops.push_back(MusicMap().at(entry.name));
    }

    for (const std::string& path : loops)
    {
        SCOPED_TRACE(path);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(path));
        const float seconds = buffer.getDuration().asSeconds();
        EXPECT_GE(seconds, 3.0f);
        EXPECT_LE(seconds, 10.0f) << "held whole in a sound buffer";

        // Looped, the last sample runs into the first: the jump is no bigger than the sound's own
        // steps, and neither end fades.
        const sf::Int16* samples = buffer.getSamples();
        const size_t count = buffer.getSampleCount();
        double stepSum = 0.0;
        for (size_t i = 1; i < count; ++i)
        {
            stepSum += std::abs(samples[i] - samples[i - 1]);
        }
        const double meanStep = stepSum / static_cast<double>(count - 1);
        EXPECT_LT(std::abs(samples[0] - samples[count - 1]), 4.0 * meanStep + 50.0);
        const double whole = Loudness(samples, 0, count);
        EXPECT_GT(whole, 1500.0) << "audible";
        const size_t tenth = count / 10;
        EXPECT_GT(Loudness(samples, 0, tenth), whole * 0.4) << "no fade in";
        EXPECT_GT(Loudness(samples, count - tenth, tenth), whole * 0.4) << "no fade out";
    }
}
