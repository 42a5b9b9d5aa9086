#include "GeneratorKit.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Gen
{
void GenerateDoorLeverAssets();
}

namespace fs = std::filesystem;

// The door's and the lever's pictures, written by the generator's own code into a folder of the
// test's own.
class DoorLeverAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"DoorLeverAssets"};

    fs::path Generate(const std::string& name)
    {
        const fs::path root = folder.Path() / name;
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateDoorLeverAssets();
        EXPECT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
        return root;
    }
    static sf::Image Load(const fs::path& file)
    {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile(file.string())) << file;
        return image;
    }
};

// The door's left half is the closed leaf, solid across the doorway; the right half is the open
// doorway, clear in its middle. The handle is solid down to its pivot at the bottom centre and pale,
// so the game's red and green tints read on it; the housing is solid over that pivot, 75 px below its
// centre. Made twice, the files are the same bytes.
TEST_F(DoorLeverAssets, PicturesFitHowTheDoorAndTheLeverDrawThem)
{
    const fs::path root = Generate("Game");
    const sf::Image door = Load(root / DoorLeverAssetPaths::Door);
    const sf::Image handle = Load(root / DoorLeverAssetPaths::Handle);
    const sf::Image base = Load(root / DoorLeverAssetPaths::Base);
    const unsigned half = DoorLeverAssetPaths::DoorFrameWidth;
    ASSERT_EQ(door.getSize(), sf::Vector2u(2 * half, DoorLeverAssetPaths::DoorHeight));
    ASSERT_EQ(handle.getSize(),
              sf::Vector2u(DoorLeverAssetPaths::HandleWidth, DoorLeverAssetPaths::HandleHeight));
    ASSERT_EQ(base.getSize(), sf::Vector2u(DoorLeverAssetPaths::BaseWidth, DoorLeverAssetPaths::BaseHeight));

    const unsigned middle = DoorLeverAssetPaths::DoorHeight / 2;
    for (unsigned x = 8; x < half - 8; x += 4)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(door.getPixel(x, middle).a, 255) << "closed leaf";
        EXPECT_EQ(door.getPixel(half + x, middle).a, 0) << "open doorway";
    }
    EXPECT_EQ(door.getPixel(2, middle).a, 255) << "the open frame's jamb";
    EXPECT_EQ(door.getPixel(half + 2, middle).a, 255);

    const unsigned handleMid = DoorLeverAssetPaths::HandleWidth / 2;
    EXPECT_GT(handle.getPixel(handleMid, DoorLeverAssetPaths::HandleHeight - 4).a, 200)
        << "down to the pivot";
    EXPECT_EQ(handle.getPixel(0, DoorLeverAssetPaths::HandleHeight / 2).a, 0) << "a rod, not a board";
    const sf::Color rod = handle.getPixel(handleMid, DoorLeverAssetPaths::HandleHeight / 2);
    EXPECT_GT(rod.r + rod.g + rod.b, 3 * 180) << "pale";

    const unsigned pivotY = DoorLeverAssetPaths::BaseHeight / 2 + 75;
    EXPECT_EQ(base.getPixel(DoorLeverAssetPaths::BaseWidth / 2, pivotY).a, 255) << "the hub over the pivot";
    EXPECT_EQ(base.getPixel(DoorLeverAssetPaths::BaseWidth / 2, 40).a, 255) << "the housing's top";

    const fs::path again = Generate("Again");
    for (const char* picture :
         {DoorLeverAssetPaths::Door, DoorLeverAssetPaths::Handle, DoorLeverAssetPaths::Base})
    {
        EXPECT_EQ(ReadWholeFile(root / picture), ReadWholeFile(again / picture)) << picture;
    }
}
