#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr float Pixels = Physics::PixelsPerMeter;
const std::string HeavyFolder = std::string(HeavyMeleeEnemy::SpriteFolder) + "default";

class GroundEnemyParentTest : public EnemyRigTest
{
protected:
    /// Starts a walk toward +x (or -x) that will not end at its patrol target.
    static void WalkToward(GroundEnemyParent* enemy, float direction)
    {
        enemy->ChangeState(EnemyState::Patrol);
        enemy->patrolTarget = enemy->position.x + direction * 5000.0f;
        enemy->SetVelocity({direction, 0.0f}, true);
    }
};

// The heavy robot's body as its size (120 x 220) makes it: a wheel of radius 65 with the box on top, in
// the enemy category and blind to the player, other enemies and blood; the rays where the feet and the
// front are.
TEST_F(GroundEnemyParentTest, CreateBodyLaysOutShapesAndRays)
{
    StandingPlayer(200.0f);
    auto* enemy = rig->Spawn<HeavyMeleeEnemy>({1000.0f, 500.0f});
    b2ShapeId shapes[8];
    const int count = b2Body_GetShapes(enemy->body, shapes, 8);
    ASSERT_EQ(count, 5);  // wheel, box, damage box and the two attack areas
    int wheels = 0;
    int boxes = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto* data = static_cast<ShapeUserData*>(b2Shape_GetUserData(shapes[i]));
        if (data == nullptr || data->tag != "Enemy")
        {
            continue;
        }
        const b3Filter filter = b2Shape_GetFilter(shapes[i]);
        EXPECT_EQ(filter.categoryBits, 0x8u);
        EXPECT_EQ(filter.maskBits & 0x4cu, 0u);
        EXPECT_EQ(filter.maskBits & 0x21u, 0x21u);
        if (b2Shape_GetType(shapes[i]) == b2_circleShape)
        {
            const b2Circle circle = b2Shape_GetCircle(shapes[i]);
            EXPECT_NEAR(circle.radius * Pixels, 65.0f, 1e-3f);
            EXPECT_NEAR(circle.center.x, 0.0f, 1e-6f);
            EXPECT_NEAR(circle.center.y, 0.0f, 1e-6f);
            ++wheels;
        }
        else
        {
            const b2Polygon box = b2Shape_GetPolygon(shapes[i]);
            EXPECT_NEAR(box.centroid.x * Pixels, 0.0f, 1e-3f);
            EXPECT_NEAR(-box.centroid.y * Pixels, -130.0f, 1e-3f);
            ++boxes;
        }
    }
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(b2Body_IsFixedRotation(enemy->body));

    struct RayCase
    {
        const char* name;
        Vec2 offset;
        Vec2 direction;
        float length;
    };
    const RayCase rays[] = {
        {"GroundLeft", {-65.0f, 0.0f}, {0.0f, 1.0f}, 200.0f},
        {"GroundRight", {65.0f, 0.0f}, {0.0f, 1.0f}, 200.0f},
        {"SlopeHigh", {0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f},
        {"SlopeLow", {0.0f, 48.75f}, {1.0f, 0.0f}, 100.0f},
        {"GroundMiddle", {0.0f, 65.0f}, {0.0f, 1.0f}, 10.0f},
    };
    ASSERT_NE(enemy->groundRays, nullptr);
    EXPECT_EQ(enemy->groundRays->rays.size(), 5u);
    for (const RayCase& c : rays)
    {
        SCOPED_TRACE(c.name);
        const Ray& ray = enemy->groundRays->rays.at(c.name);
        EXPECT_NEAR(ray.offset.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(ray.offset.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(ray.direction.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(ray.direction.y, c.direction.y, 1e-6f);
        EXPECT_EQ(ray.length, c.length);
    }
    ASSERT_NE(enemy->lookRays, nullptr);
    EXPECT_EQ(enemy->lookRays->rays.at("playerLooker").offset, (Vec2{0.0f, -110.0f}));
}

// Walking +x into a wall: the two slope rays meet it at the same x, the robot records the wall as its
// patrol's right end and idles; its next patrol heads back and is not stopped by the old wall.
TEST_F(GroundEnemyParentTest, WallEndsTheWalkAndTheNextPatrolLeavesIt)
{
    StandingPlayer(-1000.0f);
    rig->Wall(1400.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1100.0f);
    rig->Frames(10);
    WalkToward(enemy, 1.0f);

    ASSERT_GT(rig->FramesUntil([&] { return enemy->state == EnemyState::Idle; }, 600), 0);
    EXPECT_EQ(enemy->moveState, GroundMoveState::BlockedRight);
    EXPECT_GT(enemy->position.x, 1300.0f - 1.0f);  // the slope ray's reach short of the wall
    EXPECT_LT(enemy->position.x, 1400.0f - 65.0f);
    EXPECT_NEAR(enemy->patrolRight, enemy->position.x, 2.0f);
    EXPECT_EQ(enemy->velocity, Vec2{});

    // The next patrol, as the idle state starts it.
    enemy->idleTimer = 100.0f;
    rig->Frame();
    ASSERT_EQ(enemy->state, EnemyState::Patrol);
    EXPECT_FALSE(GroundEnemyParent::IsBlockedOrLedge(enemy->moveState));
    EXPECT_EQ(enemy->prevMoveState, GroundMoveState::BlockedRight);
    EXPECT_LT(enemy->velocity.x, 0.0f);
    EXPECT_LT(enemy->patrolTarget, enemy->position.x);
    const float before = enemy->position.x;
    rig->Frames(10);
    EXPECT_EQ(enemy->state, EnemyState::Patrol);
    EXPECT_LT(enemy->position.x, before - 10.0f);
}

struct LedgeCase
{
    const char* name;
    bool chasing;  ///< the player stands across a gap in sight, so the walk is a chase
};

// At the end of a floor on the +x side the robot stops before it falls, records the edge and idles, also
// in the middle of a chase; and no chase starts while it stands at the ledge.
TEST_F(GroundEnemyParentTest, LedgeStopsAWalkOrAChase)
{
    for (const LedgeCase c : {LedgeCase{"patrol", false}, LedgeCase{"chase", true}})
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        rig->Floor(0.0f, 1400.0f);
        rig->Floor(1700.0f, 2600.0f);
        rig->SpawnPlayer({c.chasing ? 1850.0f : 2500.0f, EnemyRig::FloorTop});
        rig->Frames(20);
        auto* enemy = rig->SpawnOnFloor<RedRobot>(1000.0f);
        enemy->detectionRange = c.chasing ? 1000.0f : 100.0f;
        rig->Frames(5);
        if (!c.chasing)
        {
            WalkToward(enemy, 1.0f);
        }
        ASSERT_GT(
            rig->FramesUntil(
                [&] { return enemy->state == EnemyState::Chase || enemy->state == EnemyState::Patrol; }, 30),
            0);
        const int stopped = rig->FramesUntil([&] { return enemy->state == EnemyState::Idle; }, 600);
        ASSERT_GT(stopped, 0);
        EXPECT_EQ(enemy->moveState, GroundMoveState::LedgeRight);
        EXPECT_GT(enemy->position.x, 1400.0f - 55.0f - 10.0f);
        EXPECT_LT(enemy->position.x, 1400.0f);
        EXPECT_NEAR(enemy->patrolRight, enemy->position.x, 5.0f);

        const float y = enemy->position.y;
        rig->Frames(60);
        EXPECT_EQ(enemy->state, EnemyState::Idle);
        EXPECT_EQ(enemy->targetVisible, c.chasing);
        EXPECT_NEAR(enemy->position.y, y, 2.0f);
    }
}

// A chase starts only on visible ground that does not stop the walk.
TEST_F(GroundEnemyParentTest, TryChaseRefusedWhenBlockedOrAtALedge)
{
    StandingPlayer(200.0f);
    auto* enemy = rig->SpawnOnFloor<RedRobot>(600.0f);
    struct ChaseCase
    {
        GroundMoveState terrain;
        bool visible;
        bool chases;
    };
    const ChaseCase cases[] = {
        {GroundMoveState::BlockedRight, true, false}, {GroundMoveState::LedgeRight, true, false},
        {GroundMoveState::BlockedLeft, true, false},  {GroundMoveState::LedgeLeft, true, false},
        {GroundMoveState::Free, true, true},          {GroundMoveState::Landed, true, true},
        {GroundMoveState::RiseRight, true, true},     {GroundMoveState::Free, false, false},
    };
    for (const ChaseCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.terrain));
        enemy->ChangeState(EnemyState::Idle);
        enemy->moveState = c.terrain;
        enemy->targetVisible = c.visible;
        enemy->TryChase();
        EXPECT_EQ(enemy->state, c.chases ? EnemyState::Chase : EnemyState::Idle);
    }
}

