/*
 * Follows a limb from construction to removal, reading its physics body, sprite colour, timer and
 * trail. Time passes through the rig's fixed steps, which update the actors and then advance the
 * world, so values copied from the body lag one step behind it. Limbs and trails remove themselves
 * from the scene, so the tests count actors where a pointer may already be dead. Positions and
 * speeds are given in pixels with y down, while the body holds metres with y up.
 */
#include "States/Game/Actor/Effects/Limbs.h"

#include "Gore/GoreRig.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbPrefab.h"

#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A limb's body, its launch, its fade and death, its trail's hand-over, and how it lands.

namespace
{
// Each test writes the same small image and has its own world, so the limbs of one test do not
// meet those of another.
class LimbsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<GoreRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
        sf::Image image;
        // The sides differ, so a swapped width and height would show in the bounds.
        image.create(40, 10, sf::Color::Red);
        ASSERT_TRUE(image.saveToFile("Limb40x10.png"));
    }
    void TearDown() override { rig.reset(); }

    /// A box limb of the 40 x 10 image, launched along direction at speed (px/s).
    Limbs* MakeBox(Vec2 scale, Vec2 at = {}, Vec2 direction = {}, float speed = 0.0f)
    {
        // The scene owns the limb; tests that delete it by hand do so before the next case.
        return new Limbs(&rig->data, "Limb40x10.png", scale, at, direction, speed, Vec2(0.5f, 0.5f), nullptr);
    }

    /// A static 1000 x 40 px floor whose top is at y (pixels, y down), owned by an actor of the scene.
    void MakeFloor(float top)
    {
        // The centre lies half the 40 px height below the top.
        auto* floor = new Actor(&rig->data, Vec2(0.0f, top + 20.0f));
        floor->body =
            Physics::CreateBody(rig->data.worldId, 0, {0.0f, top + 20.0f, 0.0f, 0.0f, 0.0f}, floor, true);
        Physics::AddBox(floor->body, {0.0f, 0.0f, 0.0f, 1000.0f, 40.0f}, "Platform");
    }

    // Gives the null id when the body has no shape, which the validity check then catches.
    static b2ShapeId ShapeOf(const Limbs* limb)
    {
        b2ShapeId shape = b2_nullShapeId;
        b2Body_GetShapes(limb->body, &shape, 1);
        return shape;
    }

    std::unique_ptr<GoreRig> rig;
};
}

