/*
 * Checks how named rays are stored, edited and cast against a small Box2D scene. The fixture
 * rebuilds that scene for each test, and each test makes its own raycaster on it. Edits act on the
 * stored rays at once, while hit results change when Update casts them, so the tests call Update
 * before reading a hit. Positions and lengths are in pixels, but the point in a RayHit is in Box2D
 * units of 64 pixels.
 */
#include "PhysicsTestWorld.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"

#include <cmath>

// The suite is named after the class; its fixture lives in a namespace of its own to keep the names apart.
namespace RaycasterTests
{
namespace
{

// Gives the same non-null address on every call. It points at an int, not an Actor, so tests may
// compare it but must not dereference it.
Actor* FakeActor()
{
    static int storage;
    return reinterpret_cast<Actor*>(&storage);
}

}

TEST(RaycasterDirections, CodesGiveUnitVectorsOnScreen)
{
    // Both parts of a unit diagonal: 0.7071 squared twice adds up to 1.
    const float d = std::sqrt(0.5f);
    struct Case
    {
        int code;
        Vec2 vector;
    };
    // Screen y grows downwards, so code 0 with y = -1 points up. Codes outside 0 to 7 give the
    // zero vector.
    const Case cases[] = {
        {0, {0.0f, -1.0f}}, {1, {0.0f, 1.0f}}, {2, {-1.0f, 0.0f}}, {3, {1.0f, 0.0f}},
        {4, {-d, -d}},      {5, {d, -d}},      {6, {d, d}},        {7, {-d, d}},
        {8, {0.0f, 0.0f}},  {9, {0.0f, 0.0f}}, {-1, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const Vec2 v = DirectionToVector(c.code);
        EXPECT_NEAR(v.x, c.vector.x, 1e-4f);
        EXPECT_NEAR(v.y, c.vector.y, 1e-4f);
    }
}

// The owner's body at the origin (64 x 64), a sensor at 100 px and a wall at 200 px to its right.
class Raycaster : public PhysicsTestWorld
{
protected:
    void SetUp() override
    {
        PhysicsTestWorld::SetUp();
        gameData.worldId = world;
        owner = Body(1, 0.0f, 0.0f);
        // Boxes are centred on their body, so this one spans -32 to 32 on both axes.
        Physics::AddBox(owner, {0.0f, 0.0f, 0.0f, 64.0f, 64.0f}, "Enemy");
        const b2BodyId trigger = Body(0, 100.0f, 0.0f);
        Physics::AddSensorBox(trigger, {0.0f, 0.0f, 0.0f, 20.0f, 200.0f}, "Trigger");
        wall = Body(0, 200.0f, 0.0f, 0.0f, FakeActor());
        Physics::AddBox(wall, {0.0f, 0.0f, 0.0f, 64.0f, 200.0f}, "Platform");
    }

    GameData gameData;
    b2BodyId owner;
    b2BodyId wall;
};

TEST_F(Raycaster, RayEditsKeepTheirRules)
{
    ::Raycaster rays(owner, &gameData);
    rays.AddRay("Ground", {0.0f, 1.0f}, 91.8f, {0.0f, -10.0f});
    rays.AddRay("Ground", {1.0f, 0.0f}, 5.0f, {3.0f, 3.0f});
    // Refers to the stored ray, so later edits show through it; it must not be read once "Ground"
    // is removed below.
    const Ray& ground = rays.rays.at("Ground");
    EXPECT_EQ(ground.direction, (Vec2{0.0f, 1.0f})) << "the first ray of a name stays";
    EXPECT_FLOAT_EQ(ground.length, 91.8f);
    EXPECT_EQ(ground.offset, (Vec2{0.0f, -10.0f}));
    ASSERT_EQ(ground.ignoreList.size(), 1u);
    EXPECT_TRUE(ground.ignoreList[0] == owner);

    rays.SetLengthPreset("Ground", "Maxi", 154.0f);
    rays.ApplyLengthPreset("Ground", "Minim");
    EXPECT_FLOAT_EQ(ground.length, 91.8f) << "a preset never set changes nothing";
    rays.ApplyLengthPreset("Ground", "Maxi");
    EXPECT_FLOAT_EQ(ground.length, 154.0f);
    // Setting a preset again replaces its value, and applying it brings 200 into the ray.
    rays.SetLengthPreset("Ground", "Maxi", 200.0f);
    rays.ApplyLengthPreset("Ground", "Maxi");
    EXPECT_FLOAT_EQ(ground.length, 200.0f);

    rays.SetDirection("Ground", 4);
    EXPECT_NEAR(ground.direction.x, -std::sqrt(0.5f), 1e-5f);

    // Unknown names are ignored.
    rays.SetDirection("Nope", 1);
    rays.SetLengthPreset("Nope", "Maxi", 1.0f);
    rays.ApplyLengthPreset("Nope", "Maxi");
    rays.RemoveRay("Nope");
    EXPECT_EQ(rays.rays.size(), 1u);

    rays.AddRay("Wall", {1.0f, 0.0f}, 10.0f, {});
    // One call reaches the ignore list of both rays.
    rays.IgnoreBody(wall);
    EXPECT_TRUE(rays.rays.at("Ground").ignoreList.back() == wall);
    EXPECT_TRUE(rays.rays.at("Wall").ignoreList.back() == wall);
    rays.RemoveRay("Ground");
    EXPECT_EQ(rays.rays.count("Ground"), 0u);
}

TEST_F(Raycaster, RaysSeeTheWallBehindASensorAndNeverTheirOwnBody)
{
    ::Raycaster rays(owner, &gameData);
    rays.AddRay("Right", {1.0f, 0.0f}, 400.0f, {});
    // Runs from x = -100 to 50, ending short of the sensor's near edge at 90.
    rays.AddRay("Across", {1.0f, 0.0f}, 150.0f, {-100.0f, 0.0f});  // crosses only the owner's box
    rays.Update();

    RayHit hit;
    ASSERT_TRUE(rays.GetHit("Right", &hit));
    const Ray& right = rays.rays.at("Right");
    // The wall's near face: 200 minus half its width of 64.
    EXPECT_NEAR(right.hitPoint.x, 168.0f, 1e-3f);
    EXPECT_NEAR(right.hitPoint.y, 0.0f, 1e-3f);
    EXPECT_EQ(right.hitActor, FakeActor());
    EXPECT_EQ(hit.userData->tag, "Platform");
    EXPECT_TRUE(hit.body == wall);

    EXPECT_FALSE(rays.GetHit("Across", nullptr));
    EXPECT_EQ(rays.rays.at("Across").hitActor, nullptr);
}

TEST_F(Raycaster, AMissKeepsTheLastHitButReportsNoHit)
{
    ::Raycaster rays(owner, &gameData);
    rays.AddRay("Right", {1.0f, 0.0f}, 400.0f, {});
    rays.Update();
    ASSERT_TRUE(rays.GetHit("Right", nullptr));

    // The wall now spans y from -1100 to -900, clear of the ray at y = 0.
    Physics::SetPosition(wall, {200.0f, -1000.0f});
    rays.Update();
    RayHit hit;
    EXPECT_FALSE(rays.GetHit("Right", &hit));
    EXPECT_NEAR(rays.rays.at("Right").hitPoint.x, 168.0f, 1e-3f);
    // The old point is still copied out although GetHit returns false: 168 / 64 = 2.625.
    EXPECT_NEAR(hit.point.x, 168.0f / 64.0f, 1e-5f);
    EXPECT_EQ(rays.rays.at("Right").hitActor, FakeActor());
}

TEST_F(Raycaster, RaysSeeOnlyLevelGeometry)
{
    // Rope segments (category 0x40) hang between the owner and the wall.
    const b2BodyId rope = Body(0, 150.0f, 0.0f);
    // Spans x from 145 to 155, so a ray that saw it would stop before 168.
    Physics::SetCategoryBits(Physics::AddBox(rope, {0.0f, 0.0f, 0.0f, 10.0f, 200.0f}, ""), 0x40);
    ::Raycaster rays(owner, &gameData);
    rays.AddRay("Right", {1.0f, 0.0f}, 400.0f, {});
    rays.Update();
    EXPECT_NEAR(rays.rays.at("Right").hitPoint.x, 168.0f, 1e-3f);

    rays.IgnoreBody(wall);
    rays.Update();
    EXPECT_FALSE(rays.GetHit("Right", nullptr));
}

TEST_F(Raycaster, WithoutABodyRaysStartAtTheirOffset)
{
    ::Raycaster rays(b2_nullBodyId, &gameData);
    // With no body to ignore, the ray must miss the owner's box: y = -50 passes above its top at
    // -32, yet meets the wall, which reaches up to -100.
    rays.AddRay("Right", {1.0f, 0.0f}, 400.0f, {0.0f, -50.0f});
    rays.Update();
    ASSERT_TRUE(rays.GetHit("Right", nullptr));
    EXPECT_NEAR(rays.rays.at("Right").hitPoint.y, -50.0f, 1e-3f);

    // Preset to a recognisable value to show that an unknown name leaves the output alone.
    RayHit untouched;
    untouched.point = {3.0f, 3.0f};
    EXPECT_FALSE(rays.GetHit("Missing", &untouched));
    EXPECT_EQ(untouched.point, (Vec2{3.0f, 3.0f}));
}

}