// Up a ramp the low slope ray meets the rising ground first (RiseRight) and the climb keeps gravity on;
// turned around on the ramp, gravity goes off so the walk is not dragged down the slope, and comes back
// each time the ground falls away under the wheel, until the robot is down on the floor again.
TEST_F(GroundEnemyParentTest, GravitySwitchesOnSlopes)
{
    StandingPlayer(-1500.0f);
    // A 20 degree ramp from the floor at x 1081 up to a plateau whose top is at y 818.
    rig->Block({1305.1f, 938.6f}, {440.0f, 100.0f}, -20.0f);
    rig->Floor(1480.0f, 3000.0f, 818.0f, 200.0f);
    auto* enemy = rig->SpawnOnFloor<RedRobot>(900.0f);
    rig->Frames(10);
    ASSERT_TRUE(enemy->gravityOn);
    const float floorY = enemy->position.y;
    WalkToward(enemy, 1.0f);

    bool sawRise = false;
    bool sawClimb = false;
    const auto trace = [&](int i) {
        if (std::getenv("ENEMY_TRACE"))
        {
            std::printf("%d x %.1f y %.1f move %d grav %d\n", i, enemy->position.x, enemy->position.y,
                        static_cast<int>(enemy->moveState), enemy->gravityOn ? 1 : 0);
        }
        EXPECT_EQ(b2Body_GetGravityScale(enemy->body), enemy->gravityOn ? 1.0f : 0.0f);
    };
    for (int i = 0; i < 300 && enemy->position.x < 1300.0f && enemy->state == EnemyState::Patrol; ++i)
    {
        rig->Frame();
        trace(i);
        sawRise = sawRise || enemy->moveState == GroundMoveState::RiseRight;
        sawClimb = sawClimb || enemy->moveState == GroundMoveState::ClimbRight;
    }
    EXPECT_TRUE(sawRise);
    EXPECT_TRUE(sawClimb);
    ASSERT_GE(enemy->position.x, 1300.0f);
    EXPECT_LT(enemy->position.y, floorY - 60.0f);

    // Back down: a patrol whose bounds lie behind it.
    enemy->ChangeState(EnemyState::Idle);
    enemy->patrolBoundsSet = true;
    enemy->patrolLeft = 600.0f;
    enemy->patrolRight = enemy->position.x - 400.0f;
    enemy->idleTimer = 100.0f;
    int offFrames = 0;
    int backOn = 0;
    bool wasOff = false;
    for (int i = 0; i < 300 && enemy->position.x > 1000.0f; ++i)
    {
        rig->Frame();
        trace(1000 + i);
        offFrames += enemy->gravityOn ? 0 : 1;
        backOn += wasOff && enemy->gravityOn ? 1 : 0;
        wasOff = !enemy->gravityOn;
    }
    EXPECT_GT(offFrames, 0);
    EXPECT_GT(backOn, 0);
    EXPECT_LE(enemy->position.x, 1000.0f);
    EXPECT_NEAR(enemy->position.y, floorY, 3.0f);
}

