#include "Enemies/EnemyRig.h"

#include "Support/Pixels.h"

#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr float Dt = EnemyRig::Dt;
/// Pixels per update of a chase at the drone's 400 px/s: MoveTowards steps sqrt(2) x speed x dt.
const float ChaseStep = std::sqrt(2.0f) * 400.0f * Dt;

/// A png of w x h pixels at path, folders made.
void WritePicture(const std::string& path, unsigned w, unsigned h, sf::Color colour = sf::Color(90, 160, 200))
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sf::Image image;
    image.create(w, h, colour);
    ASSERT_TRUE(image.saveToFile(path));
}

/// count limb pictures in the skin's "Limbs" folder.
void WriteLimbs(const std::string& skin, int count)
{
    for (int i = 0; i < count; ++i)
    {
        WritePicture(std::string(BasicDroneEnemy::SpriteFolder) + skin + "/Limbs/part" + std::to_string(i) +
                         ".png",
                     40, 24);
    }
}

int LimbsInScene(EnemyRig& rig)
{
    int count = 0;
    for (Actor* actor : *rig.stage->actors)
    {
        count += dynamic_cast<Limbs*>(actor) != nullptr ? 1 : 0;
    }
    return count;
}

/// The frame as the stage's camera would show it around the drone, read back.
sf::Image DrawDrone(BasicDroneEnemy* drone)
{
    sf::RenderTexture frame;
    frame.create(FrameWidth, FrameHeight);
    frame.clear(sf::Color::Black);
    drone->Draw(frame);
    frame.display();
    return frame.getTexture().copyToImage();
}

class DroneTest : public EnemyRigTest
{
protected:
    /// The player standing at x (an integer, so distances to its aim point come out exact), without the
    /// slow health drain, so every lost point is a hit.
    Player* Target(float x)
    {
        Player* player = StandingPlayer(x);
        player->healthDrain = 0.0f;
        return player;
    }
    /// Moves the player's feet to feet at once, standing still.
    static void Teleport(Player* player, Vec2 feet)
    {
        Physics::SetTransform(player->body, feet, 0.0f);
        b2Body_SetLinearVelocity(player->body, {0.0f, 0.0f});
        player->position = feet;
        player->velocity = {};
    }
};

struct SkinCase
{
    const char* level;
    const char* skin;
    unsigned baseWidth;  ///< of the fixture Base.png written for that skin
    int limbs;           ///< fixture limb pictures written for that skin
};

// The theme of the level picks the skin folder; its Base.png and its Limbs/ pictures are the ones used.
TEST_F(DroneTest, SkinFollowsTheLevelTheme)
{
    const SkinCase cases[] = {
        {"", "1", 40, 4},
        {"Data/Levels/UnderGround.level", "2", 48, 2},
        {"Data/Levels/underwater.level", "default", 64, 1},
        {"Data/Levels/Submerged_City.level", "default", 64, 1},
    };
    for (const SkinCase& c : cases)
    {
        WritePicture(std::string(BasicDroneEnemy::SpriteFolder) + c.skin + "/Base.png", c.baseWidth, 32);
        WriteLimbs(c.skin, c.limbs);
    }
    Target(400.0f);
    for (const SkinCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        rig->Data().currentLevel = c.level;
        auto* drone = rig->Spawn<BasicDroneEnemy>({1500.0f, 600.0f});
        EXPECT_EQ(drone->skin, c.skin);
        ASSERT_NE(drone->sprite.sprite.getTexture(), nullptr);
        EXPECT_EQ(drone->sprite.sprite.getTexture()->getSize().x, c.baseWidth);
        EXPECT_EQ(drone->limbCount, c.limbs);
        EXPECT_EQ(drone->limbSpawner->prefabs.size(), static_cast<size_t>(c.limbs));
        delete drone;
    }
}

// The remainders that give the four themes their skins.
TEST(DroneSkin, EachThemeGetsItsColouring)
{
    EXPECT_EQ(BasicDroneEnemy::SkinFor("default"), "1");
    EXPECT_EQ(BasicDroneEnemy::SkinFor("UnderGround"), "2");
    EXPECT_EQ(BasicDroneEnemy::SkinFor("UnderWater"), "default");
    EXPECT_EQ(BasicDroneEnemy::SkinFor("Submerged_City"), "default");
}

