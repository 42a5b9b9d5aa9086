#include "GeneratorKit.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/LiftAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Gen
{
void GenerateLiftAssets();
}

namespace fs = std::filesystem;

// The lift's room and door, written by the generator's own code into a folder of the test's own.
class LiftAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"LiftAssets"};

    /// Generates into folder/name and loads the two pictures.
    void Generate(const std::string& name, sf::Image& room, sf::Image& door)
    {
        const fs::path root = folder.Path() / name;
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateLiftAssets();
        ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
        ASSERT_TRUE(room.loadFromFile((root / LiftAssetPaths::Room).string()));
        ASSERT_TRUE(door.loadFromFile((root / LiftAssetPaths::Door).string()));
    }
};

// Drawn centred on the lift, the room's solid parts stand where the lift's blocks are, and its
// doorways, below the upper walls, let the level show through once a door has slid away.
TEST_F(LiftAssets, RoomMatchesTheLiftsBlocksAndTheDoorIsSolid)
{
    sf::Image room;
    sf::Image door;
    Generate("Game", room, door);
    ASSERT_EQ(room.getSize(), sf::Vector2u(LiftAssetPaths::RoomWidth, LiftAssetPaths::RoomHeight));
    ASSERT_EQ(door.getSize(), sf::Vector2u(LiftAssetPaths::DoorWidth, LiftAssetPaths::DoorHeight));

    const auto alphaAt = [&](float x, float y) {
        return room
            .getPixel(static_cast<unsigned>(x + LiftAssetPaths::RoomWidth / 2.0f),
                      static_cast<unsigned>(y + LiftAssetPaths::RoomHeight / 2.0f))
            .a;
    };
    struct Spot
    {
        const char* name;
        float x;  ///< pixels from the lift's position
        float y;
        bool solid;
    };
    const Spot spots[] = {
        {"roof", 0.0f, -225.0f, true},
        {"roof's left end", -240.0f, -225.0f, true},
        {"left wall", -225.0f, -125.0f, true},
        {"right wall", 225.0f, -125.0f, true},
        {"floor", 0.0f, 275.0f, true},
        {"cabin", 0.0f, 0.0f, true},
        {"left doorway", -225.0f, 100.0f, false},
        {"right doorway", 225.0f, 100.0f, false},
        {"beside the housing", -200.0f, -270.0f, false},
    };
    for (const Spot& spot : spots)
    {
        SCOPED_TRACE(spot.name);
        if (spot.solid)
        {
            EXPECT_EQ(alphaAt(spot.x, spot.y), 255);
        }
        else
        {
            EXPECT_LT(alphaAt(spot.x, spot.y), 200);
        }
    }
    for (unsigned y = 0; y < door.getSize().y; ++y)
    {
        for (unsigned x = 0; x < door.getSize().x; ++x)
        {
            ASSERT_EQ(door.getPixel(x, y).a, 255) << x << ", " << y;
        }
    }
}

TEST_F(LiftAssets, SameFilesEveryRun)
{
    sf::Image room[2];
    sf::Image door[2];
    Generate("First", room[0], door[0]);
    Generate("Second", room[1], door[1]);
    for (const char* path : {LiftAssetPaths::Room, LiftAssetPaths::Door})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadWholeFile(folder.Path() / "First" / path),
                  ReadWholeFile(folder.Path() / "Second" / path));
    }
}