// A hit while hurt enters Hurt again (its clock restarts) and the newer knockback replaces the older.
TEST_F(GroundEnemyParentTest, TwoHitsWhileHurt)
{
    StandingPlayer(200.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1200.0f);
    rig->Frames(5);
    enemy->TakeDamage(5.0f, {1.5f, 0.0f});
    EXPECT_EQ(enemy->state, EnemyState::Hurt);
    EXPECT_EQ(enemy->velocity, (Vec2{1.5f, 0.0f}));
    rig->Frames(6);
    EXPECT_GT(enemy->hurtElapsed, 0.05f);
    const float x = enemy->position.x;

    enemy->TakeDamage(5.0f, {-2.0f, 0.0f});
    EXPECT_EQ(enemy->state, EnemyState::Hurt);
    EXPECT_EQ(enemy->prevState, EnemyState::Hurt);
    EXPECT_EQ(enemy->hurtElapsed, 0.0f);
    EXPECT_EQ(enemy->velocity, (Vec2{-2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(enemy->health, 55.0f);  // both in its back: the player is on its left
    rig->Frame();
    EXPECT_NEAR(enemy->position.x, x - 2.0f * enemy->hurtSpeed * EnemyRig::Dt, 1.0f);
    // 0.3 s after the second hit, not the first.
    EXPECT_EQ(rig->FramesUntil([&] { return enemy->state != EnemyState::Hurt; }, 60), 17);
    EXPECT_EQ(enemy->state, EnemyState::Chase);
}

struct KnockbackCase
{
    GroundMoveState terrain;
    Vec2 knockback;
    Vec2 velocity;
    GroundMoveState after;
};

// Pressed against a wall, a hit pushes the robot off it at half the knockback and the wall is forgotten.
TEST_F(GroundEnemyParentTest, WallKnockbackIsHalvedAndReversed)
{
    StandingPlayer(200.0f);
    auto* enemy = rig->SpawnOnFloor<RedRobot>(1200.0f);
    const KnockbackCase cases[] = {
        {GroundMoveState::BlockedRight, {3.0f, 0.0f}, {-1.5f, 0.0f}, GroundMoveState::Landed},
        {GroundMoveState::BlockedLeft, {-3.0f, 0.0f}, {1.5f, 0.0f}, GroundMoveState::Landed},
        {GroundMoveState::Free, {3.0f, 0.0f}, {3.0f, 0.0f}, GroundMoveState::Free},
        {GroundMoveState::LedgeRight, {-3.0f, 1.0f}, {-3.0f, 1.0f}, GroundMoveState::LedgeRight},
    };
    for (const KnockbackCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.terrain));
        enemy->health = 25.0f;
        enemy->moveState = c.terrain;
        enemy->TakeDamage(1.0f, c.knockback);
        EXPECT_EQ(enemy->velocity, c.velocity);
        EXPECT_EQ(enemy->moveState, c.after);
        EXPECT_EQ(enemy->state, EnemyState::Hurt);
    }
}

// Against a real wall: the robot walks into it, is hit toward it, and slides away from it.
TEST_F(GroundEnemyParentTest, HitAgainstARealWallPushesAway)
{
    StandingPlayer(-1000.0f);
    rig->Wall(1400.0f);
    auto* enemy = rig->SpawnOnFloor<RedRobot>(1150.0f);
    rig->Frames(5);
    WalkToward(enemy, 1.0f);
    ASSERT_GT(rig->FramesUntil([&] { return enemy->state == EnemyState::Idle; }, 600), 0);
    ASSERT_EQ(enemy->moveState, GroundMoveState::BlockedRight);
    const float x = enemy->position.x;
    enemy->TakeDamage(1.0f, {2.0f, 0.0f});
    rig->Frames(10);
    EXPECT_LT(enemy->position.x, x - 10.0f * 0.9f * 200.0f * EnemyRig::Dt);
}

// The swing hurts only on the updates that show the hit frame, from the facing side, and its sound
// plays once per swing however long the frame shows.
TEST_F(GroundEnemyParentTest, AttackAreaLiveOnlyOnHitFrameUpdatesAndOneSwingSound)
{
    EnemyRig::WriteSheet(HeavyFolder + "/attack", 10, 0.05f);
    EnemyRig::WriteSound("Assets/Sounds/Ennemy/Sword/Swing.wav");
    StandingPlayer(1700.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1000.0f);
    rig->Frames(5);
    ASSERT_EQ(enemy->attackAnimation.frames.size(), 10u);
    ASSERT_NE(enemy->swingSound->buffer, nullptr);

    for (int swing = 0; swing < 2; ++swing)
    {
        SCOPED_TRACE(swing);
        enemy->ChangeState(EnemyState::Attack);
        int liveUpdates = 0;
        int plays = 0;
        const sf::Sound* sound = enemy->swingSound->Sound();
        for (int i = 0; i < 40 && enemy->state == EnemyState::Attack; ++i)
        {
            rig->Frame();
            const bool onHitFrame =
                enemy->attackAnimation.current == enemy->attackHitFrame && enemy->state == EnemyState::Attack;
            EXPECT_EQ(enemy->IsAreaEnabled("Attack_left"), onHitFrame) << "update " << i;
            EXPECT_FALSE(enemy->IsAreaEnabled("Attack_right"));
            liveUpdates += onHitFrame ? 1 : 0;
            if (enemy->swingSound->Sound() != nullptr && enemy->swingSound->Sound() != sound)
            {
                sound = enemy->swingSound->Sound();
                ++plays;
            }
        }
        EXPECT_EQ(enemy->state, EnemyState::Chase);
        EXPECT_EQ(liveUpdates, 3);
        EXPECT_EQ(plays, 1);
        EXPECT_FALSE(enemy->HasActiveArea());
    }
}

// Facing -x the swing comes out on the other side.
TEST_F(GroundEnemyParentTest, AttackAreaFollowsTheFacing)
{
    EnemyRig::WriteSheet(HeavyFolder + "/attack", 8, 0.05f);
    StandingPlayer(-1000.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1000.0f);
    enemy->SetVelocity({-1.0f, 0.0f}, true);
    enemy->ChangeState(EnemyState::Attack);
    const int frames = rig->FramesUntil([&] { return enemy->IsAreaEnabled("Attack_right"); }, 40);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(enemy->IsAreaEnabled("Attack_left"));
    EXPECT_LT(enemy->attackSprite.sprite.getScale().x, 0.0f);
}

// Art that is not there yet: the robots stand on the cache's fallback textures and warn; an attack sheet
// without frames leaves the robot swinging for ever, until a hit takes it out.
TEST_F(GroundEnemyParentTest, MissingArtFallsBackAndAnEmptyAttackWaitsForAHit)
{
    StandingPlayer(1400.0f);
    auto* heavy = rig->SpawnOnFloor<HeavyMeleeEnemy>(800.0f);
    auto* red = rig->SpawnOnFloor<RedRobot>(2000.0f);
    for (GroundEnemyParent* enemy :
         {static_cast<GroundEnemyParent*>(heavy), static_cast<GroundEnemyParent*>(red)})
    {
        EXPECT_NE(enemy->idleSprite.sprite.getTexture(), nullptr);
        EXPECT_NE(enemy->hitSprite.texture, nullptr);
        EXPECT_TRUE(enemy->attackAnimation.frames.empty());
        EXPECT_FALSE(enemy->limbSpawner->prefabs.empty());
    }
    rig->managerRig.Frame();

    heavy->ChangeState(EnemyState::Attack);
    rig->Frames(600);
    EXPECT_EQ(heavy->state, EnemyState::Attack);
    EXPECT_FALSE(heavy->HasActiveArea());
    heavy->TakeDamage(1.0f, {1.0f, 0.0f});
    EXPECT_EQ(heavy->state, EnemyState::Hurt);
    EXPECT_FLOAT_EQ(heavy->cooldownLeft, heavy->attackCooldown);
    heavy->ChangeState(EnemyState::Attack);
    heavy->TakeDamage(1000.0f, {0.0f, 0.0f});
    EXPECT_EQ(heavy->state, EnemyState::Dead);
    rig->Frames(10);
    rig->managerRig.Frame();
}
}

