#include "Boss/MechaRig.h"

#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossUI.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{
constexpr float Pixels = Physics::PixelsPerMeter;
constexpr float RushStep = 2000.0f / 60.0f;  // pixels per update at 2000 px/s
constexpr float WalkStep = 200.0f / 60.0f;   // pixels per update at 200 px/s
constexpr int MaxUpdates = 1200;             // 20 s: more than any attack takes

class BossMechaV2Test : public MechaTest
{
protected:
    /// A target kept offset pixels from the boss, in place of the player.
    FixedTarget* AimAt(BossMechaV2* boss, Vec2 offset)
    {
        auto* aim = new FixedTarget(&rig->Data());
        aim->followed = boss;
        aim->offset = offset;
        boss->target = aim;
        return aim;
    }
    /// The boss within reach of the player, its attacks held off by a long cooldown, standing and
    /// facing the player.
    BossMechaV2* WaitingBoss(float x)
    {
        BossMechaV2* boss = Boss(x);
        boss->cooldownLeft = 100.0f;
        rig->Frames(3);
        return boss;
    }
    /// Updates until the boss leaves Attack; each() runs after every update with the animation and
    /// frame that were on show in it. The number of updates, or -1 when the attack never ended.
    int RunAttack(BossMechaV2* boss, const std::function<void(int animation, int frame)>& each)
    {
        for (int i = 1; i <= MaxUpdates; ++i)
        {
            const int animation = boss->animIndex;
            const int frame = ShownFrame(boss);
            rig->Frame();
            each(animation, frame);
            if (boss->state != EnemyState::Attack)
            {
                return i;
            }
        }
        return -1;
    }
    template <class T>
    [[nodiscard]] int CountOf() const
    {
        return static_cast<int>(std::count_if(rig->stage->actors->begin(), rig->stage->actors->end(),
                                              [](Actor* a) { return dynamic_cast<T*>(a) != nullptr; }));
    }
};

// A door that counts how often the fight opened it.
class CountingDoor : public Interactable
{
public:
    explicit CountingDoor(GameData* data) : Interactable(data) {}
    void Interact() override { ++opened; }
    int opened = 0;
};

struct AreaCase
{
    const char* name;
    Vec2 centre;  ///< pixels from the body origin, y down
    Vec2 size;    ///< pixels
};

// The five areas lie on the sides their names say, sized from the 200 x 200 body, and start off; the
// damage box the player's swings look for covers the body twice as tall as it is wide.
TEST_F(BossMechaV2Test, BodyAndAreasTakeTheirPlaces)
{
    Stage(3000.0f);
    BossMechaV2* boss = Boss(0.0f);
    const AreaCase cases[] = {
        {"Charge_left", {-300.0f, -50.0f}, {300.0f, 300.0f}},
        {"Charge_right", {300.0f, -50.0f}, {300.0f, 300.0f}},
        {"Ground_Smash", {0.0f, 0.0f}, {300.0f, 200.0f}},
        {"Basic_left", {-400.0f, -50.0f}, {400.0f, 300.0f}},
        {"Basic_right", {400.0f, -50.0f}, {400.0f, 300.0f}},
    };
    const auto extent = [](const b2Polygon& polygon) {
        Vec2 low{1e9f, 1e9f};
        Vec2 high{-1e9f, -1e9f};
        for (int i = 0; i < polygon.count; ++i)
        {
            low = {std::min(low.x, polygon.vertices[i].x), std::min(low.y, polygon.vertices[i].y)};
            high = {std::max(high.x, polygon.vertices[i].x), std::max(high.y, polygon.vertices[i].y)};
        }
        return (high - low) * Pixels;
    };
    EXPECT_EQ(boss->areas.size(), std::size(cases));
    for (const AreaCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(boss->areas.count(c.name), 1u);
        const DamageArea& area = boss->areas.at(c.name);
        const b2Polygon polygon = b2Shape_GetPolygon(area.shape);
        EXPECT_NEAR(polygon.centroid.x * Pixels, c.centre.x, 0.01f);
        EXPECT_NEAR(-polygon.centroid.y * Pixels, c.centre.y, 0.01f);
        EXPECT_NEAR(extent(polygon).x, c.size.x, 1.5f);
        EXPECT_NEAR(extent(polygon).y, c.size.y, 1.5f);
        EXPECT_FALSE(area.enabled);
        EXPECT_EQ(b2Shape_GetFilter(area.shape).maskBits, 0u);
    }

    b2ShapeId shapes[16];
    const int count = b2Body_GetShapes(boss->body, shapes, 16);
    int damageBoxes = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto* data = static_cast<ShapeUserData*>(b2Shape_GetUserData(shapes[i]));
        if (data == nullptr || data->tag != "DamageEnemy")
        {
            continue;
        }
        ++damageBoxes;
        const b2Polygon box = b2Shape_GetPolygon(shapes[i]);
        EXPECT_NEAR(-box.centroid.y * Pixels, -100.0f, 0.01f);
        EXPECT_NEAR(extent(box).x, 200.0f, 1.5f);
        EXPECT_NEAR(extent(box).y, 400.0f, 1.5f);
        EXPECT_EQ(b2Shape_GetFilter(shapes[i]).maskBits & 0x1u, 0u) << "the level never touches it";
    }
    EXPECT_EQ(damageBoxes, 1);
}

