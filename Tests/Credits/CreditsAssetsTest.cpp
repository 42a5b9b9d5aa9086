/*
 * Runs the credits asset generator into a scratch folder and inspects the files it wrote. Each
 * picture is loaded back and checked for size, transparency and a few telling pixels. The wave
 * picture and the music must also repeat without a visible or audible jump, so their two ends are
 * compared.
 */
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "Miscellaneous/Assets/CreditsAssetPaths.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Gen
{
void GenerateCreditsAssets();
}

namespace fs = std::filesystem;

// The roll's logo, sine waves and music, made by the generator's own code in a folder of the test's own.
TEST(CreditsAssets, LogoWavesThatJoinWhenScrolledAndALoopingBeat)
{
    ScratchFolder folder("CreditsAssets");
    const fs::path root = folder.Path() / "Game";
    // Has to come before generating, so that the files land in the scratch folder where the checks
    // below look.
    Gen::SetRoot(root);
    // The count may already include earlier failures, so only a change across the call matters.
    const int failedBefore = Gen::FailedCount();
    Gen::GenerateCreditsAssets();
    ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";

    sf::Image logo;
    ASSERT_TRUE(logo.loadFromFile((root / CreditsAssetPaths::GameLogo).string()));
    ASSERT_EQ(logo.getSize(),
              sf::Vector2u(CreditsAssetPaths::GameLogoWidth, CreditsAssetPaths::GameLogoHeight));
    EXPECT_EQ(logo.getPixel(0, 0).a, 0) << "on transparency";
    const sf::IntRect whole(0, 0, static_cast<int>(logo.getSize().x), static_cast<int>(logo.getSize().y));
    EXPECT_GT(CountPixels(logo, whole, [](sf::Color c) { return c.a == 255 && c.r > 200 && c.g < 90; }),
              20000)
        << "the ember shadow the roll is recognised by";

    sf::Image waves;
    ASSERT_TRUE(waves.loadFromFile((root / CreditsAssetPaths::SineWave).string()));
    ASSERT_EQ(waves.getSize(),
              sf::Vector2u(CreditsAssetPaths::SineWaveWidth, CreditsAssetPaths::SineWaveHeight));
    // Scrolled sideways, the right edge meets the left one: the two columns draw the waves at the same rows.
    const unsigned right = waves.getSize().x - 1;
    int drawn = 0;
    int mismatched = 0;
    for (unsigned y = 0; y < waves.getSize().y; ++y)
    {
        const int left = waves.getPixel(0, y).a;
        const int edge = waves.getPixel(right, y).a;
        drawn += left > 128 ? 1 : 0;
        // Alphas more than 128 apart count as a mismatch, so small differences in edge smoothing
        // are ignored.
        mismatched += std::abs(left - edge) > 128 ? 1 : 0;
    }
    EXPECT_GT(drawn, 10) << "the waves reach the edge";
    EXPECT_LE(mismatched, 4);
    EXPECT_EQ(waves.getPixel(960, 100).a, 0) << "clear above the waves";

    sf::SoundBuffer beat;
    ASSERT_TRUE(beat.loadFromFile((root / CreditsAssetPaths::Music).string()));
    EXPECT_NEAR(beat.getDuration().asSeconds(), 8.0f, 0.01f) << "a short loop";
    const sf::Int16* samples = beat.getSamples();
    const std::size_t count = beat.getSampleCount();
    ASSERT_GT(count, 2u);
    // Samples are 16-bit, reaching about 32,767, so the step at the loop point stays below a tenth
    // of that.
    EXPECT_LT(std::abs(samples[0] - samples[count - 1]), 3000) << "its end runs into its start";
}