namespace
{
// The whole road of a hit, both ways, through the real shapes and the physics step: the robot's swing
// reaches the player's damage zone once per swing, and the player's light attack reaches the robot's
// damage box and knocks it back along the player's facing.
TEST_F(GroundEnemyParentTest, SwingsAndAttacksLandThroughThePhysics)
{
    EnemyRig::WriteSheet(HeavyFolder + "/attack", 10, 0.05f);
    Player* player = StandingPlayer(1150.0f);
    player->healthDrain = 0.0f;
    auto* heavy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1000.0f);
    rig->Frames(3);
    const float before = player->health;
    heavy->ChangeState(EnemyState::Attack);
    ASSERT_GT(rig->FramesUntil([&] { return heavy->state != EnemyState::Attack; }, 60), 0);
    rig->Frame();
    EXPECT_NEAR(player->health, before - heavy->meleeDamage, 1e-4f);
    // The next swing comes once the cooldown is over, and hits once more.
    ASSERT_GT(rig->FramesUntil([&] { return heavy->state == EnemyState::Attack; }, 180), 0);
    ASSERT_GT(rig->FramesUntil([&] { return heavy->state != EnemyState::Attack; }, 60), 0);
    rig->Frame();
    EXPECT_NEAR(player->health, before - 2.0f * heavy->meleeDamage, 1e-4f);
    delete heavy;