struct RangeCase
{
    float offset;  ///< pixels along x from the boss to the aim point
    bool chases;
};

// The boss wakes at 1000 px on either side and not a tenth of a pixel beyond.
TEST_F(BossMechaV2Test, ChasesFromDetectionRange)
{
    Stage(3500.0f);
    const RangeCase cases[] = {
        {999.0f, true}, {1000.0f, true}, {1000.1f, false}, {-1000.0f, true}, {-1000.1f, false},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(c.offset);
        BossMechaV2* boss = Boss(0.0f);
        FixedTarget* aim = AimAt(boss, {c.offset, 0.0f});
        rig->Frames(3);
        EXPECT_EQ(boss->state, c.chases ? EnemyState::Chase : EnemyState::Idle);
        EXPECT_EQ(boss->animIndex, c.chases ? BossMechaV2::WalkAnimation : BossMechaV2::IdleAnimation);
        delete boss;
        delete aim;
    }
}

struct StandCase
{
    float offset;     ///< pixels along x from the boss to the aim point
    float velocityX;  ///< the walk direction it settles on
};

// Within 600 px the boss stands facing the player while its cooldown runs; beyond, it walks at it.
TEST_F(BossMechaV2Test, StandsAtAttackRangeDuringTheCooldown)
{
    Stage(3500.0f);
    const StandCase cases[] = {{600.0f, 0.0f}, {600.1f, 1.0f}, {-600.0f, 0.0f}, {-600.1f, -1.0f}};
    for (const StandCase& c : cases)
    {
        SCOPED_TRACE(c.offset);
        BossMechaV2* boss = Boss(0.0f);
        boss->cooldownLeft = 100.0f;
        FixedTarget* aim = AimAt(boss, {c.offset, 0.0f});
        rig->Frames(3);
        EXPECT_EQ(boss->state, EnemyState::Chase);
        EXPECT_FLOAT_EQ(boss->velocity.x, c.velocityX);
        EXPECT_EQ(boss->FacingLeft(), c.offset < 0.0f);
        delete boss;
        delete aim;
    }
}

