#include "Enemies/EnemyRig.h"

#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Enemy/Projectiles/ShotgunProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/SniperProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/StandardProjectile.h"
#include "States/Game/Actor/Player/PlayerTypes.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// An enemy whose muzzle is somewhere else than its position: rounds must start at the muzzle.
class MuzzleEnemy : public EnemyParent
{
public:
    Vec2 muzzle;  ///< pixels

    MuzzleEnemy(GameData* data, Vec2 muzzle) : EnemyParent(data, nullptr), muzzle(muzzle) {}
    Vec2 GetMuzzlePoint() override { return muzzle; }
};

// A round set up as the turret sets up its standard or sniper kind.
struct RoundKind
{
    const char* name;
    bool sniper;
    Vec2 circle;  ///< pixels
    float speed;  ///< pixels per second
    float damage;
};
constexpr RoundKind Standard{"standard", false, {5.0f, 5.0f}, 500.0f, 0.5f};
constexpr RoundKind Sniper{"sniper", true, {10.0f, 10.0f}, 1000.0f, 4000.0f};

class ProjectileParentTest : public EnemyRigTest
{
protected:
    /// A round of kind flying along direction from from (an actor of its own stands there as the owner).
    ProjectileParent* Fire(const RoundKind& kind, Vec2 from, Vec2 direction, float lifetime = 5.0f)
    {
        auto* owner = new Actor(&rig->Data(), from);
        ProjectileParent* round =
            kind.sniper ? static_cast<ProjectileParent*>(new SniperProjectile(&rig->Data(), owner, direction))
                        : new StandardProjectile(&rig->Data(), owner, direction);
        round->CreateSensor(kind.circle);
        round->speed = kind.speed;
        round->damage = kind.damage;
        round->lifetime = lifetime;
        return round;
    }

