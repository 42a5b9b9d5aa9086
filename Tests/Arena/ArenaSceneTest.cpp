#include "Arena/ArenaScene.h"

#include "Arena/DummyAttacker.h"
#include "Arena/DummyTarget.h"
#include "Arena/TimeScaleGauge.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelEditor/Actors/LevelBoxCollider.h"
#include "Support/DisplayTest.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The layouts run in-process through the scene manager: fixed steps of 1/60 s, the arena keys from the
// scripted input source.

class ArenaSceneTest : public ::testing::Test
{
protected:
    /// The layout the fixture enters.
    virtual const char* Layout() const { return "combat"; }
    /// Whether the test runs on the generated art and data (the player's sheets and attack table).
    virtual bool UsesGameAssets() const { return false; }

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        if (UsesGameAssets())
        {
            folder = std::make_unique<ScratchFolder>("Arena");
            ASSERT_TRUE(folder->BorrowGameAssets()) << "run the asset generator on Game/ first";
        }
        Random::Seed(7);
        SetInputSource(&keys);
        rig = std::make_unique<ManagerRig>();
        // These tests read the actors: the frames are updated without being drawn (the same play, as
        // UndrawnFramesTest in ArenaBossLayoutTest.cpp shows).
        rig->drawing = false;
        rig->data.assets = &assets;
        rig->manager->AddScene<ArenaScene>("Arena");
        arena = static_cast<ArenaScene*>(rig->manager->scenes.at("Arena"));
        arena->layout = Layout();
        ASSERT_TRUE(rig->SwitchTo("Arena"));
        // The dummies settle on the floor.
        Frames(30);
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
            // What the main loop hands the camera: the frame's real time.
            rig->data.rawDt = 1.0f / 60.0f;
            rig->Frame(1.0f / 60.0f);
        }
    }

    /// One press of the key, one frame long, then the frames after it.
    void Press(sf::Keyboard::Key key, int framesAfter)
    {
        keys.SetKey(key, true);
        Frames(1);
        keys.SetKey(key, false);
        Frames(framesAfter);
    }

    std::unique_ptr<ScratchFolder> folder;  ///< entered while the test runs on the generated assets
    ScriptedInputSource keys;
    AssetManager assets;  ///< outlives the rig, whose scenes' actors hold its textures
    std::unique_ptr<ManagerRig> rig;
    ArenaScene* arena = nullptr;
};

TEST_F(ArenaSceneTest, CombatLayoutStandsBothDummiesOnTheFloor)
{
    EXPECT_EQ(arena->GetActorsOfType<ActorLevelFloorCollider>().count, 4u);
    EXPECT_EQ(arena->GetActorsOfType<LevelBoxCollider>().count, 1u);
    ASSERT_NE(arena->target, nullptr);
    ASSERT_NE(arena->attacker, nullptr);
    EXPECT_NEAR(arena->target->position.y, 960.0f - DummyTarget::Height * 0.5f, 2.0f)
        << "resting on the floor";
    EXPECT_EQ(arena->target->health, 75.0f);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing")) << "the swing waits for its key";
    EXPECT_FALSE(arena->BuildLayout("nothing"));
}

TEST_F(ArenaSceneTest, ThreeSwingsHitTheDummyWithBloodAndFlashAndKillIt)
{
    DummyTarget* target = arena->target;
    int burstDrops = -1;
    arena->onTargetDied = [&](DummyTarget& dummy) {
        EXPECT_EQ(&dummy, target);
        burstDrops = static_cast<int>(arena->bloodSplash->drops.size());
    };

    Press(DummyAttacker::SwingKey, 0);
    EXPECT_EQ(target->health, 50.0f);
    EXPECT_GT(target->flash, 0.9f);
    const std::vector<Blood*>& drops = arena->bloodSplash->drops;
    ASSERT_EQ(drops.size(), static_cast<size_t>(25.0f * BloodSplashSystem::DropsPerAmount));
    // The first hit's blood flies along (0, 0): straight along the x axis' fan, never backward.
    EXPECT_TRUE(
        std::all_of(drops.begin(), drops.end(), [](const Blood* drop) { return drop->velocity.x >= 0.0f; }));
    EXPECT_EQ(target->knockback, Vec2(1.0f, 0.0f)) << "stored after the hit: away from the attacker";

    // Once the swing is over, a key held down swings once more; the flash has faded by then.
    Frames(DummyAttacker::SwingTicks + 1);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing"));
    keys.SetKey(DummyAttacker::SwingKey, true);
    Frames(30);
    keys.SetKey(DummyAttacker::SwingKey, false);
    Frames(1);
    EXPECT_EQ(target->health, 25.0f);
    EXPECT_EQ(arena->attacker->swings, 2);
    EXPECT_LT(target->flash, 0.1f);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing")) << "the swing's timer ran out";

    Press(DummyAttacker::SwingKey, 2);
    EXPECT_EQ(arena->deaths, 1);
    EXPECT_EQ(arena->target, nullptr);
    EXPECT_EQ(arena->GetActorsOfType<DummyTarget>().count, 0u) << "the dummy is gone";
    EXPECT_GT(burstDrops, static_cast<int>(25.0f * BloodSplashSystem::DropsPerAmount))
        << "a lethal hit bursts";

    Press(DummyAttacker::SwingKey, 10);
    EXPECT_EQ(arena->deaths, 1) << "nothing left to hit";
}

