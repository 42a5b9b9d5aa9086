#include "Player/PlayerRig.h"

#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <gtest/gtest.h>

#include <SFML/Audio/Sound.hpp>

#include <algorithm>
#include <vector>

// The player being hit, dodging a hit, and hitting: what interrupts it, what a kill gives back, and
// the slow motion of a perfect dodge.

namespace
{
using namespace PlayerState;
using Key = sf::Keyboard::Key;

// Something the player can hit, kept as plain numbers.
struct Health
{
    float health = 10.0f;
    float maxHealth = 75.0f;
    std::vector<Vec2> knockbacks;  ///< one per hit taken
};

class TestEnemy : public EnemyParent
{
public:
    Health vitals;

    TestEnemy(GameData* data, Actor* target) : EnemyParent(data, target) {}

    Vec2 GetAimPoint() override { return position; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return vitals.health; }
    float GetMaxHealth() override { return vitals.maxHealth; }
    void ApplyDamage(float amount, Vec2 knockback) override
    {
        vitals.knockbacks.push_back(knockback);
        vitals.health -= amount;
    }
};

// A target that is no enemy (a crate, a dummy): hitting it gives nothing back.
class TestCrate : public Actor, public ITargetable
{
public:
    Health vitals;

    explicit TestCrate(GameData* data) : Actor(data), ITargetable(data, "DamageEnemy", false) {}

    Vec2 GetAimPoint() override { return position; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return vitals.health; }
    float GetMaxHealth() override { return vitals.maxHealth; }
    void ApplyDamage(float amount, Vec2) override { vitals.health -= amount; }
};

// An enemy's swing: one enabled damage area on a body of its own, noting what it hit.
class TestSwing : public Actor, public Damager
{
public:
    std::vector<ITargetable*> hits;

    /// The area covers left .. left + width and the 200 px above floorY.
    TestSwing(GameData* data, float left, float width, float floorY) : Actor(data), Damager(&body)
    {
        position = {left + width * 0.5f, floorY};
        body = Physics::CreateBody(data->worldId, 2, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, true);
        AddBoxArea("Swing", 5.0f, {width, 200.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}, AllBits);
    }

    void OnHit(ITargetable* target) override { hits.push_back(target); }
};

class PlayerCombatTest : public PlayerRigTest
{};

// A hit knocks the player into TakeDamage only when it is not attacking (its state deals 0) and the
// knock-back is not zero; health drops in every case, never below 0.
TEST_F(PlayerCombatTest, ApplyDamageInterruptsOnlyAnUnarmedStateWithAKnockback)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    player->attackData[LightAttack1].damageAmount = 3.0f;

    struct Case
    {
        const char* name;
        int state;
        Vec2 knockback;
        int expected;
    };
    const Case cases[] = {
        {"idle, pushed", Idle, {4.0f, -3.0f}, TakeDamage},
        {"idle, not pushed", Idle, {0.0f, 0.0f}, Idle},
        {"attacking, pushed", LightAttack1, {4.0f, -3.0f}, LightAttack1},
        {"hurt again, pushed", TakeDamage, {-2.0f, -1.0f}, TakeDamage},
        {"falling, pushed", Fall, {4.0f, -3.0f}, TakeDamage},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player->ChangeState(c.state);
        player->velocity = {1.0f, 1.0f};
        player->health = 30.0f;
        player->hitThisFrame = false;
        SpriteAnimation& animation = player->animations[c.state];
        animation.current = std::max(0, static_cast<int>(animation.frames.size()) - 1);

        player->ApplyDamage(5.0f, c.knockback);

        EXPECT_EQ(player->state, c.expected);
        EXPECT_FLOAT_EQ(player->health, 25.0f);
        EXPECT_TRUE(player->hitThisFrame);
        if (c.expected == TakeDamage)
        {
            EXPECT_EQ(player->velocity, c.knockback);
            EXPECT_EQ(player->animations[TakeDamage].current, 0) << "the hurt animation starts over";
        }
        else
        {
            EXPECT_EQ(player->velocity, Vec2(1.0f, 1.0f));
        }
    }

