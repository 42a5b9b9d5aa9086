#include "Enemies/EnemyRig.h"
#include "Support/Pixels.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LaserBeam.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/Projectiles/ShotgunProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/SniperProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/StandardProjectile.h"
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"
#include "States/Game/Actor/Player/PlayerTypes.h"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
const std::string SkinFolder = std::string(ClassicTurret::SpriteFolder) + "default";
constexpr float Top = 114.98399f;     // pixels: the top barrel's muzzle from the look point
constexpr float Bottom = 116.05786f;  // pixels: the bottom barrel's

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Vec2 BodyPixels(const Actor& actor) { return Physics::ToPixels(b2Body_GetPosition(actor.body)); }

class ClassicTurretTest : public EnemyRigTest
{
protected:
    /// Recoil sheets of count frames of duration seconds for both barrels of the default skin.
    static void WriteRecoils(int count, float duration)
    {
        EnemyRig::WriteSheet(SkinFolder + "/canonTopAnim", count, duration);
        EnemyRig::WriteSheet(SkinFolder + "/canonBotAnim", count, duration);
    }
    /// Flat limb images: the base's 400 px square (50 px at the turret's scale), the others 160 px.
    static void WriteLimbImages()
    {
        std::filesystem::create_directories(SkinFolder + "/limbs");
        for (const char* name : {"chamber", "canonBot", "canonTop", "base"})
        {
            const unsigned side = std::string(name) == "base" ? 400u : 160u;
            sf::Image image;
            image.create(side, side, sf::Color(90, 90, 100));
            ASSERT_TRUE(image.saveToFile(SkinFolder + "/limbs/" + name + ".png"));
        }
    }

    /// A turret as the spawner leaves it, at origin, past its first update (which mounts it).
    ClassicTurret* Turret(Vec2 origin)
    {
        auto* turret = rig->Spawn<ClassicTurret>(origin);
        rig->Frame();
        return turret;
    }

