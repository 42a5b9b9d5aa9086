#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "Miscellaneous/Assets/LevelSelectorAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace Gen
{
void GenerateSelectorAssets();
}

namespace fs = std::filesystem;
namespace Paths = LevelSelectorAssetPaths;

// The level selector's pictures, written by the generator's own code into a folder of the test's own.
class SelectorAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"SelectorAssets"};
    fs::path root = folder.Path() / "Game";

    void SetUp() override
    {
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateSelectorAssets();
        ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
    }

    [[nodiscard]] sf::Image Picture(const std::string& relativePath) const
    {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile((root / relativePath).string())) << relativePath;
        return image;
    }
};

// The cable scrolls through its picture and jumps back by one picture height: the last row must run
// on into the first.
TEST_F(SelectorAssets, TheCableTilesVerticallyWithoutASeam)
{
    const sf::Image rope = Picture(Paths::Rope);
    const sf::Vector2u size = rope.getSize();
    ASSERT_GT(size.y, 0u);
    for (unsigned x = 0; x < size.x; ++x)
    {
        SCOPED_TRACE(x);
        // One strand period above the top edge is the same as the bottom period's first row.
        const sf::Color top = rope.getPixel(x, 0);
        const sf::Color wrapped = rope.getPixel(x, size.y - 43);
        EXPECT_LE(std::abs(top.r - wrapped.r) + std::abs(top.g - wrapped.g) + std::abs(top.b - wrapped.b), 6);
        EXPECT_EQ(top.a, wrapped.a);
    }
}

TEST_F(SelectorAssets, ButtonSheetsHoldThreeEqualBandsThatLookApart)
{
    for (const char* path : {Paths::LevelButton, Paths::BackButton})
    {
        SCOPED_TRACE(path);
        const sf::Image sheet = Picture(path);
        ASSERT_EQ(sheet.getSize().y % 3, 0u);
        const unsigned band = sheet.getSize().y / 3;
        const unsigned x = sheet.getSize().x / 2 - 8;
        const sf::Color normal = sheet.getPixel(x, band / 2);
        const sf::Color hover = sheet.getPixel(x, band + band / 2);
        const sf::Color pressed = sheet.getPixel(x, 2 * band + band / 2);
        EXPECT_NE(normal, hover);
        EXPECT_NE(hover, pressed);
        EXPECT_NE(normal, pressed);
    }
}

TEST_F(SelectorAssets, TheMapMarksEachSiteAndTheOverlayIsClearInTheMiddle)
{
    const sf::Image map = Picture(Paths::Map);
    for (const Paths::MapSite& site : Paths::MapSites)
    {
        SCOPED_TRACE(site.levelId);
        // The site's ring, 40 pixels out, in the marker's cyan, left and right of the site.
        for (const float dx : {-40.0f, 40.0f})
        {
            const sf::Color ring =
                map.getPixel(static_cast<unsigned>(site.x + dx), static_cast<unsigned>(site.y));
            EXPECT_GT(ring.g, 180) << dx;
            EXPECT_GT(ring.b, 180) << dx;
        }
    }

    const sf::Image overlay = Picture(Paths::Overlay);
    const sf::Vector2u size = overlay.getSize();
    EXPECT_EQ(overlay.getPixel(size.x / 2, size.y / 2).a, 0) << "the middle shows the scene";
    EXPECT_EQ(overlay.getPixel(2, size.y / 2).a, 255) << "the rim is solid";
}
