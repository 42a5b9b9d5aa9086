#pragma once

#include "Support/PlayerStageRig.h"

#include "Miscellaneous/Physics/Raycaster.h"

#include <filesystem>
#include <memory>

// The player tests' stage: the camera follows the player, as the game's does.
class PlayerRig : public PlayerStageRig
{
public:
    PlayerRig() : PlayerStageRig("player") {}

    /// The scratch copy of the player folder, "Assets/Sprites/Entities/Player/".
    static std::filesystem::path PlayerFolder() { return Player::Folder; }
    static std::filesystem::path DataFile() { return PlayerFolder() / Player::DataFileName; }

    /// The floor across the whole frame at FloorTop.
    ActorLevelFloorCollider* Ground() { return Floor(0.0f, static_cast<float>(FrameWidth), FloorTop); }

    /// The player made by the game's spawn service, its feet at feet.
    Player* Spawn(Vec2 feet) { return SpawnPlayer(feet); }

    [[nodiscard]] const Ray& GroundRay() const { return player->raycaster->rays.at("Ground"); }
};

// A fresh rig for every test; tests that need more than a floor and a player build it themselves.
class PlayerRigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<PlayerRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
    }
    void TearDown() override { rig.reset(); }

    /// A player standing on the ground floor at x, past the first update (which ends the starting
    /// rage) and the dodge cooldown it starts with.
    Player* StandingPlayer(float x = 960.0f)
    {
        rig->Ground();
        Player* player = rig->Spawn({x, PlayerRig::FloorTop});
        if (player)
        {
            rig->Frames(20);
        }
        return player;
    }

    std::unique_ptr<PlayerRig> rig;
};
