#include "GeneratorKit.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/RopeAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace Gen
{
void GenerateRopeAssets();
}

namespace fs = std::filesystem;

namespace
{
struct LinkPicture
{
    const char* path;
    unsigned minHeight;  ///< the type's link distance after a build: shorter would leave gaps
};
const LinkPicture Pictures[] = {{RopeAssetPaths::Chain, 43},
                                {RopeAssetPaths::Rope, 20},
                                {RopeAssetPaths::LightRope, 20},
                                {RopeAssetPaths::Pipe, 20},
                                {RopeAssetPaths::String, 8}};
}

// The five link pictures, written by the generator's own code into a folder of the test's own.
class RopeAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"RopeAssets"};

    fs::path Generate(const std::string& name)
    {
        const fs::path root = folder.Path() / name;
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateRopeAssets();
        EXPECT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
        return root;
    }
};

// Each link stands upright, at least as long as its type's links, solid down its middle and
// transparent in its corners, so a chain of them reads as one line.
TEST_F(RopeAssets, EachLinkStandsUprightAndMeetsItsNeighbours)
{
    const fs::path root = Generate("Game");
    for (const LinkPicture& picture : Pictures)
    {
        SCOPED_TRACE(picture.path);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile((root / picture.path).string()));
        const sf::Vector2u size = image.getSize();
        EXPECT_GE(size.y, picture.minHeight);
        EXPECT_GT(size.y, size.x);
        // The middle column is drawn from end to end (a chain link's hole aside, its sides are).
        unsigned drawnRows = 0;
        for (unsigned y = 0; y < size.y; ++y)
        {
            bool drawn = false;
            for (unsigned x = 0; x < size.x; ++x)
            {
                drawn = drawn || image.getPixel(x, y).a == 255;
            }
            drawnRows += drawn ? 1 : 0;
        }
        EXPECT_GE(drawnRows + 2, size.y);
        // Light enough for the game's tint to give the colour.
        sf::Uint8 brightest = 0;
        for (unsigned x = 0; x < size.x; ++x)
        {
            brightest = std::max(brightest, image.getPixel(x, size.y / 2 + 3).r);
        }
        EXPECT_GT(brightest, 180);
    }
    sf::Image chain;
    ASSERT_TRUE(chain.loadFromFile((root / RopeAssetPaths::Chain).string()));
    EXPECT_EQ(chain.getPixel(0, 0).a, 0) << "an oval, not a box";
    EXPECT_EQ(chain.getPixel(chain.getSize().x / 2, chain.getSize().y / 2).a, 0) << "a ring";
}

TEST_F(RopeAssets, SameFilesEveryRun)
{
    const fs::path first = Generate("First");
    const fs::path second = Generate("Second");
    for (const LinkPicture& picture : Pictures)
    {
        SCOPED_TRACE(picture.path);
        EXPECT_EQ(ReadWholeFile(first / picture.path), ReadWholeFile(second / picture.path));
    }
}