// Against the real player: the boss walks at 200 px/s until it is within 600 px of the player's aim
// point, and waits there. Its steps sound while it walks; the 5 s tone is never cut short.
TEST_F(BossMechaV2Test, WalksUpToThePlayerAndWaits)
{
    Player* player = Stage(1000.0f);
    player->healthDrain = 0.0f;
    BossMechaV2* boss = Boss(100.0f);
    boss->cooldownLeft = 100.0f;
    StartCounter steps(boss->walkSound);
    float lastX = boss->position.x;
    bool hasWalked = false;
    const int frames = rig->FramesUntil(
        [&] {
            const bool walking = boss->velocity.x != 0.0f;
            if (walking)
            {
                EXPECT_NEAR(boss->position.x - lastX, WalkStep, 0.5f);
            }
            hasWalked = hasWalked || walking;
            lastX = boss->position.x;
            steps.Read();
            return boss->state == EnemyState::Chase && hasWalked && !walking;
        },
        600);
    ASSERT_GT(frames, 0);
    const float distance = (player->GetAimPoint() - boss->position).Length();
    EXPECT_LE(distance, 600.0f);
    EXPECT_GT(distance, 600.0f - WalkStep - 1.0f);
    const float stoppedAt = boss->position.x;
    rig->Frames(60);
    EXPECT_EQ(boss->state, EnemyState::Chase);
    EXPECT_NEAR(boss->position.x, stoppedAt, 0.5f);
    EXPECT_EQ(steps.starts, 1);
}

// The cooldown starts at 0, so the first attack comes on the update after the boss wakes; every later
// one waits a full second (60 updates) after the previous one ended.
TEST_F(BossMechaV2Test, FirstAttackAtOnceLaterOnesAfterTheCooldown)
{
    Player* player = Stage(500.0f);
    player->healthDrain = 0.0f;
    BossMechaV2* boss = Boss(0.0f);
    std::vector<int> starts;
    std::vector<int> ends;
    std::vector<bool> walkedBefore;
    bool walked = false;
    for (int update = 1; update <= 4 * MaxUpdates && starts.size() < 4; ++update)
    {
        const EnemyState before = boss->state;
        rig->Frame();
        walked = walked || (boss->state == EnemyState::Chase && boss->velocity.x != 0.0f);
        if (before != EnemyState::Attack && boss->state == EnemyState::Attack)
        {
            starts.push_back(update);
            walkedBefore.push_back(walked);
        }
        if (before == EnemyState::Attack && boss->state != EnemyState::Attack)
        {
            ends.push_back(update);
            walked = false;
        }
    }
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0], 2) << "awake on the first update, attacking on the second";
    for (size_t i = 1; i < starts.size(); ++i)
    {
        SCOPED_TRACE(i);
        const int gap = starts[i] - ends[i - 1];
        EXPECT_GE(gap, 60);
        if (!walkedBefore[i])
        {
            EXPECT_LE(gap, 61);
        }
    }
}

// Each attack is drawn with a third of the chances, and only the charge starts the drill.
TEST_F(BossMechaV2Test, AttacksAreDrawnEvenly)
{
    Stage(800.0f);
    BossMechaV2* boss = Boss(0.0f);
    StartCounter drill(boss->drillSound);
    int counts[BossMechaV2::AnimationCount] = {};
    Random::Seed(99u);
    for (int i = 0; i < 300; ++i)
    {
        boss->EnterAttack();
        drill.Read();
        ++counts[boss->animIndex];
    }
    for (const int attack :
         {BossMechaV2::BasicAnimation, BossMechaV2::ChargeAnimation, BossMechaV2::TakeOffAnimation})
    {
        SCOPED_TRACE(attack);
        EXPECT_GT(counts[attack], 70);
        EXPECT_LT(counts[attack], 130);
    }
    EXPECT_EQ(counts[BossMechaV2::BasicAnimation] + counts[BossMechaV2::ChargeAnimation] +
                  counts[BossMechaV2::TakeOffAnimation],
              300);
    EXPECT_EQ(drill.starts, counts[BossMechaV2::ChargeAnimation]);
}