TEST_F(ArenaSceneTest, AttackerTurnedAwayMissesTheDummy)
{
    keys.SetKey(DummyAttacker::LeftKey, true);
    Frames(2);
    keys.SetKey(DummyAttacker::LeftKey, false);
    EXPECT_EQ(arena->attacker->facing, -1);
    EXPECT_LT(arena->attacker->position.x, 860.0f);
    Press(DummyAttacker::SwingKey, 5);
    EXPECT_EQ(arena->target->health, 75.0f);
    EXPECT_EQ(arena->attacker->areas.size(), 1u) << "turning rebuilt the one swing area";

    keys.SetKey(DummyAttacker::RightKey, true);
    Frames(2);
    keys.SetKey(DummyAttacker::RightKey, false);
    Press(DummyAttacker::SwingKey, 5);
    EXPECT_EQ(arena->target->health, 50.0f);
}

namespace
{
/// The first solid surface straight down from above the stage at x (world pixels), or NaN.
float SurfaceBelow(const GameData& data, float x, float fromY = 0.0f)
{
    // The level's blocks only (the default category), not the player's box.
    const uint64_t level = 0x1;
    RayHit hit;
    if (!Physics::RayCast(data.worldId, {x, fromY}, {0.0f, 3000.0f}, &hit, &level, nullptr, nullptr))
    {
        return std::nanf("");
    }
    return Physics::ToPixels(hit.point).y;
}
}

class MovementLayoutTest : public ArenaSceneTest
{
protected:
    const char* Layout() const override { return "movement"; }
};

TEST_F(MovementLayoutTest, SurfacesStandWhereThePlayerMeetsThem)
{
    const float slopeRise = std::tan(Physics::DegreesToRadians(ArenaScene::SlopeDegrees));
    struct Probe
    {
        const char* what;
        float x;
        float surface;
    };
    const Probe probes[] = {
        {"the floor left of the platform", 200.0f, ArenaScene::FloorTop},
        {"the one-way platform over the spawn", ArenaScene::MovementSpawn.x, ArenaScene::OneWayTop},
        {"the floor along the run", 1500.0f, ArenaScene::FloorTop},
        {"the pit under the gap", ArenaScene::GapLeft + 60.0f, ArenaScene::PitFloorTop},
        {"the step out of the pit", ArenaScene::GapRight - 40.0f, ArenaScene::PitFloorTop - 140.0f},
        {"the floor past the gap", ArenaScene::GapRight + 300.0f, ArenaScene::FloorTop},
        {"halfway up the slope", ArenaScene::SlopeLeft + 300.0f, ArenaScene::FloorTop - 300.0f * slopeRise},
        {"the plateau", ArenaScene::SlopeLeft + ArenaScene::SlopeLength + 300.0f,
         ArenaScene::FloorTop -
             ArenaScene::SlopeLength * std::sin(Physics::DegreesToRadians(ArenaScene::SlopeDegrees))},
    };
    for (const Probe& probe : probes)
    {
        SCOPED_TRACE(probe.what);
        EXPECT_NEAR(SurfaceBelow(rig->data, probe.x, 200.0f), probe.surface, 1.0f);
    }
    // Under the platform the floor is the next surface; only the platform lets the player through.
    EXPECT_NEAR(SurfaceBelow(rig->data, ArenaScene::MovementSpawn.x, ArenaScene::OneWayTop + 30.0f),
                ArenaScene::FloorTop, 1.0f);
    int oneWay = 0;
    for (const ActorLevelFloorCollider* collider : arena->GetActorsOfType<ActorLevelFloorCollider>())
    {
        oneWay += collider->traversable ? 1 : 0;
    }
    EXPECT_EQ(oneWay, 1);
    // Walls at both ends: a ray along the floor hits them.
    RayHit wall;
    ASSERT_TRUE(Physics::RayCast(rig->data.worldId,
                                 {ArenaScene::MovementSpawn.x, ArenaScene::FloorTop - 50.0f},
                                 {-1000.0f, 0.0f}, &wall, nullptr, nullptr, nullptr));
    EXPECT_NEAR(Physics::ToPixels(wall.point).x, 80.0f, 1.0f);
}

