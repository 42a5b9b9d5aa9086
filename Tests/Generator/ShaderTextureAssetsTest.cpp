#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Gen
{
void GenerateShaderTextureAssets();
}

namespace
{
int Luma(sf::Color c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

int Difference(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
}

// The shimmer map the level sprites' shader samples across the whole screen: the texture repeats, so
// any seam at its edges would show as a line every 256 pixels.
TEST(ShaderTextureAssets, ShimmerMapTilesWithoutASeamAndIsNotFlat)
{
    ScratchFolder folder("ShaderTextureAssets");
    const std::filesystem::path root = folder.Path() / "Game";
    Gen::SetRoot(root);
    const int failedBefore = Gen::FailedCount();
    Gen::GenerateShaderTextureAssets();
    ASSERT_EQ(Gen::FailedCount(), failedBefore);

    sf::Image map;
    ASSERT_TRUE(map.loadFromFile((root / "Assets/Shaders/Textures/ShimmerNoise.png").string()));
    const unsigned side = map.getSize().x;
    ASSERT_EQ(map.getSize().y, side);

    // Across the wrap, neighbours differ no more than neighbours inside the picture do.
    int inside = 0;
    int across = 0;
    int darkest = 255;
    int brightest = 0;
    for (unsigned i = 0; i < side; ++i)
    {
        inside = std::max({inside, Difference(map.getPixel(0, i), map.getPixel(1, i)),
                           Difference(map.getPixel(i, 0), map.getPixel(i, 1))});
        across = std::max({across, Difference(map.getPixel(side - 1, i), map.getPixel(0, i)),
                           Difference(map.getPixel(i, side - 1), map.getPixel(i, 0))});
        for (unsigned j = 0; j < side; ++j)
        {
            darkest = std::min(darkest, Luma(map.getPixel(i, j)));
            brightest = std::max(brightest, Luma(map.getPixel(i, j)));
        }
    }
    EXPECT_LE(across, inside + 6);
    EXPECT_GT(brightest - darkest, 100) << "bands of light on a dark ground";
}