    ASSERT_EQ(player->Facing(), -1);
    // The attack table's damage, whatever the generated data file says.
    player->attackData[PlayerState::LightAttack1].damageAmount = 3.0f;
    auto* red = rig->SpawnOnFloor<RedRobot>(player->position.x - 90.0f);
    rig->Frames(2);
    rig->keys.SetMouseButton(sf::Mouse::Left, true);
    rig->Frame();
    rig->keys.SetMouseButton(sf::Mouse::Left, false);
    ASSERT_GT(rig->FramesUntil([&] { return red->health < 25.0f; }, 60), 0);
    EXPECT_FLOAT_EQ(red->health, 22.0f);
    EXPECT_EQ(red->state, EnemyState::Hurt);
    EXPECT_LT(red->velocity.x, 0.0f);
    const float x = red->position.x;
    rig->Frames(5);
    EXPECT_LT(red->position.x, x - 5.0f);
}

// Both robots start idle with 2 s already counted: the first patrol starts 3 to 7 s after they appear.
TEST_F(GroundEnemyParentTest, FirstPatrolStartsThreeToSevenSecondsIn)
{
    StandingPlayer(-2000.0f);
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        auto* heavy = rig->SpawnOnFloor<HeavyMeleeEnemy>(600.0f);
        auto* red = rig->SpawnOnFloor<RedRobot>(1400.0f);
        for (GroundEnemyParent* enemy :
             {static_cast<GroundEnemyParent*>(heavy), static_cast<GroundEnemyParent*>(red)})
        {
            EXPECT_EQ(enemy->state, EnemyState::Idle);
            EXPECT_EQ(enemy->idleTimer, 2.0f);
        }
        const int heavyFrames = rig->FramesUntil([&] { return heavy->state != EnemyState::Idle; }, 8 * 60);
        EXPECT_GE(heavyFrames, 3 * 60 - 1);
        EXPECT_LE(heavyFrames, 7 * 60 + 1);
        EXPECT_EQ(heavy->state, EnemyState::Patrol);
        delete heavy;
        delete red;
    }
}
}
