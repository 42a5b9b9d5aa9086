/*
 * Runs the ring picture generator into scratch folders and reads its files back, once pixel by
 * pixel and once byte by byte. Generate points the generator at a named subfolder and returns that
 * path, and the tests join the picture paths to it. The output root and failure count live in the
 * generator and outlast a call, so a run sets the root first and judges the count by its change.
 */
#include "GeneratorKit.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/EnergyRingAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Gen
{
void GenerateRingAssets();
}

namespace fs = std::filesystem;

namespace
{
// These get joined to a run's root with the path operator /, so they must stay relative: an
// absolute path would replace the root.
const char* const Pictures[] = {EnergyRingAssetPaths::Mask, EnergyRingAssetPaths::Circuit,
                                EnergyRingAssetPaths::Wall};
}

// The lab's three pictures, written by the generator's own code into a folder of the test's own.
class RingAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"RingAssets"};

    fs::path Generate(const std::string& name)
    {
        const fs::path root = folder.Path() / name;
        Gen::SetRoot(root);
        // Compared with its earlier value, not with zero, so a failure counted before this run
        // does not fail this test too.
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateRingAssets();
        EXPECT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
        return root;
    }

    static sf::Image Load(const fs::path& root, const char* path)
    {
        sf::Image image;
        // Not an ASSERT, which needs a function returning void; after a failed load of the mask,
        // its zero width stops the test.
        EXPECT_TRUE(image.loadFromFile((root / path).string())) << path;
        return image;
    }
};

// One size for all three; the wall is opaque; the mask is opaque black and red only, red over the
// vat at the ring's centre and along traces out to the far right, and only where the circuit is
// drawn: the ring never lights an empty pixel.
TEST_F(RingAssets, MaskIsRedExactlyAlongTheCircuit)
{
    const fs::path root = Generate("Game");
    const sf::Image mask = Load(root, EnergyRingAssetPaths::Mask);
    const sf::Image circuit = Load(root, EnergyRingAssetPaths::Circuit);
    const sf::Image wall = Load(root, EnergyRingAssetPaths::Wall);
    const sf::Vector2u size = mask.getSize();
    ASSERT_GT(size.x, 0u);
    EXPECT_EQ(circuit.getSize(), size);
    EXPECT_EQ(wall.getSize(), size);

    unsigned red = 0;
    unsigned redOnEmpty = 0;
    unsigned farRight = 0;
    unsigned drawn = 0;
    unsigned drawnOffMask = 0;
    unsigned wallSeeThrough = 0;
    for (unsigned y = 0; y < size.y; ++y)
    {
        for (unsigned x = 0; x < size.x; ++x)
        {
            const sf::Color m = mask.getPixel(x, y);
            ASSERT_EQ(m.a, 255) << x << "," << y;
            ASSERT_EQ(m.g, 0) << x << "," << y;
            ASSERT_EQ(m.b, 0) << x << "," << y;
            // Full alpha alone counts as drawn, so red over a half-transparent edge would count as
            // red on empty.
            const bool onCircuit = circuit.getPixel(x, y).a == 255;
            drawn += onCircuit ? 1 : 0;
            wallSeeThrough += wall.getPixel(x, y).a < 255 ? 1 : 0;
            if (m.r > 0)
            {
                ++red;
                redOnEmpty += onCircuit ? 0 : 1;
                farRight += x > size.x * 3 / 4 ? 1 : 0;
            }
            else
            {
                drawnOffMask += onCircuit ? 1 : 0;
            }
        }
    }
    const double share = static_cast<double>(red) / (size.x * size.y);
    EXPECT_GT(share, 0.03) << "traces to light";
    EXPECT_LT(share, 0.30) << "a circuit, not a fill";
    EXPECT_EQ(redOnEmpty, 0u);
    EXPECT_GT(farRight, 200u) << "traces run out to the far right";
    EXPECT_GT(drawnOffMask, 0u) << "outlines, rim and pads stay unlit";
    EXPECT_LT(drawn, size.x * size.y / 2) << "the wall shows between the traces";
    EXPECT_EQ(wallSeeThrough, 0u);
    // The ring's centre lies 0.37 across and halfway down: a 200 x 100 picture gives pixel (74,
    // 50).
    const sf::Vector2u centre(static_cast<unsigned>(std::lround(size.x * 0.37)), size.y / 2);
    EXPECT_EQ(mask.getPixel(centre.x, centre.y).r, 255) << "the ring starts on the vat";
}

TEST_F(RingAssets, SameFilesEveryRun)
{
    const fs::path first = Generate("First");
    const fs::path second = Generate("Second");
    for (const char* picture : Pictures)
    {
        SCOPED_TRACE(picture);
        // Compares bytes, so a changed encoding fails as well as a changed pixel; separate folders
        // keep the second run from overwriting the first.
        EXPECT_EQ(ReadWholeFile(first / picture), ReadWholeFile(second / picture));
    }
}
