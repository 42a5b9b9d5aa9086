#include "Arena/ArenaLift.h"
#include "Arena/ArenaScene.h"
#include "Arena/SignalLamp.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/Enemy/Boss/BossUI.h"
#include "States/Game/Actor/Player/Player.h"
#include "Support/DisplayTest.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

// The boss layouts built in-process on the generated art: fixed steps of 1/60 s, keys from the scripted
// input source. What the end-to-end run only sees in pictures is checked here on the actors.

class BossLayoutTest : public ::testing::Test
{
protected:
    virtual const char* Layout() const = 0;

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        folder = std::make_unique<ScratchFolder>("Arena");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run the asset generator on Game/ first";
        Random::Seed(7);
        SetInputSource(&keys);
        rig = std::make_unique<ManagerRig>();
        rig->data.assets = &assets;
        rig->manager->AddScene<ArenaScene>("Arena");
        arena = static_cast<ArenaScene*>(rig->manager->scenes.at("Arena"));
        arena->layout = Layout();
        ASSERT_TRUE(rig->SwitchTo("Arena"));
        // The boss and the player settle on the floor.
        Frames(30);
        ASSERT_NE(arena->player, nullptr);
        ASSERT_NE(arena->bossManager, nullptr);
        ASSERT_NE(arena->Boss(), nullptr);
    }
    void TearDown() override
    {
        rig.reset();
        SetInputSource(nullptr);
        folder.reset();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            rig->data.rawDt = 1.0f / 60.0f;
            rig->Frame(1.0f / 60.0f);
        }
    }

    /// The player moved to x on the floor, as if it had walked there.
    void MovePlayer(float x)
    {
        const Vec2 at{x, ArenaScene::BossFloorTop - 60.0f};
        Physics::SetTransform(arena->player->body, at, 0.0f);
        arena->player->position = at;
    }

    std::unique_ptr<ScratchFolder> folder;
    ScriptedInputSource keys;
    AssetManager assets;  ///< outlives the rig, whose scenes' actors hold its textures
    std::unique_ptr<ManagerRig> rig;
    ArenaScene* arena = nullptr;
};

class MechaLayoutTest : public BossLayoutTest
{
protected:
    const char* Layout() const override { return "mecha"; }

    void SetUp() override
    {
        BossLayoutTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        ASSERT_NE(arena->lamp, nullptr);
        ASSERT_NE(arena->lift, nullptr);
        boss = dynamic_cast<BossMechaV2*>(arena->Boss());
        ASSERT_NE(boss, nullptr);
    }

    BossMechaV2* boss = nullptr;  ///< the scene's, alive until the test kills it
};

TEST_F(MechaLayoutTest, BossStandsFacingThePlayerLinkedAsTheSpawnerLinksIt)
{
    BossManager& manager = *arena->bossManager;
    EXPECT_EQ(manager.boss, boss);
    EXPECT_EQ(boss->manager, &manager);
    EXPECT_EQ(manager.requiredDoor, arena->lamp);
    EXPECT_EQ(manager.liftRequired, arena->lift);
    EXPECT_EQ(manager.fightState, BossManager::Waiting);
    EXPECT_EQ(boss->state, EnemyState::Idle);
    EXPECT_TRUE(boss->FacingLeft()) << "turned toward the player";
    // The wheel (105 px round its origin) rests on the floor, and the manager follows the boss.
    EXPECT_NEAR(boss->position.x, ArenaScene::MechaStartX, 1.0f);
    EXPECT_NEAR(boss->position.y, ArenaScene::BossFloorTop - 105.0f, 2.0f);
    EXPECT_NEAR(manager.position.x, boss->position.x, 0.01f);
    // Far enough apart that the bar waits for the player to walk in.
    EXPECT_GT(boss->bossUI->TargetDistance(), BossUI::ShowDistance);
    EXPECT_EQ(arena->lamp->activations, 0);
    EXPECT_EQ(arena->lift->Openness(), 0.0f);
}