// The basic strike hurts on the side the boss faces while frame 8 shows, and not a moment after; the
// boss does not move.
TEST_F(BossMechaV2Test, BasicStrikeOnTheFacingSide)
{
    for (const float playerX : {300.0f, -300.0f})
    {
        SCOPED_TRACE(playerX);
        FreshRig();
        Player* player = Stage(playerX);
        player->healthDrain = 0.0f;
        BossMechaV2* boss = WaitingBoss(0.0f);
        ASSERT_EQ(boss->FacingLeft(), playerX < 0.0f);
        const std::string own = playerX < 0.0f ? "Basic_left" : "Basic_right";
        const std::string other = playerX < 0.0f ? "Basic_right" : "Basic_left";
        const float healthBefore = player->health;
        const float x = boss->position.x;
        int strikeUpdates = 0;
        StartAttack(boss, BossMechaV2::BasicAnimation);
        const int updates = RunAttack(boss, [&](int, int frame) {
            SCOPED_TRACE(frame);
            const bool striking = frame == BossMechaV2::BasicStrikeFrame;
            strikeUpdates += striking ? 1 : 0;
            EXPECT_EQ(boss->IsAreaEnabled(own), striking);
            EXPECT_FALSE(boss->IsAreaEnabled(other));
            EXPECT_NEAR(boss->position.x, x, 0.5f);
        });
        EXPECT_EQ(updates, 14) << "11 frames of one update but frame 8 of three, then the end";
        EXPECT_EQ(strikeUpdates, MechaFixture::StrikeUpdates);
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_LT(player->health, healthBefore) << "the strike reached the player";
    }
}

struct ChargeCase
{
    float playerX;
    const char* own;
    const char* other;
};

// The charge rushes at 2000 px/s toward the side the boss faces while frames 11 to 16 show, stops on
// frame 17 and runs into the player on the way; the other side's area stays off throughout.
TEST_F(BossMechaV2Test, ChargeRushesTowardThePlayer)
{
    const ChargeCase cases[] = {{500.0f, "Charge_right", "Charge_left"},
                                {-500.0f, "Charge_left", "Charge_right"}};
    for (const ChargeCase& c : cases)
    {
        SCOPED_TRACE(c.playerX);
        FreshRig();
        Player* player = Stage(c.playerX);
        player->healthDrain = 0.0f;
        BossMechaV2* boss = WaitingBoss(0.0f);
        const float sign = c.playerX < 0.0f ? -1.0f : 1.0f;
        const float healthBefore = player->health;
        int rushUpdates = 0;
        float x = boss->position.x;
        StartAttack(boss, BossMechaV2::ChargeAnimation);
        const int updates = RunAttack(boss, [&](int, int frame) {
            SCOPED_TRACE(frame);
            const bool rushing =
                frame >= BossMechaV2::ChargeRushFrame && frame < BossMechaV2::ChargeStopFrame;
            rushUpdates += rushing ? 1 : 0;
            EXPECT_NEAR(boss->position.x - x, rushing ? sign * RushStep : 0.0f, 1.0f);
            EXPECT_EQ(boss->IsAreaEnabled(c.own), rushing);
            EXPECT_FALSE(boss->IsAreaEnabled(c.other));
            x = boss->position.x;
        });
        EXPECT_EQ(updates, 20) << "19 frames of one update, then the end";
        EXPECT_EQ(rushUpdates, 6);
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_LT(player->health, healthBefore) << "the rush ran into the player";
    }
}

// A wall stops the rush; frame 11 sets it going again on every update it shows, so the boss only
// stays put once the rush frame is over.
TEST_F(BossMechaV2Test, WallStopsTheRush)
{
    Player* player = Stage(-400.0f);
    player->healthDrain = 0.0f;
    rig->Wall(250.0f);
    BossMechaV2* boss = WaitingBoss(0.0f);
    boss->SetFacing(true);
    StartAttack(boss, BossMechaV2::ChargeAnimation);
    bool stoppedInTheRush = false;
    ASSERT_GT(RunAttack(boss,
                        [&](int, int frame) {
                            const bool rushFrames =
                                frame > BossMechaV2::ChargeRushFrame && frame < BossMechaV2::ChargeStopFrame;
                            stoppedInTheRush = stoppedInTheRush || (rushFrames && boss->velocity.x == 0.0f);
                        }),
              0);
    EXPECT_TRUE(stoppedInTheRush);
    EXPECT_LE(boss->position.x + BodyRadius, 252.0f) << "pushed back out of the wall, not through it";
}