TEST_F(MovementLayoutTest, CameraFollowsThePlayerAndTheKillKeyBringsItBackAtTheSpawn)
{
    Player* player = arena->player;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_NEAR(player->position.x, ArenaScene::MovementSpawn.x, 0.5f);
    EXPECT_NEAR(player->position.y, ArenaScene::MovementSpawn.y, 1.0f) << "standing on the floor";
    EXPECT_NEAR(arena->camera->position.x, player->cameraPoint.x, 1.0f) << "the camera starts on the player";

    keys.SetKey(sf::Keyboard::D, true);
    Frames(60);
    keys.SetKey(sf::Keyboard::D, false);
    EXPECT_GT(player->position.x, ArenaScene::MovementSpawn.x + 200.0f);
    EXPECT_EQ(arena->camera->target, player->cameraPoint) << "no camera blocker in the way";
    const float lag = player->cameraPoint.x - arena->camera->position.x;
    EXPECT_GT(lag, 20.0f) << "the camera trails a walking player";
    Frames(120);
    EXPECT_NEAR(arena->camera->position.x, player->cameraPoint.x, 2.0f) << "and catches up when it stops";

    // Held down, the key kills once: the player is back before the key is let go.
    player->health = Player::MaxHealth;
    keys.SetKey(ArenaScene::KillKey, true);
    Frames(2);
    EXPECT_EQ(player->state, PlayerState::Death);
    const int deathFrames = static_cast<int>((player->deathDelay + player->respawnTimer.limit) * 60.0f);
    Frames(deathFrames + 30);
    EXPECT_EQ(player->state, PlayerState::Idle) << "a held key does not kill again";
    EXPECT_TRUE(player->visible);
    EXPECT_GT(player->health, 40.0f);
    EXPECT_NEAR(player->position.x, ArenaScene::MovementSpawn.x, 0.5f) << "back at its spawn";
    EXPECT_NEAR(player->position.y, ArenaScene::MovementSpawn.y, 1.0f) << "on the floor, under the platform";
    keys.SetKey(ArenaScene::KillKey, false);
    Frames(1);
    EXPECT_EQ(player->state, PlayerState::Idle);
}

class FightLayoutTest : public ArenaSceneTest
{
protected:
    const char* Layout() const override { return "fight"; }
    bool UsesGameAssets() const override { return true; }

    /// The player at x on the floor facing right, one light attack, and the frames it takes.
    void LightAttackFrom(float x)
    {
        Player* player = arena->player;
        player->position = {x, ArenaScene::FloorTop};
        player->Face(1);
        player->SyncBodyTransform();
        Frames(2);
        keys.SetMouseButton(sf::Mouse::Left, true);
        Frames(1);
        keys.SetMouseButton(sf::Mouse::Left, false);
        Frames(40);
    }
};

TEST_F(FightLayoutTest, KillingTheDummiesPaysThePlayerByTheirSize)
{
    Player* player = arena->player;
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->attackData[PlayerState::LightAttack1].damageAmount, 0.0f) << "the generated table";
    struct Kill
    {
        const char* what;
        DummyTarget* dummy;
        float heal;
    };
    const Kill kills[] = {
        {"the small one", arena->target, player->killHeal},
        {"the big one", arena->bigTarget, Player::MaxHealth / 2.0f},
    };
    int rage = player->rageCounter;
    for (const Kill& kill : kills)
    {
        SCOPED_TRACE(kill.what);
        ASSERT_NE(kill.dummy, nullptr);
        // One hit from dead: the reward goes by the dummy's maximum, not by the blow.
        kill.dummy->health = 1.0f;
        player->health = 10.0f;
        const int deathsBefore = arena->deaths;
        // Just left of the dummy, which the front area (50 px behind to 150 px ahead) reaches.
        LightAttackFrom(kill.dummy->position.x - DummyTarget::Width * 0.5f - 80.0f);
        EXPECT_EQ(arena->deaths, deathsBefore + 1);
        // The drain took under a second's worth since the hit.
        EXPECT_GT(player->health, 10.0f + kill.heal - 1.0f);
        EXPECT_LE(player->health, 10.0f + kill.heal);
        EXPECT_EQ(player->rageCounter, --rage) << "each kill fills the rage bar by one";
    }
    EXPECT_EQ(arena->target, nullptr);
    EXPECT_EQ(arena->bigTarget, nullptr);
}

