#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"
#include "States/LevelEditor/Actors/Interactable/LevelLever.h"
#include "States/LevelEditor/Actors/LevelDoor.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

// Doors and levers on the enemy stage with the real player walking into them, and the frame the
// stage draws of them.
class DoorPlayerTest : public EnemyRigTest
{
protected:
    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // The stage runs in a scratch folder: the pictures come along.
        for (const char* picture :
             {DoorLeverAssetPaths::Door, DoorLeverAssetPaths::Handle, DoorLeverAssetPaths::Base})
        {
            const std::filesystem::path source = std::filesystem::path(SKARN_GAME_DIR) / picture;
            ASSERT_TRUE(std::filesystem::exists(source)) << "run the asset generator on Game/ first";
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::filesystem::copy_file(source, picture, std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// A default door standing on the stage's floor at x.
    LevelDoor* DoorAt(float x) { return new LevelDoor(&rig->Data(), {x, EnemyRig::FloorTop - 64.0f}); }
};

// Walking right into a closed door stops the player at its left face; the same walk through an open
// one goes on past it.
TEST_F(DoorPlayerTest, ClosedDoorStopsThePlayerAndAnOpenOneLetsItPass)
{
    for (const bool open : {false, true})
    {
        SCOPED_TRACE(open ? "open" : "closed");
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        LevelDoor* door = DoorAt(700.0f);
        door->isOpen = open;
        door->ApplyProperties();
        Player* player = StandingPlayer(400.0f);
        ASSERT_NE(player, nullptr);

        rig->keys.SetKey(sf::Keyboard::D, true);
        rig->Frames(150);
        rig->keys.SetKey(sf::Keyboard::D, false);
        rig->Frames(10);
        if (open)
        {
            EXPECT_GT(player->position.x, 800.0f) << "walked through the doorway";
        }
        else
        {
            EXPECT_GT(player->position.x, 550.0f) << "walked up to the door";
            EXPECT_LT(player->position.x, 700.0f - 32.0f) << "held at the door's left face";
            // and walks away from it again.
            const float atDoor = player->position.x;
            rig->keys.SetKey(sf::Keyboard::Q, true);
            rig->Frames(60);
            rig->keys.SetKey(sf::Keyboard::Q, false);
            EXPECT_LT(player->position.x, atDoor - 100.0f) << "walked back from the door";
        }
    }
}

// The stage's frame: a closed door shows its steel leaf, an open one its empty doorway, with their red
// and green outlines; a lever shows its housing and, out of it, the handle in its off colour.
TEST_F(DoorPlayerTest, FrameShowsDoorsAndLeverInTheirStates)
{
    rig->Floor(-2000.0f, 4000.0f);
    LevelDoor* closed = DoorAt(600.0f);
    LevelDoor* open = DoorAt(900.0f);
    open->isOpen = true;
    open->ApplyProperties();
    auto* lever = new LevelLever(&rig->Data(), {1300.0f, EnemyRig::FloorTop - 90.0f});
    lever->handleAngle = LevelLever::OffAngle;
    lever->linkedObject = nullptr;
    rig->Frames(2);

    const sf::Color backdrop(20, 20, 20);
    const sf::Image picture = rig->Picture(backdrop);
    picture.saveToFile("doors_and_lever.png");
    const auto at = [&](Vec2 world) {
        const sf::Vector2i p = rig->ScreenPoint(world);
        return picture.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    const Vec2 closedCentre = closed->position;
    const Vec2 openCentre = open->position;
    EXPECT_GT(at(closedCentre).b, 90) << "the closed leaf's steel";
    EXPECT_LT(at(openCentre).b, 60) << "the open doorway shows the backdrop";
    const sf::Color closedEdge = at(closedCentre + Vec2{33.5f, 0.0f});
    const sf::Color openEdge = at(openCentre + Vec2{33.5f, 0.0f});
    EXPECT_TRUE(closedEdge.r > 200 && closedEdge.g < 60) << "red outline";
    EXPECT_TRUE(openEdge.g > 200 && openEdge.r < 60) << "green outline";

    // At +45 degrees the handle leaves the housing up and to the right of its pivot, 75 px below.
    const Vec2 pivot = lever->position + Vec2{0.0f, LevelLever::HandleDrop};
    const sf::Color handle = at(pivot + Vec2{70.0f, -70.0f});
    EXPECT_TRUE(handle.r > 150 && handle.g < 60 && handle.b < 60)
        << int(handle.r) << "," << int(handle.g) << "," << int(handle.b);
    const sf::Color housing = at(lever->position);
    EXPECT_NE(housing, backdrop) << "the housing over the lever's position";
}