struct SmashCase
{
    int landingUpdates;
};

// The ground smash: the launch sound once though frame 15 shows three updates; the rise at 2000 px/s
// from frame 19 with gravity off; at least 3 s of hovering at that height, drifting toward the player
// at 200 px/s; the drop; "Ground_Smash" on for the landing update and the next tick only, whatever
// the landing's length; then back to Idle.
TEST_F(BossMechaV2Test, GroundSmashHoversThenLands)
{
    for (const SmashCase c : {SmashCase{1}, SmashCase{5}})
    {
        SCOPED_TRACE(c.landingUpdates);
        FreshRig();
        Player* player = Stage(500.0f, c.landingUpdates);
        player->healthDrain = 0.0f;
        BossMechaV2* boss = WaitingBoss(0.0f);
        StartCounter launch(boss->launchSound);
        const float groundY = boss->position.y;
        int riseUpdates = 0;
        int holdUpdates = 0;
        int landingUpdate = 0;
        int update = 0;
        float hoverY = 0.0f;
        std::vector<bool> smashOn;
        Vec2 last = boss->position;
        StartAttack(boss, BossMechaV2::TakeOffAnimation);
        RunAttack(boss, [&](int animation, int frame) {
            ++update;
            launch.Read();
            const Vec2 moved = boss->position - last;
            last = boss->position;
            smashOn.push_back(boss->IsAreaEnabled("Ground_Smash"));
            if (animation == BossMechaV2::TakeOffAnimation && frame >= BossMechaV2::RiseFrame &&
                boss->animIndex == BossMechaV2::TakeOffAnimation)
            {
                ++riseUpdates;
                EXPECT_NEAR(moved.y, -RushStep, 1.0f);
                hoverY = boss->position.y;
            }
            if (animation == BossMechaV2::HoverAnimation && boss->velocity.y == 0.0f && !boss->landed &&
                boss->animIndex == BossMechaV2::HoverAnimation)
            {
                ++holdUpdates;
                EXPECT_NEAR(boss->position.y, hoverY, 0.5f) << "hovering at the height it rose to";
                EXPECT_EQ(b2Body_GetGravityScale(boss->body), 0.0f);
                if (holdUpdates <= 30)
                {
                    EXPECT_NEAR(moved.x, WalkStep, 0.5f) << "drifting toward the player";
                }
            }
            if (animation == BossMechaV2::HoverAnimation && boss->animIndex == BossMechaV2::LandingAnimation)
            {
                landingUpdate = update;
            }
        });
        EXPECT_EQ(launch.starts, 1);
        EXPECT_EQ(riseUpdates, MechaFixture::RiseUpdates + 1) << "frame 19, then the last frame";
        EXPECT_NEAR(hoverY, groundY - riseUpdates * RushStep, 2.0f);
        EXPECT_GE(holdUpdates, 180) << "3 s of hovering";
        EXPECT_LE(holdUpdates, 182);
        ASSERT_GT(landingUpdate, 0);
        for (int i = 0; i < static_cast<int>(smashOn.size()); ++i)
        {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(smashOn[i], i + 1 == landingUpdate);
        }
        EXPECT_EQ(static_cast<int>(smashOn.size()), landingUpdate + c.landingUpdates);
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_EQ(b2Body_GetGravityScale(boss->body), 1.0f);
        EXPECT_FALSE(boss->launchSoundPlayed);
        EXPECT_EQ(boss->hoverTimer, 0.0f);
        EXPECT_NEAR(boss->position.y, groundY, 2.0f) << "back on the floor";
    }
}