// The drone as built: floating, its 50 px box in the enemy category, blind to the player and other
// enemies, and its explosion circle made but switched off.
TEST_F(DroneTest, BodyFloatsAndTheExplosionStartsOff)
{
    Target(400.0f);
    auto* drone = rig->Spawn<BasicDroneEnemy>({1000.0f, 600.0f});
    EXPECT_EQ(b2Body_GetGravityScale(drone->body), 0.0f);
    EXPECT_TRUE(b2Body_IsFixedRotation(drone->body));
    b2ShapeId shapes[4];
    const int count = b2Body_GetShapes(drone->body, shapes, 4);
    ASSERT_EQ(count, 2);
    int boxes = 0;
    for (int i = 0; i < count; ++i)
    {
        const b2ShapeId shape = shapes[i];
        const auto* data = static_cast<ShapeUserData*>(b2Shape_GetUserData(shape));
        ASSERT_NE(data, nullptr);
        const b3Filter filter = b2Shape_GetFilter(shape);
        if (data->tag == "DamageEnemy")
        {
            ++boxes;
            EXPECT_FALSE(b2Shape_IsSensor(shape));
            EXPECT_EQ(filter.categoryBits, 0x8u);
            EXPECT_EQ(filter.maskBits & 0xcu, 0u);
            EXPECT_EQ(filter.maskBits & 0x21u, 0x21u);
            const b2Polygon box = b2Shape_GetPolygon(shape);
            EXPECT_NEAR(std::fabs(box.vertices[0].x) * Physics::PixelsPerMeter, 25.0f, 1e-3f);
        }
        else
        {
            EXPECT_EQ(data->tag, "DamageDetectorArea");
            EXPECT_TRUE(b2Shape_IsSensor(shape));
            EXPECT_NEAR(b2Shape_GetCircle(shape).radius * Physics::PixelsPerMeter, 200.0f, 1e-3f);
            EXPECT_EQ(filter.maskBits, 0u);
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(drone->HasActiveArea());

    // No gravity: a second of hovering out of sight leaves it where it was.
    drone->detectionRange = 0.0f;
    rig->Frames(60);
    EXPECT_EQ(drone->position, (Vec2{1000.0f, 600.0f}));
}

struct ArmCase
{
    float distance;  ///< pixels from the player's aim point, straight to its right
    bool arms;
};

// The fuse starts when the anchor is 100 px from the player's aim point or nearer, at the first update
// that sees him; farther away the drone takes a chase step instead and remembers where he was.
TEST_F(DroneTest, ArmsAtExactlyOneHundredPixels)
{
    const ArmCase cases[] = {{60.0f, true}, {99.5f, true}, {100.0f, true}, {100.5f, false}, {300.0f, false}};
    Player* player = Target(400.0f);
    for (const ArmCase& c : cases)
    {
        SCOPED_TRACE(c.distance);
        const Vec2 aim = player->GetAimPoint();
        const Vec2 start{aim.x + c.distance, aim.y};
        ASSERT_EQ((start - aim).Length(), c.distance);
        auto* drone = rig->Spawn<BasicDroneEnemy>(start);
        rig->Frame();
        ASSERT_EQ(player->GetAimPoint(), aim);
        EXPECT_TRUE(drone->targetVisible);
        EXPECT_EQ(drone->home, start);
        EXPECT_EQ(drone->armed, c.arms);
        if (c.arms)
        {
            EXPECT_EQ(drone->anchor, start);
            EXPECT_FLOAT_EQ(drone->fuseElapsed, Dt);
            EXPECT_EQ(drone->lastSeen, Vec2{});
        }
        else
        {
            EXPECT_NEAR(drone->anchor.x, start.x - ChaseStep, 1e-3f);
            EXPECT_NEAR(drone->anchor.y, start.y, 1e-3f);
            EXPECT_EQ(drone->lastSeen, aim);
            EXPECT_EQ(drone->fuseElapsed, 0.0f);
            EXPECT_LT(drone->sprite.sprite.getScale().x, 0.0f);  // facing the player on its left
        }
        delete drone;
    }
}

// From farther away it closes in, arms on the way in, and then holds its anchor while it shakes.
TEST_F(DroneTest, ChaseStopsWhereItArms)
{
    Player* player = Target(400.0f);
    const Vec2 aim = player->GetAimPoint();
    auto* drone = rig->Spawn<BasicDroneEnemy>({aim.x - 500.0f, aim.y - 300.0f});
    ASSERT_GT(rig->FramesUntil([&] { return drone->armed; }, 120), 0);
    const float distance = (drone->anchor - aim).Length();
    EXPECT_LE(distance, BasicDroneEnemy::ArmDistance);
    EXPECT_GT(distance, BasicDroneEnemy::ArmDistance - ChaseStep - 1e-3f);
    EXPECT_GT(drone->sprite.sprite.getScale().x, 0.0f);
    const Vec2 anchor = drone->anchor;
    float largest = 0.0f;
    for (int i = 0; i < 60 && !drone->exploded; ++i)
    {
        rig->Frame();
        EXPECT_EQ(drone->anchor, anchor);
        EXPECT_EQ(drone->position, drone->anchor + drone->shake);
        const float bound = drone->fuseElapsed / drone->fuseDuration * BasicDroneEnemy::MaxFuseShake;
        EXPECT_LE(std::fabs(drone->shake.x), bound + 1e-3f);
        EXPECT_LE(std::fabs(drone->shake.y), bound + 1e-3f);
        largest = std::max(largest, std::fabs(drone->shake.x) + std::fabs(drone->shake.y));
    }
    EXPECT_TRUE(drone->exploded);
    EXPECT_GT(largest, 1.0f);
}

// A wall dropped between them freezes the fuse however long the player stays hidden; once it is gone
// the fuse goes on from where it stopped, and the drone blows up.
TEST_F(DroneTest, FuseStopsWhileThePlayerIsHiddenAndResumes)
{
    Player* player = Target(400.0f);
    const Vec2 aim = player->GetAimPoint();
    auto* drone = rig->Spawn<BasicDroneEnemy>({aim.x + 100.0f, aim.y});
    rig->Frames(12);
    ASSERT_TRUE(drone->armed);
    const float burnt = drone->fuseElapsed;
    EXPECT_NEAR(burnt, 12.0f * Dt, 1e-4f);

    ActorLevelFloorCollider* wall = rig->Block({aim.x + 50.0f, aim.y}, {10.0f, 400.0f});
    const float health = player->health;
    for (int i = 0; i < 180; ++i)
    {
        rig->Frame();
        ASSERT_FALSE(drone->targetVisible) << "update " << i;
        ASSERT_EQ(drone->fuseElapsed, burnt) << "update " << i;
    }
    EXPECT_TRUE(drone->armed);
    EXPECT_FALSE(drone->exploded);
    EXPECT_FALSE(drone->HasActiveArea());
    EXPECT_EQ(drone->anchor, drone->home);  // no last-seen point, and home is where it is
    EXPECT_EQ(player->health, health);

    delete wall;
    const int frames = rig->FramesUntil([&] { return drone->exploded; }, 120);
    // The 0.6 s fuse less the 0.2 s already burnt, give or take the rounding of the sums.
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 25);
    EXPECT_NEAR(player->health, health - 10.0f, 1e-4f);
}

struct LostSightCase
{
    const char* name;
    float wallLeft;  ///< pixels; a wall whose left face is here, or none when 0
    float hideAt;    ///< the player's new x
};

// Out of sight, the drone flies to where it last saw the player at full speed, waits 2 s there and then
// drifts home at a fifth of its speed, and stays.
TEST_F(DroneTest, LostSightGoesToTheLastSeenPointWaitsAndReturnsHome)
{
    const LostSightCase cases[] = {
        {"the player leaves the range", 0.0f, -700.0f},
        {"the player goes behind a wall", 300.0f, 100.0f},
    };
    for (const LostSightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        Player* player = Target(600.0f);
        if (c.wallLeft != 0.0f)
        {
            rig->Wall(c.wallLeft, 600.0f, 40.0f);
        }
        const Vec2 seen = player->GetAimPoint();
        const Vec2 home{1000.0f, seen.y};
        auto* drone = rig->Spawn<BasicDroneEnemy>(home);
        rig->Frames(5);
        ASSERT_TRUE(drone->targetVisible);
        ASSERT_FALSE(drone->armed);
        ASSERT_EQ(drone->lastSeen, seen);
        EXPECT_LT(drone->sprite.sprite.getScale().x, 0.0f);

        Teleport(player, {c.hideAt, EnemyRig::FloorTop});
        const float toSeen = (drone->anchor - seen).Length();
        const int flight = rig->FramesUntil([&] { return drone->anchor == seen; }, 300);
        EXPECT_NEAR(flight, std::ceil(toSeen / ChaseStep), 1.0f);
        EXPECT_FALSE(drone->targetVisible);

        // 2 s at the point: it does not move until the wait is over.
        const int waited = rig->FramesUntil([&] { return !(drone->anchor == seen); }, 300);
        EXPECT_GE(waited, 120);
        EXPECT_LE(waited, 122);
        EXPECT_EQ(drone->lastSeen, Vec2{});

        const float homeStep = ChaseStep * BasicDroneEnemy::HomeSpeedFactor;
        EXPECT_NEAR((drone->anchor - seen).Length(), homeStep, 1e-3f);
        const int drift = rig->FramesUntil([&] { return drone->anchor == home; }, 600);
        EXPECT_NEAR(drift + 1, std::ceil((home - seen).Length() / homeStep), 1.0f);
        rig->Frames(60);
        EXPECT_EQ(drone->anchor, home);
        EXPECT_EQ(drone->position, home);
        EXPECT_FALSE(drone->armed);
        EXPECT_FALSE(drone->targetVisible);
    }
}

// The player's attacks land on the drone (its flash shows it) but never take it down; a kill zone's hit
// of health + 1 does, through the same death as the explosion, without the explosion's damage: limbs,
// then the explosion sheet, then it leaves the scene.
TEST_F(DroneTest, KillZoneKillsPlayerHitsNever)
{
    WriteLimbs("1", 3);
    EnemyRig::WriteSheet(BasicDroneEnemy::ExplosionSheet, 4, 0.05f);
    Player* player = Target(400.0f);
    player->attackData[PlayerState::LightAttack1].damageAmount = 3.0f;
    const Vec2 aim = player->GetAimPoint();
    auto* drone = rig->Spawn<BasicDroneEnemy>({aim.x + player->Facing() * 70.0f, aim.y});
    drone->detectionRange = 0.0f;  // blind, so it only takes the hits
    rig->Frames(2);

    rig->keys.SetMouseButton(sf::Mouse::Left, true);
    rig->Frame();
    rig->keys.SetMouseButton(sf::Mouse::Left, false);
    ASSERT_GT(rig->FramesUntil([&] { return drone->flash > 0.0f; }, 60), 0);
    rig->Frames(40);
    // Far harder hits than any attack of the table, a thousand of them.
    player->attackData[static_cast<size_t>(player->state)].damageAmount = 50.0f;
    for (int i = 0; i < 1000; ++i)
    {
        player->OnHit(drone);
    }
    rig->Frames(5);
    EXPECT_EQ(drone->health, drone->maxHealth);
    EXPECT_FALSE(drone->dead);
    EXPECT_TRUE(rig->InScene(drone));
    EXPECT_EQ(LimbsInScene(*rig), 0);

    const float health = player->health;
    drone->TakeDamage(drone->GetHealth() + 1.0f, {0.0f, 0.0f});
    EXPECT_LE(drone->health, 0.0f);
    EXPECT_FALSE(drone->dead);  // the death comes with the next update
    rig->Frame();
    EXPECT_TRUE(drone->dead);
    EXPECT_TRUE(drone->removalPending);
    EXPECT_FALSE(drone->CanBeHit());
    EXPECT_FALSE(b2Body_IsValid(drone->body));
    EXPECT_FALSE(drone->exploded);
    EXPECT_EQ(LimbsInScene(*rig), 3);
    EXPECT_EQ(drone->explosionSprite.position, drone->position);

    // Four frames of 0.05 s: about twelve updates of explosion, then gone.
    const int frames = rig->FramesUntil([&] { return !rig->InScene(drone); }, 120);
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(player->health, health);
}

struct BlastCase
{
    float offset;  ///< pixels from the drone to a red robot's centre, along x
    bool hurt;     ///< its 100 px wide damage box reaches into the 200 px circle
};

// The explosion is live for the one physics step after the fuse ends: the player and every other enemy
// whose damage box reaches into the 200 px circle lose 10 once, the others nothing; the next update the
// drone dies into its limbs.
TEST_F(DroneTest, ExplosionHurtsEverythingInsideItsRadiusForOneStep)
{
    WriteLimbs("1", 2);
    const BlastCase cases[] = {{240.0f, true}, {-240.0f, true}, {260.0f, false}, {-260.0f, false}};
    Player* player = Target(400.0f);
    const Vec2 aim = player->GetAimPoint();
    const Vec2 at{aim.x + 90.0f, aim.y};
    std::vector<RedRobot*> robots;
    for (const BlastCase& c : cases)
    {
        RedRobot* robot = rig->SpawnOnFloor<RedRobot>(at.x + c.offset);
        robot->detectionRange = 0.0f;  // idle, right where it was put
        robots.push_back(robot);
    }
    auto* drone = rig->Spawn<BasicDroneEnemy>(at);
    const float health = player->health;

    ASSERT_GT(rig->FramesUntil([&] { return drone->exploded; }, 60), 0);
    EXPECT_TRUE(drone->IsAreaEnabled(BasicDroneEnemy::ExplosionArea));
    EXPECT_TRUE(b2Body_IsValid(drone->body));
    EXPECT_FALSE(drone->dead);
    EXPECT_NEAR(player->health, health - 10.0f, 1e-4f);
    for (size_t i = 0; i < robots.size(); ++i)
    {
        SCOPED_TRACE(cases[i].offset);
        EXPECT_FLOAT_EQ(robots[i]->health, cases[i].hurt ? 15.0f : 25.0f);
    }

    rig->Frame();
    EXPECT_TRUE(drone->dead);
    EXPECT_FALSE(b2Body_IsValid(drone->body));
    EXPECT_EQ(LimbsInScene(*rig), 2);
    rig->Frames(60);
    EXPECT_FALSE(rig->InScene(drone));
    EXPECT_NEAR(player->health, health - 10.0f, 1e-4f);
    for (size_t i = 0; i < robots.size(); ++i)
    {
        SCOPED_TRACE(cases[i].offset);
        EXPECT_FLOAT_EQ(robots[i]->health, cases[i].hurt ? 15.0f : 25.0f);
    }
}

struct ArtCase
{
    const char* name;
    int sheetFrames;  ///< -1: no sheet at all; 0: a sheet text without frames
    bool sound;
    int minUpdates;  ///< updates from the death to the deletion
    int maxUpdates;
};

// Whatever art is there, the drone explodes and hurts; a missing or empty explosion sheet takes it out
// at the first update after its death instead of leaving the fallback picture up, a real one plays out.
TEST_F(DroneTest, ExplodesAndLeavesWithMissingOrEmptyArt)
{
    const ArtCase cases[] = {
        {"nothing", -1, false, 1, 1},
        {"a sheet without frames", 0, false, 1, 1},
        {"six frames and the fuse sound", 6, true, 17, 20},
    };
    for (const ArtCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        if (c.sheetFrames >= 0)
        {
            EnemyRig::WriteSheet(BasicDroneEnemy::ExplosionSheet, c.sheetFrames, 0.05f);
        }
        if (c.sound)
        {
            EnemyRig::WriteSound(BasicDroneEnemy::FuseSound);
        }
        Player* player = Target(400.0f);
        const Vec2 aim = player->GetAimPoint();
        auto* drone = rig->Spawn<BasicDroneEnemy>({aim.x - 80.0f, aim.y});
        EXPECT_NE(drone->sprite.sprite.getTexture(), nullptr);
        EXPECT_EQ(drone->limbCount, 0);
        EXPECT_EQ(drone->sound.getBuffer() != nullptr, c.sound);
        const float health = player->health;

        ASSERT_GT(rig->FramesUntil([&] { return drone->exploded; }, 60), 0);
        EXPECT_NEAR(player->health, health - 10.0f, 1e-4f);
        EXPECT_EQ(drone->sound.getStatus() == sf::Sound::Playing, c.sound);
        EXPECT_EQ(drone->sound.getVolume(), 50.0f);
        rig->Frame();
        ASSERT_TRUE(drone->dead);
        // A real sheet shows, even on the fallback picture; without frames nothing does.
        const sf::Image picture = DrawDrone(drone);
        const int shown =
            CountPixels(picture, {0, 0, static_cast<int>(FrameWidth), static_cast<int>(FrameHeight)},
                        [](sf::Color colour) { return colour != sf::Color::Black; });
        EXPECT_EQ(shown > 0, c.sheetFrames > 0);
        const int updates = rig->FramesUntil([&] { return !rig->InScene(drone); }, 120);
        EXPECT_GE(updates, c.minUpdates);
        EXPECT_LE(updates, c.maxUpdates);
    }
}

// Alive, the drone's picture is drawn a quarter size and centred on it; from its death on, only the
// explosion, twice the sheet's size and centred on where the drone was, already on the first frame.
TEST_F(DroneTest, DrawsItselfThenOnlyItsExplosionInPlace)
{
    const sf::Color body(90, 160, 200);
    const sf::Color fire(250, 140, 20);
    WritePicture(std::string(BasicDroneEnemy::SpriteFolder) + "1/Base.png", 200, 120, body);
    WritePicture(std::string(BasicDroneEnemy::ExplosionSheet) + ".png", 128, 32, fire);
    {
        std::ofstream info(std::string(BasicDroneEnemy::ExplosionSheet) + "_Info.txt");
        info << "[ANIMATION]\nNAME explosion\n";
        for (int i = 0; i < 4; ++i)
        {
            info << "FRAME " << i * 32 << " 0 32 32 0.05 16 16\n";
        }
    }
    Target(400.0f);
    const Vec2 at{1200.0f, 500.0f};
    auto* drone = rig->Spawn<BasicDroneEnemy>(at);
    drone->detectionRange = 0.0f;
    rig->Frame();

    // The smallest rectangle holding every pixel of the colour; empty without one.
    const auto bounds = [](const sf::Image& picture, sf::Color colour) {
        int left = static_cast<int>(FrameWidth);
        int top = static_cast<int>(FrameHeight);
        int right = -1;
        int bottom = -1;
        for (unsigned y = 0; y < FrameHeight; ++y)
        {
            for (unsigned x = 0; x < FrameWidth; ++x)
            {
                if (Near(picture.getPixel(x, y), colour, 10))
                {
                    left = std::min(left, static_cast<int>(x));
                    top = std::min(top, static_cast<int>(y));
                    right = std::max(right, static_cast<int>(x));
                    bottom = std::max(bottom, static_cast<int>(y));
                }
            }
        }
        return right < 0 ? sf::IntRect(0, 0, 0, 0)
                         : sf::IntRect(left, top, right - left + 1, bottom - top + 1);
    };
    const sf::Image alive = DrawDrone(drone);
    EXPECT_EQ(bounds(alive, body), sf::IntRect(1200 - 25, 500 - 15, 50, 30));
    EXPECT_EQ(bounds(alive, fire), sf::IntRect(0, 0, 0, 0));

    drone->TakeDamage(drone->GetHealth() + 1.0f, {0.0f, 0.0f});
    rig->Frame();
    ASSERT_TRUE(drone->removalPending);
    const sf::Image dead = DrawDrone(drone);
    EXPECT_EQ(bounds(dead, body), sf::IntRect(0, 0, 0, 0));
    EXPECT_EQ(bounds(dead, fire), sf::IntRect(1200 - 32, 500 - 32, 64, 64));
}

// The level's respawn deletes enemies between updates whatever they are doing: a drone hovering, one
// with its fuse burning, one exploding with its sound on, one already playing its explosion.
TEST_F(DroneTest, DeletingADroneInAnyStateIsSafe)
{
    EnemyRig::WriteSheet(BasicDroneEnemy::ExplosionSheet, 6, 0.05f);
    EnemyRig::WriteSound(BasicDroneEnemy::FuseSound);
    Player* player = Target(400.0f);
    const Vec2 aim = player->GetAimPoint();
    auto* hovering = rig->Spawn<BasicDroneEnemy>({aim.x + 1500.0f, aim.y});
    auto* dying = rig->Spawn<BasicDroneEnemy>({aim.x + 50.0f, aim.y - 60.0f});
    rig->Frames(10);
    auto* exploding = rig->Spawn<BasicDroneEnemy>({aim.x - 90.0f, aim.y});
    rig->Frames(10);
    auto* burning = rig->Spawn<BasicDroneEnemy>({aim.x + 90.0f, aim.y});
    ASSERT_GT(rig->FramesUntil([&] { return exploding->exploded; }, 60), 0);
    EXPECT_EQ(exploding->sound.getStatus(), sf::Sound::Playing);
    EXPECT_TRUE(exploding->HasActiveArea());
    EXPECT_TRUE(dying->removalPending);
    EXPECT_TRUE(rig->InScene(dying));
    EXPECT_TRUE(burning->armed);
    EXPECT_FALSE(burning->exploded);
    EXPECT_FALSE(hovering->targetVisible);

    for (BasicDroneEnemy* drone : {hovering, burning, exploding, dying})
    {
        delete drone;
    }
    rig->Frames(30);
    EXPECT_TRUE(rig->InScene(player));
    for (Actor* actor : *rig->stage->actors)
    {
        EXPECT_EQ(dynamic_cast<BasicDroneEnemy*>(actor), nullptr);
    }
}
}