    /// The stage's rounds of type T, in the scene's order.
    template <class T>
    std::vector<T*> Rounds() const
    {
        std::vector<T*> found;
        for (Actor* actor : *rig->stage->actors)
        {
            if (auto* round = dynamic_cast<T*>(actor))
            {
                found.push_back(round);
            }
        }
        return found;
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A round is marked in the update whose countdown reaches 0 (and moves no more), and gone the update
// after; until then it flies at its speed.
TEST_F(ProjectileParentTest, MarkedAtTheEndOfItsLifetimeAndDeletedAtTheNextUpdate)
{
    StandingPlayer(-1500.0f);
    for (const float lifetime : {0.1f, 5.0f})
    {
        SCOPED_TRACE(lifetime);
        ProjectileParent* round = Fire(Standard, {0.0f, 200.0f}, {1.0f, 0.0f}, lifetime);
        int frames = 0;
        while (!round->removeMe && frames < 400)
        {
            const float x = round->position.x;
            rig->Frame();
            ++frames;
            ASSERT_TRUE(rig->InScene(round));
            EXPECT_EQ(round->removeMe, round->lifetime <= 0.0f);
            EXPECT_NEAR(round->position.x, round->removeMe ? x : x + 500.0f * EnemyRig::Dt, 1e-2f);
        }
        EXPECT_NEAR(static_cast<float>(frames), lifetime / EnemyRig::Dt, 1.0f);
        rig->Frame();
        EXPECT_FALSE(rig->InScene(round));
    }
}

struct FanCase
{
    const char* name;
    Vec2 direction;
    Vec2 expected[3];  ///< the main round, then the pellets at +15 and -15 degrees (y down)
};

// A shotgun shot is three rounds from the shooter's muzzle, not its position: along the direction and 15
// degrees to each side. The pellets start where the main round starts and make no pellets of their own.
TEST_F(ProjectileParentTest, ShotgunFansThreeRoundsFromTheMuzzle)
{
    StandingPlayer(-1500.0f);
    const Vec2 muzzle{1200.0f, 400.0f};
    auto* shooter = new MuzzleEnemy(&rig->Data(), muzzle);
    const FanCase cases[] = {
        {"along x", {1.0f, 0.0f}, {{1.0f, 0.0f}, {0.9659258f, 0.2588190f}, {0.9659258f, -0.2588190f}}},
        {"up, not unit",
         {0.0f, -2.0f},
         {{0.0f, -1.0f}, {0.2588190f, -0.9659258f}, {-0.2588190f, -0.9659258f}}},
        {"zero", {0.0f, 0.0f}, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
    };
    for (const FanCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* main = new ShotgunProjectile(&rig->Data(), shooter, c.direction);
        const std::vector<ShotgunProjectile*> rounds = Rounds<ShotgunProjectile>();
        ASSERT_EQ(rounds.size(), 3u);
        EXPECT_EQ(rounds[0], main);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            ShotgunProjectile* round = rounds[i];
            ExpectNear(round->position, muzzle, 1e-3f);
            ExpectNear(round->direction, c.expected[i], 1e-5f);
            EXPECT_TRUE(round->pelletsSpawned);
            EXPECT_EQ(round->owner, i == 0 ? static_cast<Actor*>(shooter) : main);
            EXPECT_FLOAT_EQ(round->speed, 600.0f);
            EXPECT_FLOAT_EQ(round->damage, 1.0f);
            EXPECT_FLOAT_EQ(round->lifetime, 3.0f);
            EXPECT_EQ(round->GetTypeName(), "ShotgunProjectile");
            EXPECT_NEAR(round->rotation,
                        std::atan2(c.expected[i].y, c.expected[i].x) * 180.0f / ProjectileParent::Pi, 1e-3f);
            ASSERT_TRUE(b2Body_IsValid(round->body));
            ExpectNear(Physics::ToPixels(b2Body_GetPosition(round->body)), muzzle, 1e-3f);
            EXPECT_FLOAT_EQ(b2Body_GetGravityScale(round->body), 0.0f);
        }
        rig->Frames(3);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            // Three updates of 600 px/s along its own direction; a zero direction stays put.
            ExpectNear(rounds[i]->position, muzzle + c.expected[i] * (600.0f * 3.0f * EnemyRig::Dt), 1e-2f);
        }
        EXPECT_EQ(Rounds<ShotgunProjectile>().size(), 3u) << "pellets make no pellets";
        for (ShotgunProjectile* round : rounds)
        {
            delete round;
        }
    }
}

// A zero direction is kept as (0, 0), never NaN: the round stays where it started until its time is up.
TEST_F(ProjectileParentTest, ZeroDirectionStaysStill)
{
    StandingPlayer(-1500.0f);
    for (const RoundKind& kind : {Standard, Sniper})
    {
        SCOPED_TRACE(kind.name);
        ProjectileParent* round = Fire(kind, {300.0f, 200.0f}, {0.0f, 0.0f}, 0.5f);
        EXPECT_EQ(round->direction, Vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(round->rotation, 0.0f);
        rig->Frames(10);
        ExpectNear(round->position, {300.0f, 200.0f}, 1e-3f);
        ExpectNear(Physics::ToPixels(b2Body_GetPosition(round->body)), {300.0f, 200.0f}, 1e-3f);
    }
}

// A round reaching the player hurts it once by its damage through the player's damage zone, and is gone
// the update after. A sniper round's 4000 is more than the player's whole health.
TEST_F(ProjectileParentTest, HitsThePlayerOnceByItsDamage)
{
    for (const RoundKind& kind : {Standard, Sniper})
    {
        SCOPED_TRACE(kind.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        Player* player = StandingPlayer(1000.0f);
        player->healthDrain = 0.0f;
        const float before = player->health;
        const Vec2 aim = player->GetAimPoint();
        ProjectileParent* round = Fire(kind, {aim.x - 400.0f, aim.y}, {1.0f, 0.0f});
        ASSERT_GT(rig->FramesUntil([&] { return round->removeMe; }, 60), 0);
        EXPECT_FLOAT_EQ(player->health, std::max(before - kind.damage, 0.0f));
        EXPECT_LT(round->position.x, aim.x) << "stopped by the hit, not by anything behind the player";
        rig->Frame();
        EXPECT_FALSE(rig->InScene(round));
        rig->Frames(30);
        EXPECT_FLOAT_EQ(player->health, std::max(before - kind.damage, 0.0f)) << "one hit only";
        if (kind.sniper)
        {
            EXPECT_GT(kind.damage, Player::MaxHealth);
            EXPECT_EQ(player->state, PlayerState::Death);
        }
    }
}

struct HandlerCase
{
    const char* name;
    bool sensor;
    const char* otherName;  ///< nullptr: no other actor
    const char* otherTag;
    bool stops;
};

// Only an actor named exactly "Player" never stops a round, whatever shape of it was met; any other
// actor does, by contact or by sensor; a shape without an actor does nothing.
TEST_F(ProjectileParentTest, ThePlayerNeverStopsARound)
{
    Player* player = StandingPlayer(1000.0f);
    player->healthDrain = 0.0f;
    auto* other = new Actor(&rig->Data(), Vec2{0.0f, 0.0f});
    const HandlerCase cases[] = {
        {"player's damage zone, contact", false, "Player", "Player_Damage_Zone", false},
        {"player's sensor", true, "Player", "PlayerSensor", false},
        {"player's attack area", true, "Player", "DamageDetectorArea", false},
        {"player's dodge box", true, "Player", "Ignore", false},
        {"a wall", false, "Actor_7", "Platform", true},
        {"a trigger", true, "Actor_7", "", true},
        {"almost the player", false, "Player_1", "Player_Damage_Zone", true},
        {"the player in lower case", true, "player", "PlayerSensor", true},
        {"no actor, contact", false, nullptr, "", false},
        {"no actor, sensor", true, nullptr, "", false},
    };
    for (const HandlerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProjectileParent* round = Fire(Standard, {0.0f, 200.0f}, {1.0f, 0.0f});
        Actor* met = nullptr;
        if (c.otherName != nullptr)
        {
            met = std::string(c.otherName) == "Player" ? player : other;
            other->name = c.otherName;
        }
        const ContactInfo info{met, {1.0f, 0.0f}, c.sensor ? "DamageDetectorArea" : "Projectile", c.otherTag};
        if (c.sensor)
        {
            round->OnSensorBegin(info);
        }
        else
        {
            round->OnContactBegin(info);
        }
        EXPECT_EQ(round->removeMe, c.stops);
        delete round;
    }

    // Through the physics: a round without its damage area flies through the player's shapes and on.
    const float before = player->health;
    const Vec2 aim = player->GetAimPoint();
    ProjectileParent* round = Fire(Standard, {aim.x - 300.0f, aim.y}, {1.0f, 0.0f});
    round->RemoveArea(ProjectileParent::DamageAreaName);
    ASSERT_GT(rig->FramesUntil([&] { return round->position.x > aim.x + 300.0f; }, 90), 0);
    EXPECT_FALSE(round->removeMe);
    EXPECT_FLOAT_EQ(player->health, before);
}

struct ObstacleCase
{
    const char* name;
    int obstacle;  ///< 0 a wall, 1 a red robot with its attack areas live, 2 the same robot with them off
    bool stops;
};

// A round stops at level geometry and at an enemy's live attack area, which meets everything; an enemy's
// body and damage box let it through.
TEST_F(ProjectileParentTest, WallsAndLiveEnemyAreasStopIt)
{
    const ObstacleCase cases[] = {
        {"wall", 0, true},
        {"enemy with a live attack area", 1, true},
        {"enemy between attacks", 2, false},
    };
    for (const ObstacleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        StandingPlayer(-1500.0f);
        const float x = 1000.0f;
        // At the height of the middle of the robot's attack areas.
        const float y = EnemyRig::FloorTop - 55.0f - 90.0f;
        if (c.obstacle == 0)
        {
            rig->Block({x, y}, {40.0f, 200.0f});
        }
        else
        {
            auto* robot = rig->SpawnOnFloor<RedRobot>(x);
            robot->SetAllAreasEnabled(c.obstacle == 1);
        }
        ProjectileParent* round = Fire(Standard, {x - 400.0f, y}, {1.0f, 0.0f});
        const int frames =
            rig->FramesUntil([&] { return round->removeMe || round->position.x > x + 300.0f; }, 120);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(round->removeMe, c.stops);
        if (c.stops)
        {
            EXPECT_LT(round->position.x, x);
        }
    }
}

// A dodging player is no target: the round meets the dodge (the game slows down for a perfect dodge),
// deals nothing and flies on past the player, who dodged the other way.
TEST_F(ProjectileParentTest, ADodgingPlayerLetsItPass)
{
    Player* player = StandingPlayer(1000.0f);
    player->healthDrain = 0.0f;
    const float before = player->health;
    player->ChangeState(PlayerState::Dodge);
    ASSERT_EQ(player->state, PlayerState::DodgeBack);
    ASSERT_FALSE(player->CanBeHit());
    // A back dodge moves away from the facing; the round comes from there, against the dodge.
    const float away = -static_cast<float>(player->Facing());
    const Vec2 aim = player->GetAimPoint();
    ProjectileParent* round = Fire(Standard, {aim.x + away * 40.0f, aim.y}, {-away, 0.0f});
    bool slowed = false;
    const int frames = rig->FramesUntil(
        [&] {
            slowed = slowed || rig->Data().timeScalePercent == 20;
            return round->removeMe || (round->position.x - player->position.x) * -away > 300.0f;
        },
        300);
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(slowed) << "the round met the dodge";
    EXPECT_FALSE(round->removeMe);
    EXPECT_FLOAT_EQ(player->health, before);
}
}