// Every smash plays the launch sound once, the second as the first.
TEST_F(BossMechaV2Test, LaunchSoundOncePerSmash)
{
    Player* player = Stage(300.0f);
    player->healthDrain = 0.0f;
    BossMechaV2* boss = WaitingBoss(0.0f);
    StartCounter launch(boss->launchSound);
    for (int smash = 1; smash <= 2; ++smash)
    {
        SCOPED_TRACE(smash);
        StartAttack(boss, BossMechaV2::TakeOffAnimation);
        ASSERT_GT(RunAttack(boss, [&](int, int) { launch.Read(); }), 0);
        EXPECT_EQ(launch.starts, smash);
    }
}

// Asked for on every update, the flying and landing sounds start only when idle: a restart every
// update would stutter. A 5 s tone outlasts the hover and the landing, so each starts once.
TEST_F(BossMechaV2Test, FlyingAndLandingSoundsStartOnlyWhenIdle)
{
    Player* player = Stage(300.0f, 8);
    player->healthDrain = 0.0f;
    BossMechaV2* boss = WaitingBoss(0.0f);
    StartCounter flying(boss->flyingSound);
    StartCounter landing(boss->landingSound);
    int hoverUpdates = 0;
    int landingUpdates = 0;
    StartAttack(boss, BossMechaV2::TakeOffAnimation);
    ASSERT_GT(RunAttack(boss,
                        [&](int animation, int) {
                            flying.Read();
                            landing.Read();
                            hoverUpdates += animation == BossMechaV2::HoverAnimation ? 1 : 0;
                            landingUpdates += animation == BossMechaV2::LandingAnimation ? 1 : 0;
                        }),
              0);
    EXPECT_GT(hoverUpdates, 180);
    EXPECT_GE(landingUpdates, 8);
    EXPECT_EQ(flying.starts, 1);
    EXPECT_EQ(landing.starts, 1);
    EXPECT_EQ(boss->landingSound->Sound(), nullptr) << "stopped as the landing ended";
}

struct HitCase
{
    float amount;
    bool dies;
};

// A hit it survives plays the damaged sound; a lethal one kills the boss within the same call, with
// the death sound instead.
TEST_F(BossMechaV2Test, HitsHurtAndALethalOneKillsAtOnce)
{
    Stage(800.0f);
    const HitCase cases[] = {{1.0f, false}, {99.5f, false}, {100.0f, true}, {250.0f, true}};
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.amount);
        BossMechaV2* boss = Boss(0.0f);
        StartCounter damaged(boss->damagedSound);
        StartCounter death(boss->deathSound);
        boss->TakeDamage(c.amount, {0.0f, 0.0f});
        damaged.Read();
        death.Read();
        EXPECT_FLOAT_EQ(boss->health, 100.0f - c.amount);
        EXPECT_EQ(boss->dead, c.dies);
        EXPECT_EQ(boss->state == EnemyState::Dead, c.dies);
        EXPECT_EQ(b2Body_IsValid(boss->body), !c.dies);
        EXPECT_EQ(damaged.starts, c.dies ? 0 : 1);
        EXPECT_EQ(death.starts, c.dies ? 1 : 0);
        delete boss;
    }
}

struct DeathCase
{
    bool linked;  ///< a manager in the arena, bound to the boss
};