    player->ChangeState(Idle);
    player->ApplyDamage(40.0f, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(player->health, 0.0f) << "never below 0";
    rig->Frame();
    EXPECT_FALSE(player->hitThisFrame) << "cleared by the next update";
    EXPECT_EQ(player->state, Death);
}

TEST_F(PlayerCombatTest, CannotBeHitWhileDodgingOrDead)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    for (int state = 0; state < Count; ++state)
    {
        if (state == Dodge)
        {
            continue;
        }
        SCOPED_TRACE(PlayerStateName(state));
        player->ChangeState(state);
        EXPECT_EQ(player->CanBeHit(), state != DodgeBack && state != DodgeForeward && state != Death);
    }
}

// A kill of an enemy heals 22.5 for a big one (maximum health 100 or more), else 4, up to 45, and
// takes a notch off the rage counter; the notch that fills the bar plays the ready sound. A hit
// that kills nothing, or kills what is no enemy, gives nothing.
TEST_F(PlayerCombatTest, OnHitRewardsOnlyTheKillOfAnEnemy)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);

    struct Case
    {
        const char* name;
        bool enemy;
        float targetHealth;
        float targetMaxHealth;
        float playerHealth;
        int rage;
        // Expected:
        float healthAfter;
        int rageAfter;
        bool readySound = false;
    };
    const Case cases[] = {
        {"ordinary kill", true, 10.0f, 75.0f, 20.0f, 25, 24.0f, 24},
        {"big kill", true, 10.0f, 100.0f, 20.0f, 25, 42.5f, 24},
        {"big kill near full", true, 10.0f, 150.0f, 40.0f, 10, 45.0f, 9},
        {"ordinary kill near full", true, 5.0f, 75.0f, 43.0f, 10, 45.0f, 9},
        {"kill that fills the bar", true, 10.0f, 75.0f, 20.0f, 1, 24.0f, 0, true},
        {"hit without a kill", true, 50.0f, 75.0f, 20.0f, 25, 20.0f, 25},
        {"hit on the dead", true, 0.0f, 75.0f, 20.0f, 25, 20.0f, 25},
        {"kill of a crate", false, 10.0f, 100.0f, 20.0f, 25, 20.0f, 25},
    };
    player->ChangeState(LightAttack1);
    player->attackData[LightAttack1].damageAmount = 10.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player->rageReadySound.stop();
        player->health = c.playerHealth;
        player->rageCounter = c.rage;
        player->hitLanded = false;
        Health* vitals = nullptr;
        ITargetable* target = nullptr;
        if (c.enemy)
        {
            auto* enemy = new TestEnemy(&rig->Data(), player);
            vitals = &enemy->vitals;
            target = enemy;
        }
        else
        {
            auto* crate = new TestCrate(&rig->Data());
            vitals = &crate->vitals;
            target = crate;
        }
        vitals->health = c.targetHealth;
        vitals->maxHealth = c.targetMaxHealth;

        player->OnHit(target);

        EXPECT_FLOAT_EQ(vitals->health, c.targetHealth - 10.0f) << "the state's damage";
        EXPECT_TRUE(player->hitLanded);
        EXPECT_FLOAT_EQ(player->health, c.healthAfter);
        EXPECT_EQ(player->rageCounter, c.rageAfter);
        EXPECT_EQ(player->rageReadySound.getStatus() == sf::Sound::Playing, c.readySound);
    }

    player->hitLanded = false;
    player->OnHit(nullptr);
    EXPECT_FALSE(player->hitLanded) << "nothing for no target";
}