TEST_F(LimbsTest, TheBodyIsTheScaledImageWithATwoPixelFloor)
{
    struct Case
    {
        Vec2 scale;
        Vec2 side;  ///< pixels
    };
    // Each side is the image's side times the scale, cut to whole pixels: 40 * 0.4 = 16 and 10 *
    // 0.4 = 4.
    const std::vector<Case> cases = {
        {{0.4f, 0.4f}, {16.0f, 4.0f}},   // 40 x 10 scaled
        {{0.01f, 0.01f}, {2.0f, 2.0f}},  // truncates to 0 x 0: the 0.5 px fallback, raised to 2 px
        {{1.0f, 0.05f}, {2.0f, 2.0f}},   // 40 x 0: one side missing also falls back
        {{0.5f, 0.2f}, {20.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale.ToString());
        Limbs* limb = MakeBox(c.scale, {100.0f, 100.0f});
        ASSERT_TRUE(b2Body_IsValid(limb->body));
        const sf::FloatRect bounds = limb->GetBounds();
        EXPECT_NEAR(bounds.width, c.side.x, 0.01f);
        EXPECT_NEAR(bounds.height, c.side.y, 0.01f);
        delete limb;
    }
}

TEST_F(LimbsTest, EachShapeKindTakesItsMaterialAndOnlyHitsTheLevel)
{
    auto* circle = new Limbs(&rig->data, "Limb40x10.png", {0.4f, 0.4f}, {}, {}, 0.0f, 0.0f,
                             static_cast<LevelParticle*>(nullptr));
    Limbs* box = MakeBox({0.4f, 0.4f});
    Random::Seed(77u);
    // Reads the number the capsule's constructor will draw; the generator is then seeded again so
    // that the constructor gets the same one. Nothing else may draw in between.
    const int turn = Random::Next() % 360;
    Random::Seed(77u);
    auto* capsule = new Limbs(&rig->data, "Limb40x10.png", {0.4f, 0.4f}, {50.0f, 60.0f}, {}, 0.0f,
                              Vec2(0.5f, 0.5f), 1.0f, nullptr);

    struct Case
    {
        const char* name;
        Limbs* limb;
        b2ShapeType type;
        float friction;
    };
    for (const Case& c :
         {Case{"circle", circle, b2_circleShape, 0.5f}, Case{"box", box, b2_polygonShape, 0.5f},
          Case{"capsule", capsule, b2_capsuleShape, 0.1f}})
    {
        SCOPED_TRACE(c.name);
        const b2ShapeId shape = ShapeOf(c.limb);
        ASSERT_TRUE(b2Shape_IsValid(shape));
        EXPECT_EQ(b2Shape_GetType(shape), c.type);
        EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, 0x40u);
        // Box2D lets two shapes touch only if each one's category is in the other's mask. 0x40 is
        // not in 0x1, so limbs ignore one another and meet only shapes of category 0x1.
        EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, 0x1u);
        EXPECT_FLOAT_EQ(b2Shape_GetFriction(shape), c.friction);
        EXPECT_FLOAT_EQ(b2Shape_GetRestitution(shape), 0.3f);
        EXPECT_FLOAT_EQ(b2Body_GetGravityScale(c.limb->body), 3.0f);
        EXPECT_GT(b2Body_GetMass(c.limb->body), 0.0f);
        EXPECT_FALSE(b2Body_IsFixedRotation(c.limb->body));
        EXPECT_EQ(c.limb->GetTypeName(), "Limbs");
    }
    // The circle fits the shorter side of its 16 x 4 image: radius 2 px.
    EXPECT_NEAR(Physics::ToPixels(b2Shape_GetCircle(ShapeOf(circle)).radius), 2.0f, 1e-3f);
    // The capsule is turned to a random angle and stays where it was made.
    const float degrees = Physics::ToScreenDegrees(b2Rot_GetAngle(b2Body_GetRotation(capsule->body)));
    // The screen angle is the drawn turn with its sign flipped, so their sum is a whole number of
    // turns. The remainder brings both 0 and 360 to about zero; a turn of 90 read back as 270
    // gives 360 and passes.
    EXPECT_NEAR(std::remainder(degrees + static_cast<float>(turn), 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(Physics::ToPixels(b2Body_GetPosition(capsule->body)).x, 50.0f, 1e-3f);
    EXPECT_NEAR(Physics::ToPixels(b2Body_GetPosition(capsule->body)).y, 60.0f, 1e-3f);
}

TEST_F(LimbsTest, TheLaunchSetsTheBodysVelocity)
{
    struct Case
    {
        Vec2 direction;
        float speed;  ///< px/s
        Vec2 metres;  ///< expected, per second, y up
    };
    // 64 px make one metre, so 640 px/s is 10 m/s, and y changes sign between screen and world.
    // The last row would give (0.6, -0.8) if the direction were normalised.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, 800.0f, {0.0f, 0.0f}},    // no direction, no velocity
        {{1.0f, 0.0f}, 640.0f, {10.0f, 0.0f}},   //
        {{0.0f, 1.0f}, 640.0f, {0.0f, -10.0f}},  // down on screen
        {{3.0f, 4.0f}, 64.0f, {3.0f, -4.0f}},    // not normalised
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction.ToString());
        Limbs* limb = MakeBox({0.4f, 0.4f}, {}, c.direction, c.speed);
        const Vec2 velocity = b2Body_GetLinearVelocity(limb->body);
        EXPECT_NEAR(velocity.x, c.metres.x, 1e-4f);
        EXPECT_NEAR(velocity.y, c.metres.y, 1e-4f);
        delete limb;
    }
}

TEST_F(LimbsTest, ALimbFadesFromFourteenSecondsAndGoesAfterFifteen)
{
    Limbs* limb = MakeBox({0.4f, 0.4f}, {0.0f, 0.0f});
    rig->StepFor(14.0f);
    EXPECT_EQ(limb->sprite->sprite.getColor().a, 255);
    rig->StepFor(0.5f);
    EXPECT_NEAR(limb->timer, 14.5f, 1e-3f);
    // The alpha falls linearly over the last second: half of 255 is 127.5, cut to 127.
    EXPECT_EQ(limb->sprite->sprite.getColor().a, 127);
    EXPECT_EQ(limb->sprite->sprite.getColor().r, 255) << "only the alpha fades";

    // Stops right after the step that carries the timer past 15 s. One step more would delete the
    // limb, and its members could no longer be read.
    while (limb->timer <= 15.0f)
    {
        rig->Step();
    }
    EXPECT_TRUE(limb->dead);
    EXPECT_EQ(rig->CountOf<Limbs>(), 1u) << "marked, still in the scene";
    rig->Step();
    EXPECT_EQ(rig->CountOf<Limbs>(), 0u) << "gone at its next update";
}