TEST_F(FightLayoutTest, TargetsAreEnemiesOfBothSizesAndTheAttackerSwingsOnItsOwn)
{
    ASSERT_NE(arena->target, nullptr);
    ASSERT_NE(arena->bigTarget, nullptr);
    struct Expected
    {
        DummyTarget* dummy;
        float health;
        bool big;
    };
    for (const Expected& expected : {Expected{arena->target, ArenaScene::SmallTargetHealth, false},
                                     Expected{arena->bigTarget, ArenaScene::BigTargetHealth, true}})
    {
        SCOPED_TRACE(expected.health);
        // The player's kill rewards go by these: an enemy, and a big one from 100 health up.
        EXPECT_NE(dynamic_cast<EnemyParent*>(static_cast<Actor*>(expected.dummy)), nullptr);
        EXPECT_EQ(expected.dummy->GetHealth(), expected.health);
        EXPECT_EQ(expected.dummy->GetMaxHealth() >= 100.0f, expected.big);
        EXPECT_NEAR(expected.dummy->position.y, ArenaScene::FloorTop - DummyTarget::Height * 0.5f, 2.0f);
    }

    // The ledge's corners are there to grab and climb.
    const auto ledges = arena->GetActorsOfType<LevelBoxCollider>();
    ASSERT_EQ(ledges.count, 1u);
    const LevelBoxCollider* ledge = ledges.Get(0);
    EXPECT_TRUE(ledge->cornerLeftEnabled && ledge->cornerRightEnabled && ledge->canClimbCorner);
    EXPECT_NEAR(SurfaceBelow(rig->data, (ArenaScene::LedgeLeft + ArenaScene::LedgeRight) * 0.5f),
                ArenaScene::LedgeTop, 1.0f);

    // Space is the player's jump: the attacker ignores it and swings on its timer instead.
    DummyAttacker* attacker = arena->attacker;
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(attacker->facing, -1);
    const int before = attacker->swings;
    keys.SetKey(sf::Keyboard::Space, true);
    Frames(static_cast<int>(ArenaScene::AttackerSwingInterval * 60.0f) - 40);
    keys.SetKey(sf::Keyboard::Space, false);
    EXPECT_EQ(attacker->swings, before) << "no swing on the key";
    Frames(60);
    EXPECT_EQ(attacker->swings, before + 1);
    Frames(static_cast<int>(ArenaScene::AttackerSwingInterval * 60.0f));
    EXPECT_EQ(attacker->swings, before + 2);
}

TEST_F(FightLayoutTest, DodgeThroughTheSwingSlowsTheGameWhileTheGaugeShowsIt)
{
    Player* player = arena->player;
    ASSERT_NE(player, nullptr);
    const TimeScaleGauge* gauge = nullptr;
    for (size_t i = 0; i < arena->ui->count; ++i)
    {
        gauge = gauge ? gauge : dynamic_cast<const TimeScaleGauge*>(arena->ui->Get(i));
    }
    ASSERT_NE(gauge, nullptr);
    // Short of the swing's reach, facing the attacker, until its swing is out.
    const float swingLeft =
        arena->attacker->position.x - DummyAttacker::Width * 0.5f - DummyAttacker::SwingSize.x;
    player->position = {swingLeft - 100.0f, ArenaScene::FloorTop};
    player->Face(1);
    player->SyncBodyTransform();
    for (int i = 0; i < 300 && !arena->attacker->IsAreaEnabled("Swing"); ++i)
    {
        Frames(1);
    }
    ASSERT_TRUE(arena->attacker->IsAreaEnabled("Swing"));
    EXPECT_EQ(gauge->shownPercent, 100) << "hidden at full speed";

    player->health = Player::MaxHealth;
    keys.SetKey(sf::Keyboard::D, true);
    Frames(2);
    keys.SetKey(sf::Keyboard::LAlt, true);
    Frames(2);
    EXPECT_EQ(player->state, PlayerState::DodgeForeward);
    EXPECT_EQ(rig->data.timeScalePercent, 20) << "a perfect dodge";
    EXPECT_EQ(gauge->shownPercent, 20);
    keys.SetKey(sf::Keyboard::LAlt, false);
    keys.SetKey(sf::Keyboard::D, false);
    Frames(30);
    EXPECT_EQ(rig->data.timeScalePercent, 100);
    EXPECT_EQ(gauge->shownPercent, 20) << "held a while for the eye";
    EXPECT_GT(player->health, Player::MaxHealth - 1.0f) << "the swing never hit";
    Frames(static_cast<int>(TimeScaleGauge::HoldSeconds * 60.0f));
    EXPECT_EQ(gauge->shownPercent, 100);
}