// Death bursts the boss into its eight limbs, tells a linked manager (and opens no door a second
// time), and the boss leaves the scene 5 s later; without a manager only the enemy's part runs.
TEST_F(BossMechaV2Test, DeathBurstsIntoLimbsTellsTheManagerAndLeaves)
{
    for (const DeathCase c : {DeathCase{true}, DeathCase{false}})
    {
        SCOPED_TRACE(c.linked);
        FreshRig();
        Stage(800.0f);
        BossManager* manager = c.linked ? new BossManager(&rig->Data(), {0.0f, 0.0f}) : nullptr;
        auto* door = new CountingDoor(&rig->Data());
        BossMechaV2* boss = Boss(0.0f);
        if (manager != nullptr)
        {
            manager->requiredDoor = door;
            boss->manager = manager;
            manager->boss = boss;
        }
        rig->Frames(2);
        EXPECT_EQ(door->opened, c.linked ? 1 : 0) << "the first sight of the player";
        const int limbsBefore = CountOf<Limbs>();
        boss->TakeDamage(500.0f, {0.0f, 0.0f});
        EXPECT_EQ(CountOf<Limbs>() - limbsBefore, 8);
        EXPECT_FALSE(boss->CanBeHit());
        if (manager != nullptr)
        {
            EXPECT_TRUE(manager->bossDead);
            EXPECT_EQ(manager->fightState, BossManager::BossKilled);
        }
        const int frames = rig->FramesUntil([&] { return !rig->InScene(boss); }, 400);
        EXPECT_GE(frames, 299);
        EXPECT_LE(frames, 302);
        EXPECT_EQ(door->opened, c.linked ? 1 : 0);
        if (manager != nullptr)
        {
            EXPECT_EQ(manager->boss, nullptr);
        }
    }
}

// The required door opens the first time the boss wakes to the player, never while it sleeps, and
// not again when it wakes after an attack.
TEST_F(BossMechaV2Test, FirstSightOpensTheRequiredDoorOnce)
{
    Stage(3500.0f);
    auto* manager = new BossManager(&rig->Data(), {0.0f, 0.0f});
    auto* door = new CountingDoor(&rig->Data());
    manager->requiredDoor = door;
    BossMechaV2* boss = Boss(0.0f);
    boss->manager = manager;
    manager->boss = boss;
    FixedTarget* aim = AimAt(boss, {1500.0f, 0.0f});
    rig->Frames(30);
    EXPECT_EQ(door->opened, 0);
    EXPECT_EQ(manager->fightState, BossManager::Waiting);
    aim->offset = {500.0f, 0.0f};
    rig->Frame();
    EXPECT_EQ(boss->state, EnemyState::Chase);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(manager->fightState, BossManager::Fighting);
    const int frames = rig->FramesUntil([&] { return boss->state == EnemyState::Idle; }, MaxUpdates);
    ASSERT_GT(frames, 0) << "an attack came and ended";
    rig->Frames(3);
    EXPECT_EQ(boss->state, EnemyState::Chase);
    EXPECT_EQ(door->opened, 1);
}

