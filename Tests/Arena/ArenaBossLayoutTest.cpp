#include "Arena/ArenaLift.h"
#include "Arena/ArenaScene.h"
#include "Arena/SignalLamp.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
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

#include <iostream>
#include <memory>
#include <ostream>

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
        // These tests read the actors: the frames are updated without being drawn (the same play,
        // as UndrawnFramesTest below shows).
        rig->drawing = false;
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

// The seam the long tests wait through: frames updated without being drawn (ManagerRig::drawing off,
// as ArenaGame runs them while its harness waits in game time) play exactly as drawn ones. On the
// mecha layout the player walks into the boss's sight and fights it with clicks while the boss runs
// its attacks and blood flies and lands; after the same frames and keys, drawn or not, the same state
// to the last bit, and as many random numbers taken.
namespace
{
struct PlayState
{
    Vec2 player;
    Vec2 boss;
    float playerHealth = 0.0f;
    float bossHealth = 0.0f;
    int playerState = 0;
    EnemyState bossState = EnemyState::Idle;
    int fightState = 0;
    size_t drops = 0;
    size_t stains = 0;
    int nextRandom = 0;

    bool operator==(const PlayState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlayState& state)
{
    return out << "player " << state.player.ToString() << " health " << state.playerHealth << " state "
               << state.playerState << "; boss " << state.boss.ToString() << " health " << state.bossHealth
               << " state " << static_cast<int>(state.bossState) << "; fight " << state.fightState << "; "
               << state.drops << " drops, " << state.stains << " stains; next random " << state.nextRandom;
}

PlayState PlayTheMechaFight(bool drawing)
{
    ScriptedInputSource keys;
    SetInputSource(&keys);
    AssetManager assets;  // outlives the rig, whose scenes' actors hold its textures
    auto rig = std::make_unique<ManagerRig>();
    rig->drawing = drawing;
    rig->data.assets = &assets;
    rig->manager->AddScene<ArenaScene>("Arena");
    auto* arena = static_cast<ArenaScene*>(rig->manager->scenes.at("Arena"));
    arena->layout = "mecha";
    PlayState state;
    if (!rig->SwitchTo("Arena") || arena->player == nullptr || arena->Boss() == nullptr)
    {
        rig.reset();
        SetInputSource(nullptr);
        return state;
    }
    // The loading screen takes random numbers for as many frames as the switch task took.
    Random::Seed(7);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            rig->data.rawDt = 1.0f / 60.0f;
            rig->Frame(1.0f / 60.0f);
        }
    };
    frames(30);
    const Vec2 near{ArenaScene::MechaStartX - 600.0f, ArenaScene::BossFloorTop - 60.0f};
    Physics::SetTransform(arena->player->body, near, 0.0f);
    arena->player->position = near;
    // Walked toward the boss, then clicks while it attacks.
    keys.SetKey(sf::Keyboard::D, true);
    frames(90);
    keys.SetKey(sf::Keyboard::D, false);
    for (int i = 0; i < 12; ++i)
    {
        keys.SetMouseButton(sf::Mouse::Left, true);
        frames(2);
        keys.SetMouseButton(sf::Mouse::Left, false);
        frames(18);
    }

    Player* player = arena->player;
    EnemyParent* boss = arena->Boss();
    state.player = player->position;
    state.playerHealth = player->health;
    state.playerState = player->state;
    if (boss != nullptr)
    {
        state.boss = boss->position;
        state.bossHealth = boss->health;
        state.bossState = boss->state;
    }
    state.fightState = arena->bossManager->fightState;
    state.drops = arena->bloodSplash->drops.size();
    state.stains = arena->bloodSplash->stains.size();
    state.nextRandom = Random::Next();
    rig.reset();
    SetInputSource(nullptr);
    return state;
}
}

TEST(UndrawnFramesTest, PlayTheMechaFightAsDrawnFramesDo)
{
    SKIP_WITHOUT_DISPLAY();
    const ScratchFolder folder("Arena");
    ASSERT_TRUE(folder.BorrowGameAssets()) << "run the asset generator on Game/ first";
    const PlayState drawn = PlayTheMechaFight(true);
    const PlayState undrawn = PlayTheMechaFight(false);
    std::cout << "drawn: " << drawn << "\nundrawn: " << undrawn << "\n";
    ASSERT_EQ(drawn.fightState, BossManager::Fighting) << "the fight was on: " << drawn;
    EXPECT_LT(drawn.playerHealth, Player::MaxHealth) << "and the player took its toll";
    EXPECT_GT(drawn.stains, 0u) << "blood landed";
    EXPECT_EQ(undrawn, drawn);
}