TEST_F(MechaLayoutTest, FightStartsOnceWhenThePlayerComesInSight)
{
    // Just out of the boss's sight the lamp stays dark.
    MovePlayer(ArenaScene::MechaStartX - 1300.0f);
    Frames(30);
    EXPECT_EQ(arena->lamp->activations, 0);
    EXPECT_EQ(boss->state, EnemyState::Idle);

    MovePlayer(ArenaScene::MechaStartX - 800.0f);
    Frames(30);
    EXPECT_EQ(arena->lamp->activations, 1);
    EXPECT_EQ(arena->bossManager->fightState, BossManager::Fighting);

    // Away and back: the boss idles and chases again, and the lamp is not activated a second time.
    MovePlayer(ArenaScene::MechaSpawn.x);
    Frames(120);
    MovePlayer(boss->position.x - 800.0f);
    Frames(120);
    EXPECT_EQ(arena->lamp->activations, 1);
}

TEST_F(MechaLayoutTest, DebugKillOpensTheLiftAndTheBossIsTakenAwayAfterFiveSeconds)
{
    MovePlayer(ArenaScene::MechaStartX - 800.0f);
    Frames(30);
    keys.SetKey(sf::Keyboard::U, true);
    Frames(1);
    keys.SetKey(sf::Keyboard::U, false);
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(arena->bossManager->bossDead);
    EXPECT_EQ(arena->bossManager->fightState, BossManager::BossKilled);
    EXPECT_TRUE(arena->lift->used);

    // The door slides open over the lift's time, and stays open.
    Frames(static_cast<int>(Lift::DefaultAnimTime * 60.0f) + 5);
    EXPECT_EQ(arena->lift->Openness(), 1.0f);
    EXPECT_NE(arena->Boss(), nullptr) << "still waiting for its removal";
    Frames(4 * 60);
    EXPECT_EQ(arena->Boss(), nullptr);
    EXPECT_EQ(arena->bossManager->boss, nullptr);
    EXPECT_EQ(arena->lift->Openness(), 1.0f);
}

class FinalLayoutTest : public BossLayoutTest
{
protected:
    const char* Layout() const override { return "final"; }
};

TEST_F(FinalLayoutTest, BossReadsTheFiveAnchorsOfItsFinalManager)
{
    auto* manager = dynamic_cast<BossFinalManager*>(arena->bossManager);
    ASSERT_NE(manager, nullptr);
    auto* boss = dynamic_cast<BossFinal*>(arena->Boss());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->manager, manager);
    EXPECT_EQ(manager->GetAnchorPoints().size(), 5u);
    // Sorted by their flags on the boss's first update: the sweep runs between the two on the ground.
    ASSERT_TRUE(boss->anchorsReady);
    EXPECT_EQ(boss->groundAnchors.size(), 2u);
    EXPECT_EQ(boss->otherAnchors.size(), 2u);
    EXPECT_EQ(boss->airAnchors.size(), 1u);
    EXPECT_EQ(boss->leftmostGround.x, ArenaScene::LeftGroundAnchor.x);
    EXPECT_EQ(boss->rightmostGround.x, ArenaScene::RightGroundAnchor.x);
    // A side anchor faces the boss into the arena.
    for (BossAnchorPoint* side : boss->otherAnchors)
    {
        SCOPED_TRACE(side->position.x);
        boss->FaceAnchor(side);
        EXPECT_EQ(boss->FacingLeft(), side->position.x > 960.0f);
    }
    // Every anchor lies inside the walls, above the floor.
    for (BossAnchorPoint* anchor : manager->GetAnchorPoints())
    {
        SCOPED_TRACE(anchor->position.x);
        EXPECT_GT(anchor->position.x, ArenaScene::FinalArenaLeft + ArenaScene::BossWallWidth);
        EXPECT_LT(anchor->position.x, FrameWidth - ArenaScene::BossWallWidth);
        EXPECT_LT(anchor->position.y, ArenaScene::BossFloorTop);
    }
}
