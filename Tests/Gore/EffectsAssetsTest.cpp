#include "Miscellaneous/Assets/GoreAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The generated particle sheets and player limbs fit how the game plays them.

namespace
{
std::string GamePath(const std::string& relative) { return std::string(SKARN_GAME_DIR) + "/" + relative; }

/// Pixels of the column range [left, left + width) that are not fully transparent.
int OpaquePixels(const sf::Image& image, unsigned left, unsigned width)
{
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
    {
        for (unsigned x = left; x < left + width; ++x)
        {
            count += image.getPixel(x, y).a > 0 ? 1 : 0;
        }
    }
    return count;
}
}

TEST(EffectsAssets, FireHoldsEightFramesThatEachShowAFlame)
{
    sf::Image fire;
    ASSERT_TRUE(fire.loadFromFile(GamePath(GoreAssetPaths::Fire)))
        << "run the asset generator on Game/ first";
    const unsigned frames = GoreAssetPaths::FireFrames;
    ASSERT_EQ(fire.getSize().x % frames, 0u);
    const unsigned frameWidth = fire.getSize().x / frames;
    for (unsigned f = 0; f < frames; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_GT(OpaquePixels(fire, f * frameWidth, frameWidth), 50);
        // Nothing touches a frame's side edges, so no flame bleeds into its neighbour.
        EXPECT_EQ(OpaquePixels(fire, f * frameWidth, 1), 0);
        EXPECT_EQ(OpaquePixels(fire, (f + 1) * frameWidth - 1, 1), 0);
    }
}

TEST(EffectsAssets, SmokeIsOnePuffAndPlayerLimbsScaleToTenToFortyPixels)
{
    sf::Image smoke;
    ASSERT_TRUE(smoke.loadFromFile(GamePath(GoreAssetPaths::Smoke)));
    EXPECT_EQ(smoke.getSize().x, smoke.getSize().y);
    EXPECT_EQ(smoke.getPixel(0, 0).a, 0) << "a puff, not a square";

    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GamePath(GoreAssetPaths::PlayerLimbsFolder)))
    {
        if (entry.path().extension() != ".png")
        {
            continue;
        }
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        sf::Image limb;
        ASSERT_TRUE(limb.loadFromFile(entry.path().string()));
        for (const unsigned side : {limb.getSize().x, limb.getSize().y})
        {
            // The player registers its limbs at scale 0.25.
            EXPECT_GE(side / 4, 10u);
            EXPECT_LE(side / 4, 40u);
        }
        EXPECT_GT(OpaquePixels(limb, 0, limb.getSize().x),
                  static_cast<int>(limb.getSize().x * limb.getSize().y / 3));
    }
    EXPECT_EQ(count, 6);
}
