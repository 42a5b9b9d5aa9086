#pragma once

#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/SceneManager.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <string>
#include <utility>
#include <vector>

// An interactable that counts its activations.
class CountingInteractable : public Interactable
{
public:
    using Interactable::Interactable;
    int interactions = 0;
    void Interact() override { ++interactions; }
};

// Tags of the body's shapes with their filter category.
inline std::vector<std::pair<std::string, uint64_t>> SensorsOf(b2BodyId body)
{
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    std::vector<std::pair<std::string, uint64_t>> tags;
    for (b2ShapeId shape : shapes)
    {
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        if (b2Shape_IsSensor(shape))
        {
            tags.emplace_back(userData ? userData->tag : "", b2Shape_GetFilter(shape).categoryBits);
        }
    }
    return tags;
}

// The enemy stage with a player on its floor and a "Game" stand-in the final-boss switch can ask for.
// A switch asked for by a test is never carried out.
class TriggerTest : public EnemyRigTest
{
protected:
    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        game = &rig->managerRig.Add("Game");
        rig->Floor(-2000.0f, 6000.0f);
        player = rig->SpawnPlayer({300.0f, EnemyRig::FloorTop});
        ASSERT_NE(player, nullptr);
        feetToBody = player->position - Vec2{300.0f, EnemyRig::FloorTop};
    }
    void TearDown() override
    {
        if (rig)
        {
            Manager().next = nullptr;
            Manager().state = SceneManager::Running;
            Manager().overlayTransition = false;
        }
        EnemyRigTest::TearDown();
    }

    SceneManager& Manager() { return *rig->managerRig.manager; }

    /// The player's feet put at (x, floor) at once.
    void PutPlayerAt(float x)
    {
        player->position = Vec2{x, EnemyRig::FloorTop} + feetToBody;
        player->SyncBodyTransform();
    }

    /// A record as the scene hands it to the trigger when the player's box enters.
    ContactInfo FromPlayer() { return {player, {}, "", "Player_Damage_Zone"}; }

    RecordingScene* game = nullptr;  ///< owned by the manager
    Player* player = nullptr;
    Vec2 feetToBody;
};
