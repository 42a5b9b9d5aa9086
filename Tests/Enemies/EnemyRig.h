#pragma once

#include "Support/PlayerStageRig.h"

#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <memory>

// The enemy tests' stage: real enemies and a real player as their target. The camera stays centred
// on the frame. The enemy art is not needed: missing sheets fall back and warn; tests write the
// sheets and sounds whose timing they need (WriteSheet, WriteSound).
class EnemyRig : public PlayerStageRig
{
public:
    EnemyRig() : PlayerStageRig("enemy")
    {
        managerRig.data.debugDraw = false;
        stage->followPlayer = false;
    }

    /// A wall standing on the floor with its left face at left.
    ActorLevelFloorCollider* Wall(float left, float height = 600.0f, float width = 80.0f)
    {
        return Block({left + width * 0.5f, FloorTop - height * 0.5f}, {width, height});
    }

    /// An enemy made as the factory makes it, its body moved as the spawner moves it: the body origin (the
    /// centre of its wheel) at origin.
    template <class T>
    T* Spawn(Vec2 origin)
    {
        auto* enemy = new T(&managerRig.data, player);
        Physics::SetTransform(enemy->body, origin, 0.0f);
        enemy->position = origin;
        return enemy;
    }
    /// The same with the wheel resting on the floor at x.
    template <class T>
    T* SpawnOnFloor(float x)
    {
        T* enemy = Spawn<T>({x, 0.0f});
        const float r = enemy->size.x * 0.5f + 5.0f;
        Physics::SetTransform(enemy->body, {x, FloorTop - r}, 0.0f);
        enemy->position = {x, FloorTop - r};
        return enemy;
    }
};

// A fresh rig for every test, with a ground floor across the frame and the player standing on it.
class EnemyRigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<EnemyRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
    }
    void TearDown() override { rig.reset(); }

    /// The ground from left to right and the player standing on it at x, past its first updates.
    Player* StandingPlayer(float x, float left = -2000.0f, float right = 4000.0f)
    {
        rig->Floor(left, right);
        Player* player = rig->SpawnPlayer({x, EnemyRig::FloorTop});
        rig->Frames(20);
        return player;
    }

    std::unique_ptr<EnemyRig> rig;
};