    /// The stage's actors of type T, in the scene's order.
    template <class T>
    std::vector<T*> All() const
    {
        std::vector<T*> found;
        for (Actor* actor : *rig->stage->actors)
        {
            if (auto* typed = dynamic_cast<T*>(actor))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
};

struct MountCase
{
    const char* name;
    Vec2 blockCentre;
    Vec2 blockSize;
    Vec2 spawn;
    Vec2 mountPoint;
    float angle;   ///< degrees
    float centre;  ///< degrees
    Vec2 pivot;
};

// On its first update a turret fastens itself to the nearest face within 200 px: the body moves onto the
// face and turns away from it, the barrels' pivot is 89.75 px out from the face, and the barrels' range is
// centred on the face's normal. The angles carry the rounded pi of the conversions (-180.00015 for a
// floor). The mount rays go, and the line of sight starts at the pivot.
TEST_F(ClassicTurretTest, MountsOntoTheNearestFace)
{
    StandingPlayer(-1500.0f);
    const MountCase cases[] = {
        {"floor", {600, 320}, {400, 40}, {600, 270}, {600, 300}, -180.00015f, -90.00015f, {600, 210.25f}},
        {"ceiling", {1200, 280}, {400, 40}, {1200, 330}, {1200, 300}, 0.0f, 90.0f, {1200, 389.75f}},
        {"right face of a wall",
         {1800, 400},
         {80, 600},
         {1870, 400},
         {1840, 400},
         -90.0f,
         0.0f,
         {1929.75f, 400}},
        {"left face of a wall",
         {2400, 400},
         {80, 600},
         {2330, 400},
         {2360, 400},
         90.0f,
         0.0f,
         {2270.25f, 400}},
    };
    for (const MountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* block = rig->Block(c.blockCentre, c.blockSize);
        ClassicTurret* turret = Turret(c.spawn);
        ASSERT_TRUE(turret->mounted);
        ExpectNear(turret->position, c.mountPoint, 1e-2f);
        ExpectNear(BodyPixels(*turret), c.mountPoint, 1e-2f);
        EXPECT_NEAR(turret->mountAngle, c.angle, 1e-3f);
        EXPECT_NEAR(turret->aimCentre, c.centre, 1e-3f);
        const float bodyAngle = turret->GetTransform().rotation * Physics::Pi / 180.0f;
        const float mountRadians = c.angle * Physics::Pi / 180.0f;
        EXPECT_NEAR(std::cos(bodyAngle), std::cos(mountRadians), 1e-4f);
        EXPECT_NEAR(std::sin(bodyAngle), std::sin(mountRadians), 1e-4f);
        EXPECT_FLOAT_EQ(turret->sprite.rotation, turret->mountAngle);
        EXPECT_FLOAT_EQ(turret->cableSprite.rotation, turret->mountAngle);

        ExpectNear(turret->chamberSprite.position, c.pivot, 1e-2f);
        ExpectNear(turret->topCanon.sprite.position, c.pivot, 1e-2f);
        ExpectNear(turret->bottomCanon.sprite.position, c.pivot, 1e-2f);
        ExpectNear(turret->laserSight->start, c.pivot, 1e-2f);
        const float rho = c.angle * 3.14159f / 180.0f;
        ExpectNear(turret->lookPoint, c.pivot + Vec2{0.46979168f * std::cos(rho), 0.6787037f * std::sin(rho)},
                   1e-2f);
        ASSERT_TRUE(turret->lookRays);
        ExpectNear(turret->lookRays->rays.at(EnemyParent::LookRayName).offset, c.pivot - c.mountPoint, 1e-2f);
        ASSERT_TRUE(turret->groundRays);
        EXPECT_TRUE(turret->groundRays->rays.empty()) << "the mount rays are gone";

        // Mounting happens once: moving the turret afterwards mounts nothing again.
        rig->Frames(3);
        ExpectNear(turret->position, c.mountPoint, 1e-2f);
        delete turret;
        delete block;
    }
}

// The search is not a plain nearest hit: a ray that finds nothing sets the best distance back to 200 px,
// so a later ray's farther hit wins over an earlier, nearer one. Here a small block 30 px straight below
// (the fourth ray) loses to a ceiling 150 px up-left (the sixth), with a miss in between.
TEST_F(ClassicTurretTest, AMissResetsTheBestDistance)
{
    StandingPlayer(-1500.0f);
    const Vec2 p{1000.0f, 500.0f};
    rig->Block({p.x, p.y + 40.0f}, {20.0f, 20.0f});
    const float ceilingBottom = p.y - 150.0f / std::sqrt(2.0f);
    rig->Block({p.x - 275.0f, ceilingBottom - 20.0f}, {450.0f, 40.0f});
    ClassicTurret* turret = Turret(p);
    EXPECT_NEAR(turret->mountAngle, 0.0f, 1e-3f) << "hung from the ceiling, not stood on the block";
    ExpectNear(turret->position, {p.x, ceilingBottom}, 1e-2f);
}

struct DegenerateCase
{
    const char* name;
    Vec2 size;  ///< of a block 30 px below; (0, 0) with no block at all when absent
    bool block;
};

// Without a surface, or below a surface that gives no placement (no length, a size that is not a number),
// the turret counts as mounted and nothing moves: the pieces stay at the origin, the base is not turned.
TEST_F(ClassicTurretTest, NoSurfaceOrAnUnusableOneMovesNothing)
{
    StandingPlayer(-1500.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DegenerateCase cases[] = {
        {"nothing within reach", {0.0f, 0.0f}, false},
        {"a surface of no size", {0.0f, 0.0f}, true},
        {"a surface whose size is not a number", {nan, nan}, true},
        {"a surface of negative length", {-400.0f, 40.0f}, true},
    };
    for (const DegenerateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec2 spawn{1000.0f, 400.0f};
        ActorLevelFloorCollider* block = c.block ? rig->Block({spawn.x, spawn.y + 30.0f}, c.size) : nullptr;
        ClassicTurret* turret = Turret(spawn);
        EXPECT_TRUE(turret->mounted);
        ExpectNear(turret->position, spawn, 1e-3f);
        ExpectNear(BodyPixels(*turret), spawn, 1e-3f);
        EXPECT_FLOAT_EQ(turret->mountAngle, 0.0f);
        EXPECT_FLOAT_EQ(turret->aimCentre, 0.0f);
        EXPECT_EQ(turret->lookPoint, Vec2(0.0f, 0.0f));
        EXPECT_EQ(turret->chamberSprite.position, Vec2(0.0f, 0.0f));
        EXPECT_EQ(turret->laserSight->start, Vec2(0.0f, 0.0f));
        rig->Frames(2);
        ExpectNear(BodyPixels(*turret), spawn, 1e-3f);
        delete turret;
        delete block;
    }
}

// A turret on the long axis of a turned collider, just past its end: the triangle of Heron's formula is
// flat and rounding may make its radicand negative. Every result stays a number, the body never gets a
// NaN, and the world steps on.
TEST_F(ClassicTurretTest, OnACollidersAxisLineEverythingStaysFinite)
{
    Player* player = StandingPlayer(400.0f);
    for (const float degrees : {0.0f, 17.0f, 30.0f, 45.0f, 60.0f, 135.0f, -30.0f})
    {
        SCOPED_TRACE(degrees);
        const Vec2 centre{1200.0f, 400.0f};
        const float radians = degrees * 0.01745328f;
        const Vec2 u{std::cos(radians), std::sin(radians)};
        auto* block = rig->Block(centre, {400.0f, 40.0f}, degrees);
        ClassicTurret* turret = Turret(centre + u * 230.0f);
        EXPECT_TRUE(turret->mounted);
        EXPECT_TRUE(IsFinite(turret->position));
        EXPECT_TRUE(IsFinite(BodyPixels(*turret)));
        EXPECT_TRUE(std::isfinite(turret->mountAngle));
        EXPECT_TRUE(std::isfinite(turret->aimCentre));
        EXPECT_TRUE(IsFinite(turret->lookPoint));
        rig->Frames(5);
        EXPECT_TRUE(IsFinite(BodyPixels(*turret)));
        EXPECT_TRUE(IsFinite(player->position));
        EXPECT_TRUE(std::isfinite(turret->chamberSprite.rotation));
        delete turret;
        delete block;
    }
}

struct AimCase
{
    float centre;    ///< degrees
    float toward;    ///< degrees: the direction of the aim point from the look point
    float expected;  ///< degrees
};

// The barrels turn toward the aim point within 110 degrees of the centre, comparing the angles as they
// are: a player at 160 degrees from a floor turret (centre -90) is aimed at 20, the near limit by the
// numbers, not at -200, the near one on the circle. A centre that is not a whole multiple of 90 limits
// nothing.
TEST_F(ClassicTurretTest, AimHeldWithinItsRangeWithoutWrapping)
{
    const AimCase cases[] = {
        {-90.0f, -90.0f, -90.0f}, {-90.0f, 160.0f, 20.0f},    {-90.0f, 179.0f, 20.0f},
        {-90.0f, 10.0f, 10.0f},   {-90.0f, -150.0f, -150.0f}, {-90.0f, -179.0f, -179.0f},
        {90.0f, 0.0f, 0.0f},      {90.0f, -90.0f, -20.0f},    {90.0f, 170.0f, 170.0f},
        {0.0f, 150.0f, 110.0f},   {0.0f, -150.0f, -110.0f},   {45.5f, -170.0f, -170.0f},
    };
    const Vec2 look{100.0f, 100.0f};
    for (const AimCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.centre) + " " + std::to_string(c.toward));
        const float r = c.toward * 3.14159f / 180.0f;
        const Vec2 aim = look + Vec2{std::cos(r), std::sin(r)} * 300.0f;
        EXPECT_NEAR(StaticEnemyParent::AimAngle(look, aim, c.centre), c.expected, 1e-3f);
    }
    EXPECT_FLOAT_EQ(StaticEnemyParent::AimAngle(look, look, -90.0f), 0.0f) << "no direction: 0";

    // The same on a real turret: a floor turret with the player down and to the left, at 160 degrees.
    Player* player = StandingPlayer(800.0f);
    const Vec2 aim = player->GetAimPoint();
    const float r = 160.0f * 3.14159f / 180.0f;
    const Vec2 pivot = aim - Vec2{std::cos(r), std::sin(r)} * 300.0f;
    const float face = pivot.y + StaticEnemyParent::PivotHeight;
    rig->Block({pivot.x, face + 20.0f}, {400.0f, 40.0f});
    ClassicTurret* turret = Turret({pivot.x, face - 30.0f});
    ASSERT_NEAR(turret->aimCentre, -90.0f, 1e-3f);
    rig->Frame();
    EXPECT_NEAR(turret->chamberSprite.rotation, 20.0f, 1e-2f);
    EXPECT_FLOAT_EQ(turret->topCanon.sprite.rotation, turret->chamberSprite.rotation);
    EXPECT_FLOAT_EQ(turret->bottomCanon.sprite.rotation, turret->chamberSprite.rotation);
    ExpectNear(turret->laserSight->end, player->GetAimPoint(), 1e-3f);
}

struct Shot
{
    int frame;
    char recoil;   ///< the barrel whose recoil the shot started: 'T' top, 'B' bottom, '-' none
    float muzzle;  ///< pixels from the look point to where the round started
};

struct CadenceCase
{
    const char* name;
    float recoil;  ///< seconds
    const char* recoils;
};

// While it sees the player a turret fires every 0.25 s (its 0.5 s chase timer runs down twice per update).
// With a recoil longer than that the barrels recoil in turns; when both are still recoiling a shot starts
// none. The round leaves from the top barrel's muzzle whenever that one is recoiling, as it always is
// at the moment of a shot here.
TEST_F(ClassicTurretTest, FiresEveryQuarterSecondFromAlternatingBarrels)
{
    const CadenceCase cases[] = {
        {"0.4 s recoil", 0.4f, "TBTB"},
        {"1 s recoil", 1.0f, "TB--"},
    };
    for (const CadenceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        WriteRecoils(4, c.recoil / 4.0f);
        EnemyRig::WriteSound(StaticEnemyParent::GunshotSound);
        Player* player = StandingPlayer(1000.0f);
        player->healthDrain = 0.0f;
        rig->Block({1200.0f, 380.0f}, {400.0f, 40.0f});
        ClassicTurret* turret = Turret({1200.0f, 430.0f});
        ASSERT_NEAR(turret->mountAngle, 0.0f, 1e-3f);
        ASSERT_NE(turret->gunshot, nullptr);
        ASSERT_NE(turret->gunshot->buffer, nullptr);

        std::vector<Shot> shots;
        for (int frame = 1; frame <= 80 && shots.size() < 4; ++frame)
        {
            const bool topBefore = turret->topCanon.firing;
            const bool bottomBefore = turret->bottomCanon.firing;
            const sf::Sound* soundBefore = turret->gunshot->Sound();
            rig->Frame();
            for (StandardProjectile* round : All<StandardProjectile>())
            {
                // Made in this update, and flown once already: one step of 500 px/s past its muzzle.
                if (round->lifetime < 5.0f - 1.5f * EnemyRig::Dt)
                {
                    continue;
                }
                const char recoil = turret->topCanon.firing && !topBefore         ? 'T'
                                    : turret->bottomCanon.firing && !bottomBefore ? 'B'
                                                                                  : '-';
                shots.push_back(
                    {frame, recoil, (round->position - turret->lookPoint).Length() - 500.0f * EnemyRig::Dt});
                EXPECT_NE(turret->gunshot->Sound(), soundBefore) << "the gunshot restarts";
                EXPECT_FLOAT_EQ(round->damage, 0.5f);
            }
        }
        ASSERT_EQ(shots.size(), 4u);
        for (size_t i = 0; i < shots.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(shots[i].recoil, c.recoils[i]);
            EXPECT_NEAR(shots[i].muzzle, Top, 0.05f);
            if (i > 0)
            {
                EXPECT_EQ(shots[i].frame - shots[i - 1].frame, 15) << "0.25 s apart";
            }
        }
        EXPECT_TRUE(turret->targetVisible);
    }
}

// Out of sight the chase timer keeps falling below 0, so the first update that follows the first moment
// of sight fires at once. No art and no sound here: the pieces show the fallback image, the gunshot has no
// buffer, and the turret fires all the same.
TEST_F(ClassicTurretTest, FirstSightFiresAtOnce)
{
    Player* player = StandingPlayer(1000.0f);
    player->healthDrain = 0.0f;
    rig->Block({1200.0f, 380.0f}, {400.0f, 40.0f});
    auto* wall = rig->Block({1100.0f, 700.0f}, {40.0f, 300.0f});
    ClassicTurret* turret = Turret({1200.0f, 430.0f});
    ASSERT_NE(turret->gunshot, nullptr);
    EXPECT_EQ(turret->gunshot->buffer, nullptr);
    EXPECT_NE(turret->sprite.texture, nullptr);
    EXPECT_NE(turret->chamberSprite.texture, nullptr);
    rig->Frames(120);
    EXPECT_FALSE(turret->targetVisible);
    EXPECT_TRUE(All<StandardProjectile>().empty());
    EXPECT_LT(turret->cooldownLeft, -1.5f);

    delete wall;
    const int seen = rig->FramesUntil([&] { return turret->targetVisible; }, 5);
    ASSERT_GT(seen, 0);
    EXPECT_TRUE(All<StandardProjectile>().empty());
    rig->Frame();
    EXPECT_EQ(All<StandardProjectile>().size(), 1u);
}

struct KindCase
{
    ProjectileKind kind;
    const char* type;  ///< nullptr: nothing fired
    size_t count;
    float speed;
    float damage;
    float lifetime;
    float radius;  ///< pixels, of the solid circle
};

// What a shot makes by the enemy's projectile kind, each round starting at the firing barrel's muzzle;
// an unknown kind fires nothing. Every shot ends back in Chase with the 0.5 s timer.
TEST_F(ClassicTurretTest, ShotsByProjectileKind)
{
    StandingPlayer(1000.0f);
    rig->Block({1200.0f, 380.0f}, {400.0f, 40.0f});
    ClassicTurret* turret = Turret({1200.0f, 430.0f});
    const KindCase cases[] = {
        {ProjectileKind::Standard, "StandardProjectile", 1, 500.0f, 0.5f, 5.0f, 3.5f},
        {ProjectileKind::Sniper, "SniperProjectile", 1, 1000.0f, 4000.0f, 5.0f, 6.0f},
        {ProjectileKind::Shotgun, "ShotgunProjectile", 3, 600.0f, 1.0f, 3.0f, 6.0f},
        {static_cast<ProjectileKind>(7), nullptr, 0, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        turret->projectileKind = c.kind;
        turret->chamberSprite.SetRotation(60.0f);
        turret->topCanon.firing = false;
        turret->bottomCanon.firing = true;
        const Vec2 muzzle = turret->GetMuzzlePoint();
        const float g = 60.0f * 3.14159f / 180.0f;
        ExpectNear(muzzle, turret->lookPoint + Vec2{std::cos(g), std::sin(g)} * Bottom, 1e-3f);
        turret->ChangeState(EnemyState::Attack);
        EXPECT_EQ(turret->state, EnemyState::Chase);
        EXPECT_FLOAT_EQ(turret->cooldownLeft, 0.5f);

        const std::vector<ProjectileParent*> rounds = All<ProjectileParent>();
        ASSERT_EQ(rounds.size(), c.count);
        for (ProjectileParent* round : rounds)
        {
            EXPECT_EQ(round->GetTypeName(), c.type);
            ExpectNear(round->position, muzzle, 1e-3f);
            EXPECT_FLOAT_EQ(round->speed, c.speed);
            EXPECT_FLOAT_EQ(round->damage, c.damage);
            EXPECT_FLOAT_EQ(round->lifetime, c.lifetime);
            ASSERT_EQ(b2Body_GetShapeCount(round->body), 2);
            b2ShapeId shapes[2];
            b2Body_GetShapes(round->body, shapes, 2);
            for (const b2ShapeId shape : shapes)
            {
                if (!b2Shape_IsSensor(shape))
                {
                    EXPECT_NEAR(b2Shape_GetCircle(shape).radius * Physics::PixelsPerMeter, c.radius, 1e-3f);
                    EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, 0x8u);
                }
            }
        }
        EXPECT_NEAR(rounds.empty() ? 0.0f : rounds.front()->direction.x, rounds.empty() ? 0.0f : std::cos(g),
                    1e-4f);
        for (ProjectileParent* round : rounds)
        {
            delete round;
        }
    }
}

struct DeathCase
{
    const char* name;
    Vec2 blockCentre;
    Vec2 blockSize;
    Vec2 spawn;
    bool byTheSwing;  ///< killed by the player's light attack, else by a hit of 1
};

// Any hit kills a turret. Its chamber and barrels fly off; its base's wreck hangs on where the turret was
// mounted, turned as it was, and does not fall.
TEST_F(ClassicTurretTest, OneHitKillsAndTheWreckStaysAtTheMount)
{
    const DeathCase cases[] = {
        {"floor, the player's swing", {0, 0}, {0, 0}, {0, EnemyRig::FloorTop - 30.0f}, true},
        {"ceiling", {1600, 380}, {400, 40}, {1600, 430}, false},
        {"right face of a wall", {2000, 500}, {80, 600}, {2070, 500}, false},
    };
    for (const DeathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        WriteLimbImages();
        Player* player = StandingPlayer(1000.0f);
        player->healthDrain = 0.0f;
        if (!c.byTheSwing)
        {
            rig->Block(c.blockCentre, c.blockSize);
        }
        const Vec2 spawn =
            c.byTheSwing ? Vec2{player->position.x + 110.0f * player->Facing(), c.spawn.y} : c.spawn;
        ClassicTurret* turret = Turret(spawn);
        ASSERT_TRUE(turret->mounted);
        const Vec2 look = turret->lookPoint;
        const float mountAngle = turret->mountAngle;
        if (c.byTheSwing)
        {
            player->attackData[PlayerState::LightAttack1].damageAmount = 1.0f;
            rig->keys.SetMouseButton(sf::Mouse::Left, true);
            rig->Frame();
            rig->keys.SetMouseButton(sf::Mouse::Left, false);
            ASSERT_GT(rig->FramesUntil([&] { return turret->dead; }, 60), 0);
        }
        else
        {
            turret->TakeDamage(1.0f, {0.0f, 0.0f});
            rig->Frame();
        }
        ASSERT_TRUE(turret->dead);
        EXPECT_FALSE(b2Body_IsValid(turret->body));
        EXPECT_FALSE(turret->CanBeHit());

        const std::vector<Limbs*> limbs = All<Limbs>();
        ASSERT_EQ(limbs.size(), 4u);
        Limbs* wreck = nullptr;
        for (Limbs* limb : limbs)
        {
            if (b2Body_GetGravityScale(limb->body) == 0.0f)
            {
                EXPECT_EQ(wreck, nullptr) << "one wreck";
                wreck = limb;
            }
        }
        ASSERT_NE(wreck, nullptr);
        ExpectNear(BodyPixels(*wreck), look, 1e-2f);
        const float wreckAngle = wreck->GetTransform().rotation * Physics::Pi / 180.0f;
        const float mountRadians = mountAngle * Physics::Pi / 180.0f;
        EXPECT_NEAR(std::cos(wreckAngle), std::cos(mountRadians), 1e-4f);
        EXPECT_NEAR(std::sin(wreckAngle), std::sin(mountRadians), 1e-4f);
        EXPECT_EQ(wreck->sprite->originFactors, Vec2(0.5f, 0.9f));

        rig->Frames(60);
        ExpectNear(BodyPixels(*wreck), look, 0.5f);
        for (Limbs* limb : limbs)
        {
            if (limb != wreck)
            {
                EXPECT_GT((BodyPixels(*limb) - look).Length(), 40.0f) << "the other pieces fly";
            }
        }
    }
}

// The skin follows the level's theme: only "UnderWater" gives the dirty turret. Its images and limbs come
// from the skin's folder.
TEST_F(ClassicTurretTest, SkinByLevelTheme)
{
    struct Case
    {
        const char* level;
        const char* skin;
    };
    for (const Case c : {Case{"Data/Levels/UnderWater.level", "DirtyTurret"}, Case{"", "default"},
                         Case{"Data/Levels/Submerged_City.level", "default"},
                         Case{"Data/Levels/UnderGround.level", "default"}})
    {
        SCOPED_TRACE(c.level);
        rig->Data().currentLevel = c.level;
        auto* turret = new ClassicTurret(&rig->Data(), nullptr);
        EXPECT_EQ(turret->theme, c.skin);
        EXPECT_EQ(turret->BasePath(), std::string(ClassicTurret::SpriteFolder) + c.skin);
        ASSERT_EQ(turret->limbSpawner->prefabs.size(), 4u);
        EXPECT_EQ(turret->limbSpawner->prefabs.at("base").texturePath,
                  std::string(ClassicTurret::SpriteFolder) + c.skin + "/limbs/base.png");
        delete turret;
    }
}

// The gunshot emitter joins the sound module's list with the turret and leaves it with the turret, which
// may be deleted while its scene runs on.
TEST_F(ClassicTurretTest, GunshotEmitterLeavesWithTheTurret)
{
    StandingPlayer(1000.0f);
    const size_t before = SoundEmitters().size();
    auto* turret = rig->Spawn<ClassicTurret>({1200.0f, 300.0f});
    ASSERT_EQ(SoundEmitters().size(), before + 1);
    EXPECT_NE(std::find(SoundEmitters().begin(), SoundEmitters().end(), turret->gunshot),
              SoundEmitters().end());
    EXPECT_EQ(turret->gunshot->owner, turret);
    EXPECT_FLOAT_EQ(turret->gunshot->range, 1000.0f);
    EXPECT_FALSE(turret->gunshot->spatial);
    rig->Frames(2);
    delete turret;
    EXPECT_EQ(SoundEmitters().size(), before);
    rig->Frames(2);
}
}