TEST_F(LimbsTest, AFireTrailHandsOverToSmokeAtSixSeconds)
{
    auto* fire = new LevelParticle(&rig->data, {});
    fire->scale = {0.3f, 0.3f};
    fire->lifetime = 0.8f;
    fire->rotation = -90;
    fire->speed = 80.0f;
    fire->dispersion = {4.0f, 2.0f};
    fire->spawnInterval = 0.05f;
    // Carries the fields set above into the particle system before the limb takes the trail.
    fire->ApplyParticleType();
    auto* limb = new Limbs(&rig->data, "Limb40x10.png", {0.4f, 0.4f}, {200.0f, 100.0f}, {1.0f, 0.0f}, 300.0f,
                           Vec2(), fire);

    // Just short of the change at 6 s; the next stretch ends at 6.05 s, just past it.
    rig->StepFor(5.9f);
    ASSERT_EQ(limb->trail, fire);
    EXPECT_FALSE(fire->stopEmitting);
    EXPECT_EQ(fire->position, limb->position) << "the trail follows the body";
    rig->StepFor(0.15f);

    LevelParticle* smoke = limb->trail;
    // The smoke is a new emitter. The fire stays in the scene on its own until its particles are
    // gone.
    ASSERT_NE(smoke, fire);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->type, LevelParticle::Smoke);
    // Measured against the fire above, the smoke has four times the scale, 1.7 times the lifetime,
    // 0.6 of the speed, twice the dispersion and 0.8 of the spawn interval.
    EXPECT_EQ(smoke->scale, Vec2(1.2f, 1.2f));
    EXPECT_FLOAT_EQ(smoke->lifetime, 0.8f * 1.7f);
    EXPECT_EQ(smoke->rotation, -90);
    EXPECT_FLOAT_EQ(smoke->speed, 48.0f);
    EXPECT_EQ(smoke->dispersion, Vec2(8.0f, 4.0f));
    EXPECT_FLOAT_EQ(smoke->spawnInterval, 0.04f);
    EXPECT_EQ(smoke->particles.texture, rig->assets.GetTexture(GoreAssetPaths::Smoke));
    EXPECT_EQ(smoke->position, limb->position);
    // The fire stopped and goes once its last flame burnt out.
    rig->StepFor(1.0f);
    // At 7.05 s the last flames, emitted around 6 s with a 0.8 s lifetime, are over.
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 1u) << "only the smoke is left";

    rig->StepFor(5.0f);
    EXPECT_EQ(limb->trail, nullptr) << "smoke stops at 12 s";
    // The limb has let go of the smoke, but at 12.05 s its particles are still fading, so the
    // emitter exists and can be read.
    EXPECT_TRUE(smoke->stopEmitting);
    // Ends at 13.55 s, beyond the 12 + 1.36 s that the last smoke can live.
    rig->StepFor(1.5f);
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 0u);
}

TEST_F(LimbsTest, LimbsLandOnTheLevelAndPassThroughEachOther)
{
    MakeFloor(500.0f);
    // Two limbs dropped at the same spot: if they collided, they would push each other apart.
    Limbs* first = MakeBox({0.4f, 0.4f}, {300.0f, 300.0f});
    // Box2D pushes overlapping shapes apart when they collide, so an unchanged x is the evidence
    // that these two do not.
    Limbs* second = MakeBox({0.4f, 0.4f}, {300.0f, 300.0f});
    rig->StepFor(2.0f);
    for (Limbs* limb : {first, second})
    {
        const Vec2 at = Physics::ToPixels(b2Body_GetPosition(limb->body));
        // Expects the centre at 498, with enough slack for the solver to let the limb sink or
        // hover slightly.
        EXPECT_NEAR(at.y, 500.0f - 2.0f, 2.0f) << "resting on the floor, half its 4 px height above the top";
        EXPECT_NEAR(at.x, 300.0f, 0.5f);
        EXPECT_NEAR(b2Body_GetLinearVelocity(limb->body).y, 0.0f, 0.05f);
        // The sprite took the body's place in the update before this step.
        EXPECT_NEAR(limb->sprite->position.x, at.x, 0.1f);
        EXPECT_NEAR(limb->sprite->position.y, at.y, 0.1f);
    }
}

TEST_F(LimbsTest, WithoutAWorldALimbStillAgesAndGoes)
{
    GameData noWorld;
    noWorld.assets = &rig->assets;
    // Sharing the rig's scene manager puts the limb in the rig's scene, so the rig's steps update
    // it although its own data has no world.
    noWorld.sceneManager = rig->manager.get();
    Limbs* limb = new Limbs(&noWorld, "Limb40x10.png", {0.4f, 0.4f}, {10.0f, 20.0f}, {1.0f, 0.0f}, 500.0f,
                            Vec2(1.0f, 1.0f), nullptr);
    EXPECT_FALSE(b2Body_IsValid(limb->body));
    // Covers the 15 s limit and the extra update in which a dead limb is deleted, so the limb is
    // gone before the local game data goes out of scope.
    rig->StepFor(15.1f);
    EXPECT_EQ(rig->CountOf<Limbs>(), 0u);
}