// Without its sheets the boss builds on the fallback picture, says which files are missing, and holds
// whatever attack it draws: an empty sheet never finishes.
TEST_F(BossMechaV2Test, MissingSheetsFallBackAndHoldTheAttack)
{
    StandingPlayer(400.0f);
    testing::internal::CaptureStdout();
    BossMechaV2* boss = Boss(0.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(boss->animations.size(), static_cast<size_t>(BossMechaV2::AnimationCount));
    for (const char* sheet :
         {"idle_sheet", "walk_sheet", "Att_basic", "charge_sheet", "A2_P1", "A2_P2", "A2_P3"})
    {
        SCOPED_TRACE(sheet);
        EXPECT_NE(printed.find(std::string(sheet) + "_Info.txt\" doesn't exist"), std::string::npos)
            << printed;
    }
    for (int i = 0; i < BossMechaV2::AnimationCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(boss->animations[i].last, -1);
        EXPECT_NE(boss->sprites[i].sprite.getTexture(), nullptr) << "the fallback picture";
    }
    rig->Frames(300);
    EXPECT_EQ(boss->state, EnemyState::Attack);
    EXPECT_TRUE(boss->animIndex == BossMechaV2::BasicAnimation ||
                boss->animIndex == BossMechaV2::ChargeAnimation ||
                boss->animIndex == BossMechaV2::TakeOffAnimation);
    EXPECT_FALSE(boss->HasActiveArea());
}

struct EmptySheetCase
{
    const char* sheet;
    int attack;  ///< the animation the attack starts with
    int held;    ///< the animation it is held in
};

// One empty "once" sheet among good ones: its phase is held for good, with no area left on.
TEST_F(BossMechaV2Test, AnEmptyOnceSheetHoldsItsPhase)
{
    const EmptySheetCase cases[] = {
        {"Att_basic", BossMechaV2::BasicAnimation, BossMechaV2::BasicAnimation},
        {"charge_sheet", BossMechaV2::ChargeAnimation, BossMechaV2::ChargeAnimation},
        {"A2_P1", BossMechaV2::TakeOffAnimation, BossMechaV2::TakeOffAnimation},
        {"A2_P3", BossMechaV2::TakeOffAnimation, BossMechaV2::LandingAnimation},
    };
    for (const EmptySheetCase& c : cases)
    {
        SCOPED_TRACE(c.sheet);
        FreshRig();
        MechaFixture::WriteAll();
        MechaFixture::WriteSheet(c.sheet, {});
        Player* player = StandingPlayer(400.0f);
        player->healthDrain = 0.0f;
        BossMechaV2* boss = WaitingBoss(0.0f);
        StartAttack(boss, c.attack);
        rig->Frames(400);
        EXPECT_EQ(boss->state, EnemyState::Attack);
        EXPECT_EQ(boss->animIndex, c.held);
        EXPECT_FALSE(boss->HasActiveArea());
    }
}

// With no target the boss neither wakes nor walks, and an attack forced on it ends where it began
// (the smash hovers in place); its bar draws nothing.
TEST_F(BossMechaV2Test, WithoutATargetNothingHarmfulHappens)
{
    Stage(300.0f);
    BossMechaV2* boss = Boss(0.0f);
    boss->target = nullptr;
    rig->Frames(120);
    EXPECT_EQ(boss->state, EnemyState::Idle);
    EXPECT_NEAR(boss->position.x, 0.0f, 0.5f);

    boss->ChangeState(EnemyState::Chase);
    rig->Frames(60);
    EXPECT_EQ(boss->state, EnemyState::Chase);
    EXPECT_FLOAT_EQ(boss->velocity.x, 0.0f);
    EXPECT_NEAR(boss->position.x, 0.0f, 0.5f);

    for (const int attack : {BossMechaV2::TakeOffAnimation, BossMechaV2::BasicAnimation})
    {
        SCOPED_TRACE(attack);
        StartAttack(boss, attack);
        ASSERT_GT(RunAttack(boss, [](int, int) {}), 0);
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_NEAR(boss->position.x, 0.0f, 0.5f);
    }
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(64, 64));
    boss->Draw(texture);
    boss->bossUI->Update(EnemyRig::Dt);
    boss->bossUI->Draw(texture);
}

// The sprite of the animation on show is drawn at the boss's feet: the standing sheet while idle, the
// walking one in a chase, and nothing once the boss is dead.
TEST_F(BossMechaV2Test, DrawsTheAnimationOnShow)
{
    Stage(3500.0f);
    BossMechaV2* boss = Boss(600.0f);
    FixedTarget* aim = AimAt(boss, {2000.0f, 0.0f});
    rig->Frames(2);
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(1600, 1080));
    const auto colourAtFeet = [&] {
        texture.clear(sf::Color::Black);
        boss->Draw(texture);
        texture.display();
        const sf::Image image = texture.getTexture().copyToImage();
        return image.getPixel(static_cast<unsigned>(boss->position.x),
                              static_cast<unsigned>(boss->position.y - 8.0f));
    };
    EXPECT_EQ(colourAtFeet(), MechaFixture::IdleColour);
    aim->offset = {700.0f, 0.0f};
    rig->Frames(2);
    ASSERT_EQ(boss->state, EnemyState::Chase);
    EXPECT_EQ(colourAtFeet(), MechaFixture::WalkColour);
    boss->TakeDamage(500.0f, {0.0f, 0.0f});
    EXPECT_EQ(colourAtFeet(), sf::Color::Black);
}
}