namespace
{
/// A flat image of the given colour at path, side x side pixels.
void WriteFlat(const std::string& path, unsigned side, sf::Color colour)
{
    sf::Image image;
    image.create(side, side, colour);
    ASSERT_TRUE(image.saveToFile(path));
}

// Drawn for real, each piece in a flat colour of its own: cable, bottom barrel, top barrel, chamber, then
// the base on top, as peeling the upper ones away shows; the laser runs from the pivot to the player's aim
// point while the turret sees the player and is gone once a wall hides the player.
TEST_F(ClassicTurretTest, DrawsItsPiecesInOrderAndTheLaserWhileItSees)
{
    std::filesystem::create_directories(SkinFolder);
    const sf::Color cable(255, 0, 0), bottom(0, 255, 0), top(0, 0, 255), chamber(255, 255, 0),
        base(255, 0, 255);
    WriteFlat(SkinFolder + "/cable.png", 800, cable);
    WriteFlat(SkinFolder + "/base.png", 800, base);
    WriteFlat(SkinFolder + "/chamber.png", 800, chamber);
    WriteFlat(SkinFolder + "/canonTopAnim.png", 800, top);
    WriteFlat(SkinFolder + "/canonBotAnim.png", 800, bottom);
    for (const char* name : {"/canonTopAnim_Info.txt", "/canonBotAnim_Info.txt"})
    {
        std::ofstream(SkinFolder + name) << "[ANIMATION]\nNAME recoil\nFRAME 0 0 800 800 0.1 400 400\n";
    }
    Player* player = StandingPlayer(1000.0f);
    player->healthDrain = 0.0f;
    rig->Block({1200.0f, 380.0f}, {400.0f, 40.0f});
    ClassicTurret* turret = Turret({1200.0f, 430.0f});
    rig->Frames(2);
    ASSERT_TRUE(turret->targetVisible);

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(FrameWidth, FrameHeight));
    const auto picture = [&] {
        frame.clear(sf::Color::Black);
        turret->Draw(frame);
        frame.display();
        return frame.getTexture().copyToImage();
    };
    const Vec2 pivot = turret->chamberSprite.position;
    const Vec2 aim = player->GetAimPoint();
    Vec2 along = aim - pivot;
    along.Normalize();
    // Beside the beam, inside every piece.
    const Vec2 probe = pivot + Vec2{-along.y, along.x} * 9.0f;
    const auto at = [](const sf::Image& image, Vec2 p) {
        return image.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    const sf::Image full = picture();
    ASSERT_TRUE(full.saveToFile((rig->folder.Path() / "turret.png").string()));
    const Vec2 middle = pivot + (aim - pivot) * 0.5f;
    EXPECT_GT(at(full, middle).r, 200) << "the laser between the pivot and the player";

    ShadedSprite* pieces[] = {&turret->sprite, &turret->chamberSprite, &turret->topCanon.sprite,
                              &turret->bottomCanon.sprite, &turret->cableSprite};
    const sf::Color expected[] = {base, chamber, top, bottom, cable};
    for (size_t i = 0; i < std::size(pieces); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(at(picture(), probe), expected[i], 2));
        pieces[i]->sprite.setColor(sf::Color::Transparent);
    }

    rig->Block({1100.0f, 700.0f}, {40.0f, 300.0f});
    rig->Frames(2);
    ASSERT_FALSE(turret->targetVisible);
    EXPECT_TRUE(Near(at(picture(), middle), sf::Color::Black, 0)) << "no laser out of sight";
}
}