// The push a hit gives: 0.4 x the walking speed along the facing, doubled by the charged attack,
// none for the dash and the flurry.
TEST_F(PlayerCombatTest, OnHitPushesTheTargetAlongTheFacing)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Facing(), -1);
    struct Case
    {
        int state;
        float push;
    };
    for (const Case& c : {Case{LightAttack1, -1.7f}, Case{HeavyAttack, -1.7f}, Case{ChargedAttack, -3.4f},
                          Case{DashAttack, 0.0f}, Case{FlurryAttack, 0.0f}})
    {
        SCOPED_TRACE(PlayerStateName(c.state));
        player->ChangeState(c.state);
        auto* enemy = new TestEnemy(&rig->Data(), player);
        enemy->vitals.health = 50.0f;
        player->OnHit(enemy);
        ASSERT_EQ(enemy->vitals.knockbacks.size(), 1u);
        EXPECT_NEAR(enemy->vitals.knockbacks[0].x, c.push, 1e-4f);
        EXPECT_FLOAT_EQ(enemy->vitals.knockbacks[0].y, 0.0f);
    }
}

// An enemy swing reaching the dodging player is a perfect dodge: the whole game at 20 % for 0.3 s of
// real time and the camera zooming in to 0.8, back to 1 when the dodge ends. From Idle only the body
// box counts; a dodge out of a walk carries the 800 px wide box, which reaches the swing at once.
TEST_F(PlayerCombatTest, PerfectDodgeSlowsTheGameAndZoomsIn)
{
    struct Case
    {
        const char* name;
        bool fromWalk;
        float swingLeft;  ///< pixels
        int withinFrames;
    };
    for (const Case& c :
         {Case{"back dodge, body box", false, 760.0f, 10}, Case{"forward dodge, wide box", true, 1000.0f, 2}})
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<PlayerRig>();
        Player* player = StandingPlayer(600.0f);
        ASSERT_NE(player, nullptr);
        auto* swing = new TestSwing(&rig->Data(), c.swingLeft, 100.0f, PlayerRig::FloorTop);
        GameData& data = rig->Data();
        rig->Frames(2);
        ASSERT_EQ(data.timeScalePercent, 100);
        EXPECT_TRUE(swing->hits.empty()) << "out of reach before the dodge";

        if (c.fromWalk)
        {
            rig->keys.SetKey(Key::D, true);
            rig->Frames(2);
            rig->Tap(Key::LAlt);
            ASSERT_EQ(player->state, DodgeForeward);
        }
        else
        {
            rig->Tap(Key::LAlt);
            ASSERT_EQ(player->state, DodgeBack);
        }
        // The wide box may meet the swing in the physics step of the dodge's own frame.
        const int slowed =
            data.timeScalePercent == 20
                ? 0
                : rig->FramesUntil([&] { return data.timeScalePercent == 20; }, c.withinFrames);
        ASSERT_GE(slowed, 0) << "the swing reached the dodge";
        EXPECT_TRUE(player->state == DodgeBack || player->state == DodgeForeward);
        EXPECT_FLOAT_EQ(data.slowMotionRemaining, 0.3f);
        EXPECT_TRUE(swing->hits.empty()) << "a perfect dodge is no hit";
        ASSERT_EQ(rig->stage->camera->zoomLayers.count("Player"), 1u);
        EXPECT_FLOAT_EQ(rig->stage->camera->zoomLayers.at("Player").tween.to, 0.8f);

        rig->Frame();
        EXPECT_NEAR(data.dt, 1.0f / 300.0f, 1e-5f) << "a fifth of the frame time";
        rig->Frames(5);
        EXPECT_LT(rig->stage->camera->zoom, 0.95f) << "zooming in";

        // The slow motion runs out after 0.3 s of real time; the dodge ends and zooms back.
        ASSERT_GT(rig->FramesUntil([&] { return data.timeScalePercent == 100; }, 30), 0);
        ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 60), 0);
        EXPECT_FLOAT_EQ(rig->stage->camera->zoomLayers.at("Player").tween.to, 1.0f);
        rig->Frames(40);
        EXPECT_NEAR(rig->stage->camera->zoom, 1.0f, 0.01f);
        rig->keys.ReleaseAll();

        // Outside a dodge an ignored hit changes nothing.
        for (const int state : {Idle, Death})
        {
            player->ChangeState(state);
            const float remaining = data.slowMotionRemaining;
            player->OnHitIgnored();
            EXPECT_EQ(data.timeScalePercent, 100);
            EXPECT_EQ(data.slowMotionRemaining, remaining);
        }
    }
}
}
