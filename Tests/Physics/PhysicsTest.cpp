/*
 * Feeds the physics functions screen values (pixels, y down, degrees clockwise) and reads the
 * results back through Box2D's own getters (metres, y up, radians counter-clockwise), at 64 pixels
 * to the metre. The first tests look at bodies and shapes as they are created; later ones step the
 * world and measure where crates, springs and ropes end up. The fixtures share one world through
 * PhysicsTestWorld and place their bodies with its Body helper. Expected numbers are derived by
 * hand from the sizes in each test, so changing a size means working them out again.
 */
#include "PhysicsTestWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The game's physics functions: screen units in, Box2D units behind them.

namespace
{

using Physics::Pi;
// All 64 filter bits set. Capsules are expected to carry this as category and mask, and rope
// segments as a mask with their own bit taken out.
constexpr uint64_t AllBits = std::numeric_limits<uint64_t>::max();

// Gives a distinct, stable address to stand for an actor. No Actor lives there, so the pointer may
// be stored and compared but must not be dereferenced. n has to be 0 to 3, the size of the array.
Actor* FakeActor(int n)
{
    static int storage[4];
    return reinterpret_cast<Actor*>(&storage[n]);
}

}

class PhysicsFunctions : public PhysicsTestWorld
{};

TEST_F(PhysicsFunctions, CreateBodyConvertsPlacementAndKind)
{
    struct Case
    {
        int kind;
        PhysicsRect placement;
        Vec2 metres;
        float radians;
        b3BodyType type;
    };
    // Positions are divided by 64 with y negated, and angles change sign: (128, 64) px at 90
    // degrees becomes (2, -1) m at -pi/2. Kinds 1 and 2 are dynamic and kinematic; 0 is static,
    // and so are the unknown kinds 7 and -1.
    const Case cases[] = {
        {1, {128.0f, 64.0f, 90.0f, 0.0f, 0.0f}, {2.0f, -1.0f}, -Pi / 2.0f, b3_dynamicBody},
        {2, {-64.0f, -128.0f, -45.0f, 0.0f, 0.0f}, {-1.0f, 2.0f}, Pi / 4.0f, b3_kinematicBody},
        {0, {32.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f}, 0.0f, b3_staticBody},
        {7, {0.0f, 0.0f, 30.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, -Pi / 6.0f, b3_staticBody},
        {-1, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, b3_staticBody},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " at " << c.placement.x << ", " << c.placement.y);
        // The last argument fixes the rotation. It is true for the dynamic row alone, so both
        // settings are covered, and the fixed body must still take its starting angle of 90
        // degrees.
        const b2BodyId body = ::Physics::CreateBody(world, c.kind, c.placement, FakeActor(0), c.kind == 1);
        bodies.push_back(body);
        ASSERT_TRUE(b2Body_IsValid(body));
        EXPECT_NEAR(b2Body_GetPosition(body).x, c.metres.x, 1e-6f);
        EXPECT_NEAR(b2Body_GetPosition(body).y, c.metres.y, 1e-6f);
        EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), c.radians, 1e-6f);
        EXPECT_EQ(b2Body_GetType(body), c.type);
        EXPECT_EQ(b2Body_IsFixedRotation(body), c.kind == 1);
        EXPECT_EQ(b2Body_GetUserData(body), FakeActor(0));
        // Back to the screen: the conversion is its own inverse.
        EXPECT_NEAR(::Physics::ToPixels(b2Body_GetPosition(body)).x, c.placement.x, 1e-4f);
        EXPECT_NEAR(::Physics::ToPixels(b2Body_GetPosition(body)).y, c.placement.y, 1e-4f);
    }
}

TEST_F(PhysicsFunctions, TransformAndPositionMoveTheBody)
{
    const b2BodyId body = Body(1, 0.0f, 0.0f, 45.0f);
    ::Physics::SetPosition(body, {64.0f, 128.0f});
    // An exact comparison works here because dividing by 64, a power of two, loses nothing: 64 /
    // 64 = 1 and -128 / 64 = -2.
    EXPECT_EQ(b2Body_GetPosition(body), (Vec2{1.0f, -2.0f}));
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), -Pi / 4.0f, 1e-6f) << "keeps its rotation";
    ::Physics::SetTransform(body, {-32.0f, 0.0f}, -90.0f);
    EXPECT_EQ(b2Body_GetPosition(body), (Vec2{-0.5f, 0.0f}));
    // SetTransform replaces the angle outright: -90 degrees on screen is +pi/2 in Box2D, with
    // nothing left of the earlier 45.
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), Pi / 2.0f, 1e-6f);
}

TEST_F(PhysicsFunctions, CapsuleLiesAlongTheLongerSide)
{
    struct Case
    {
        float width;
        float height;
        float radius;
        Vec2 center2;
        float metresRadius;
    };
    // A radius of 0 means half the shorter side: 64 x 128 gives 32 px = 0.5 m, and the end centres
    // sit 64 - 32 = 32 px from the middle. In the 10 x 10 row the radius of 10 px exceeds the half
    // length of 5, so the centres keep a minimum distance of 0.001 m from the middle, along x
    // because equal sides count as lying flat. The last row shows that a negative width counts by
    // its size.
    const Case cases[] = {
        {64.0f, 128.0f, 0.0f, {0.0f, 0.5f}, 0.5f},
        {10.0f, 10.0f, 10.0f, {0.001f, 0.0f}, 0.15625f},
        {128.0f, 32.0f, 16.0f, {0.75f, 0.0f}, 0.25f},
        {-128.0f, 32.0f, 0.0f, {0.75f, 0.0f}, 0.25f},
    };
    const b2BodyId body = Body(1, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " radius " << c.radius);
        // The offset of 99 px and the 45 degrees must have no effect: the checks below expect end
        // centres mirrored about the body's origin and lying on an axis.
        const b2ShapeId shape =
            ::Physics::AddCapsule(body, {99.0f, 99.0f, 45.0f, c.width, c.height}, c.radius, "Body");
        ASSERT_EQ(b2Shape_GetType(shape), b2_capsuleShape);
        const b2Capsule capsule = b2Shape_GetCapsule(shape);
        EXPECT_NEAR(capsule.center2.x, c.center2.x, 1e-6f);
        EXPECT_NEAR(capsule.center2.y, c.center2.y, 1e-6f);
        EXPECT_NEAR(capsule.center1.x, -c.center2.x, 1e-6f);
        EXPECT_NEAR(capsule.center1.y, -c.center2.y, 1e-6f);
        EXPECT_NEAR(capsule.radius, c.metresRadius, 1e-6f);
        EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, AllBits);
        EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, AllBits);
    }
}

TEST_F(PhysicsFunctions, ShapesCarryTheirOwnerTagAndDefaults)
{
    const b2BodyId body = Body(1, 0.0f, 0.0f, 0.0f, FakeActor(1));
    const b2ShapeId box = ::Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 64.0f, 64.0f}, "Enemy");
    const b2ShapeId circle = ::Physics::AddCircle(body, {}, 8.0f, "Projectile");
    const b2ShapeId capsule = ::Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 32.0f, 64.0f}, 0.0f, "Body");
    const b2ShapeId sensor = ::Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "PlayerSensor");
    // One shape of each sort on the same body. They share the owner, while each must keep its own
    // tag.
    const std::pair<b2ShapeId, const char*> shapes[] = {
        {box, "Enemy"}, {circle, "Projectile"}, {capsule, "Body"}, {sensor, "PlayerSensor"}};
    for (const auto& [shape, tag] : shapes)
    {
        SCOPED_TRACE(tag);
        const auto* userData = static_cast<ShapeUserData*>(b2Shape_GetUserData(shape));
        // Has to stop the test on null, since the next lines read through the pointer.
        ASSERT_NE(userData, nullptr);
        EXPECT_EQ(userData->actor, FakeActor(1));
        EXPECT_EQ(userData->tag, tag);
        EXPECT_TRUE(b2Shape_AreSensorEventsEnabled(shape));
        EXPECT_TRUE(b2Shape_AreContactEventsEnabled(shape));
        EXPECT_FLOAT_EQ(b2Shape_GetDensity(shape), 1.0f);
        EXPECT_FLOAT_EQ(b2Shape_GetFriction(shape), 0.6f);
        EXPECT_FLOAT_EQ(b2Shape_GetRestitution(shape), 0.0f);
        EXPECT_EQ(b2Shape_IsSensor(shape), shape == sensor);
    }
    // Boxes and sensors start in category 1, unlike capsules, which have every bit. The ray tests
    // rely on this: their mask of 1 lets an ordinary box through.
    EXPECT_EQ(b2Shape_GetFilter(box).categoryBits, 0x1u);
    EXPECT_EQ(b2Shape_GetFilter(sensor).categoryBits, 0x1u);
}

TEST_F(PhysicsFunctions, BoxesTurnAboutTheirOwnCentreButSensorBoxesDoNot)
{
    const b2BodyId body = Body(0, 0.0f, 0.0f);
    // 64 x 32 turned by 90 degrees, centred 64 px right and 64 px up of the body.
    const b2ShapeId box = ::Physics::AddBox(body, {64.0f, -64.0f, 90.0f, 64.0f, 32.0f}, "");
    // Same numbers as the box above, but the 90 degrees are ignored. The offset still counts, so
    // both shapes are centred at (1, 1) m: the turned box spans 0.75 to 1.25 in x and 0.5 to 1.5
    // in y, the sensor the other way round.
    const b2ShapeId sensor = ::Physics::AddSensorBox(body, {64.0f, -64.0f, 90.0f, 64.0f, 32.0f}, "");
    // Bounds of the bare vertices, without the polygon's radius; that is why the radius is checked
    // to be zero separately. It starts from the first vertex and not from zero, because these
    // shapes do not contain the origin and a zero start would stretch the bounds to it. The
    // polygon needs at least one vertex.
    auto extent = [](const b2Polygon& polygon) {
        b3AABB box{polygon.vertices[0], polygon.vertices[0]};
        for (int i = 1; i < polygon.count; ++i)
        {
            box.lowerBound = {std::min(box.lowerBound.x, polygon.vertices[i].x),
                              std::min(box.lowerBound.y, polygon.vertices[i].y)};
            box.upperBound = {std::max(box.upperBound.x, polygon.vertices[i].x),
                              std::max(box.upperBound.y, polygon.vertices[i].y)};
        }
        return box;
    };
    const b3AABB turned = extent(b2Shape_GetPolygon(box));
    EXPECT_NEAR(turned.lowerBound.x, 0.75f, 1e-5f);
    EXPECT_NEAR(turned.upperBound.x, 1.25f, 1e-5f);
    EXPECT_NEAR(turned.lowerBound.y, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.upperBound.y, 1.5f, 1e-5f);
    EXPECT_NEAR(b2Shape_GetPolygon(box).radius, 0.0f, 1e-6f);
    const b3AABB upright = extent(b2Shape_GetPolygon(sensor));
    EXPECT_NEAR(upright.lowerBound.x, 0.5f, 1e-5f);
    EXPECT_NEAR(upright.upperBound.x, 1.5f, 1e-5f);
    EXPECT_NEAR(upright.lowerBound.y, 0.75f, 1e-5f);
    EXPECT_NEAR(upright.upperBound.y, 1.25f, 1e-5f);
}

// 2.4 keeps a skin around every polygon: boxes must still rest on the outline they were made with.
class PhysicsStacking : public PhysicsTestWorld
{
protected:
    // The floor is 32 px thick and centred on y = 0, so its top lies 16 px above that, which is
    // negative on screen.
    static constexpr float FloorTop = -16.0f;  // pixels
    static constexpr float CrateSize = 64.0f;  // pixels

    void SetUp() override
    {
        PhysicsTestWorld::SetUp();
        const b2BodyId floor = Body(0, 0.0f, 0.0f);
        ::Physics::AddBox(floor, {0.0f, 0.0f, 0.0f, 1280.0f, 32.0f}, "Platform");
    }

    // Takes the screen y of the lower edge, not of the centre. Up is negative, so the centre is
    // half a crate less: a bottom at -16 puts it at -48.
    b2BodyId Crate(float x, float bottom)
    {
        const b2BodyId crate = Body(1, x, bottom - 0.5f * CrateSize);
        ::Physics::AddBox(crate, {0.0f, 0.0f, 0.0f, CrateSize, CrateSize}, "Crate");
        return crate;
    }

    // Undoes the step in Crate to get the lower edge back from the centre. It adds half the side
    // length, which is right only while the crate stands upright.
    static float Bottom(b2BodyId crate)
    {
        return ::Physics::ToPixels(b2Body_GetPosition(crate)).y + 0.5f * CrateSize;
    }
};

TEST_F(PhysicsStacking, ACrateRestsOnTheFloor)
{
    struct Case
    {
        const char* what;
        float x;
        float height;  // pixels above the floor
    };
    // Both crates share one world, so they stand 600 px apart to keep out of each other's way. A
    // drop of 40 px is 0.625 m and takes about 0.35 s; the 120 steps are two seconds, which leaves
    // time to settle.
    const Case cases[] = {{"set down flush", -300.0f, 0.0f}, {"dropped", 300.0f, 40.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const b2BodyId crate = Crate(c.x, FloorTop - c.height);
        Step(120);
        EXPECT_NEAR(Bottom(crate), FloorTop, 0.2f);
    }
}

// Any plain polygon rests on its outline, down to slabs too thin to hold the whole skin inside.
TEST_F(PhysicsStacking, OtherPolygonsRestOnTheirOutlineToo)
{
    struct Case
    {
        const char* what;
        std::vector<Vec2> points;  // metres, about the body
    };
    const Case cases[] = {
        {"triangle", {{-0.5f, -0.375f}, {0.5f, -0.375f}, {0.0f, 0.375f}}},
        {"2 px slab",
         {{-0.5f, -1.0f / 64.0f}, {0.5f, -1.0f / 64.0f}, {0.5f, 1.0f / 64.0f}, {-0.5f, 1.0f / 64.0f}}},
        {"1 px slab",
         {{-0.5f, -0.5f / 64.0f}, {0.5f, -0.5f / 64.0f}, {0.5f, 0.5f / 64.0f}, {-0.5f, 0.5f / 64.0f}}},
        {"thinnest slab", {{-0.5f, -0.005f}, {0.5f, -0.005f}, {0.5f, 0.005f}, {-0.5f, 0.005f}}},
    };
    // The bodies stay in the world from case to case, so each gets its own place: -500, -300, -100
    // and 100 px, on a floor that reaches 640 px to either side.
    float x = -500.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const b2BodyId body = Body(1, x, FloorTop - 60.0f);
        x += 200.0f;
        const b2Hull hull = b2ComputeHull(c.points.data(), static_cast<int>(c.points.size()));
        // Built with plain Box2D calls and radius 0 instead of AddBox, so the result does not
        // depend on anything our own helpers do to a box.
        const b2Polygon polygon = b2MakePolygon(&hull, 0.0f);
        const b2ShapeDef def = b2DefaultShapeDef();
        ASSERT_TRUE(b2Shape_IsValid(b2CreatePolygonShape(body, &def, &polygon)));
        Step(120);
        // Measured from the bounds because Bottom() assumes the height of a crate. The scalar
        // ToPixels only scales, so the sign is turned here: the floor's top at 0.25 m gives 16 and
        // then -16.
        const float bottom = -::Physics::ToPixels(b2Body_ComputeAABB(body).lowerBound.y);
        EXPECT_NEAR(bottom, FloorTop, 0.2f);
    }
}

// Crates set down touching: each rests on the one below it, and once settled nothing moves.
TEST_F(PhysicsStacking, AFlushStackOfTenDoesNotCreep)
{
    constexpr int Count = 10;
    std::vector<b2BodyId> stack;
    for (int i = 0; i < Count; ++i)
    {
        // Each crate starts exactly one side length above the last, without gap or overlap:
        // bottoms at -16, -80, -144 and so on.
        stack.push_back(Crate(0.0f, FloorTop - CrateSize * static_cast<float>(i)));
    }
    Step(60);
    std::vector<float> settled;
    for (const b2BodyId crate : stack)
    {
        settled.push_back(Bottom(crate));
    }
    Step(240);
    for (int i = 0; i < Count; ++i)
    {
        SCOPED_TRACE(testing::Message() << "crate " << i);
        const size_t at = static_cast<size_t>(i);
        // Each crate is compared with the one beneath it as it now lies, not with its starting
        // height, so small errors do not add up towards the top of the stack. The first crate has
        // none beneath it and is measured against the floor, which also keeps the index from going
        // below zero.
        const float below = i == 0 ? FloorTop : Bottom(stack[at - 1]) - CrateSize;
        EXPECT_NEAR(Bottom(stack[at]), below, 0.2f);
        // Compares with the positions noted after 60 steps. The limit is tighter than the one for
        // resting, so slow sinking over the next four seconds shows up even while the gaps still
        // look right.
        EXPECT_NEAR(Bottom(stack[at]), settled[at], 0.05f) << "moved after the first second";
    }
}

TEST(PhysicsAngles, DirectionToAngleMeasuresFromStraightDown)
{
    struct Case
    {
        Vec2 direction;
        float degrees;
    };
    // The directions are in screen axes, so (0, 1) points down. Angles grow clockwise from there:
    // left is 90, right is -90. Straight up lies on the seam between 180 and -180, and -180 is
    // expected. Length does not matter, as (3, -3) shows.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.0f},   {{1.0f, 0.0f}, -90.0f},   {{0.0f, -1.0f}, -180.0f}, {{-1.0f, 0.0f}, 90.0f},
        {{1.0f, 1.0f}, -45.0f}, {{-1.0f, -1.0f}, 135.0f}, {{3.0f, -3.0f}, -135.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction.ToString());
        const float degrees = DirectionToAngle(c.direction);
        EXPECT_NEAR(degrees, c.degrees, 1e-4f);
        EXPECT_GE(degrees, -180.0f);
        EXPECT_LE(degrees, 180.0f);
    }
}

class PhysicsRayCast : public PhysicsTestWorld
{
protected:
    void SetUp() override
    {
        PhysicsTestWorld::SetUp();
        // Along +x from the origin: a sensor at 100 px, a rope-category box at 150 px, a wall at 200 px.
        sensorBody = Body(0, 100.0f, 0.0f);
        ::Physics::AddSensorBox(sensorBody, {0.0f, 0.0f, 0.0f, 20.0f, 200.0f}, "Trigger");
        // Moved out of category 1 into the one rope segments use, so that a mask of 1 skips it
        // while a ray without a mask still stops there.
        ropeBody = Body(0, 150.0f, 0.0f);
        ::Physics::SetCategoryBits(::Physics::AddBox(ropeBody, {0.0f, 0.0f, 0.0f, 20.0f, 200.0f}, "Rope"),
                                   0x40);
        wall = Body(0, 200.0f, 0.0f, 0.0f, FakeActor(2));
        ::Physics::AddBox(wall, {0.0f, 0.0f, 0.0f, 64.0f, 200.0f}, "Wall");
        floor = Body(0, 0.0f, 100.0f);
        ::Physics::AddBox(floor, {0.0f, 0.0f, 0.0f, 400.0f, 20.0f}, "Floor");
    }

    b2BodyId sensorBody;
    b2BodyId ropeBody;
    b2BodyId wall;
    b2BodyId floor;
};

TEST_F(PhysicsRayCast, ReportsTheClosestSolidShapeThatPassesTheMaskAndIgnoreList)
{
    const uint64_t levelOnly = 0x1;
    const std::vector<b2BodyId> ignoreWall{wall};
    struct Case
    {
        const char* what;
        const uint64_t* mask;
        const std::vector<b2BodyId>* ignore;
        bool hit;
        const char* tag;
        float x;  // metres
    };
    // With no mask the ray passes the sensor at 90 px and stops at the rope box's near face, 150 -
    // 10 = 140 px. Mask 1 skips that box and reaches the wall at 200 - 32 = 168 px. With the wall
    // ignored as well, nothing is left within 400 px.
    const Case cases[] = {
        {"sensor first, then a rope box", nullptr, nullptr, true, "Rope", 140.0f / 64.0f},
        {"mask 1 passes the rope box", &levelOnly, nullptr, true, "Wall", 168.0f / 64.0f},
        {"ignored wall behind", &levelOnly, &ignoreWall, false, "", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RayHit out;
        // A value no hit on these shapes could produce, so a record written to on a miss is
        // noticed.
        out.point = {-7.0f, -7.0f};
        const bool hit =
            ::Physics::RayCast(world, {0.0f, 0.0f}, {400.0f, 0.0f}, &out, c.mask, c.ignore, nullptr);
        EXPECT_EQ(hit, c.hit);
        if (!c.hit)
        {
            EXPECT_EQ(out.point, (Vec2{-7.0f, -7.0f})) << "a miss leaves the record alone";
            continue;
        }
        EXPECT_TRUE(out.hit);
        ASSERT_NE(out.userData, nullptr);
        EXPECT_EQ(out.userData->tag, c.tag);
        EXPECT_NEAR(out.point.x, c.x, 1e-4f);
        EXPECT_NEAR(out.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(out.normal.x, -1.0f, 1e-4f);
    }
    // The table compares tags and points only; this cast also checks that the hit leads back to
    // the wall's body and to the actor it was made with.
    RayHit out;
    ASSERT_TRUE(::Physics::RayCast(world, {0.0f, 0.0f}, {400.0f, 0.0f}, &out, &levelOnly, nullptr, nullptr));
    EXPECT_TRUE(out.body == wall);
    EXPECT_EQ(out.userData->actor, FakeActor(2));
}

TEST_F(PhysicsRayCast, WorksInScreenAxesAndReportsInBox2DAxes)
{
    RayHit out;
    // The second vector is the way to travel, not an end point: 300 px down from (-150, 0). At
    // that x there is only the floor, which reaches from -200 to 200 px.
    ASSERT_TRUE(::Physics::RayCast(world, {-150.0f, 0.0f}, {0.0f, 300.0f}, &out, nullptr, nullptr, nullptr));
    EXPECT_EQ(out.userData->tag, "Floor");
    EXPECT_NEAR(out.point.x, -150.0f / 64.0f, 1e-4f);
    EXPECT_NEAR(out.point.y, -90.0f / 64.0f, 1e-4f);  // the floor's top, 90 px below
    EXPECT_NEAR(out.normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsRayCast, DebugRecordDrawsTheRayAndItsHit)
{
    RayDebug debug;
    const uint64_t levelOnly = 0x1;
    ::Physics::RayCast(world, {0.0f, -50.0f}, {400.0f, 0.0f}, nullptr, &levelOnly, nullptr, &debug);
    // The line and the marker are in pixels, ready to draw, while hitPoint further down stays in
    // metres.
    EXPECT_EQ(debug.line[0].position, (sf::Vector2f{0.0f, -50.0f}));
    EXPECT_NEAR(debug.line[1].position.x, 168.0f, 1e-3f);
    EXPECT_NEAR(debug.line[1].position.y, -50.0f, 1e-3f);
    EXPECT_EQ(debug.line[0].color, sf::Color::Red);
    EXPECT_EQ(debug.line[1].color, sf::Color::Red);
    EXPECT_FLOAT_EQ(debug.marker.getRadius(), 5.0f);
    EXPECT_EQ(debug.marker.getPointCount(), 30u);
    EXPECT_EQ(debug.marker.getFillColor(), sf::Color::Red);
    EXPECT_NEAR(debug.marker.getPosition().x, 168.0f, 1e-3f);
    EXPECT_NEAR(debug.hitPoint.x, 168.0f / 64.0f, 1e-5f);

    ::Physics::RayCast(world, {0.0f, -500.0f}, {100.0f, 0.0f}, nullptr, &levelOnly, nullptr, &debug);
    // The same record is used again for a ray far above every shape. A miss has to overwrite all
    // of it: the full length, green at both ends and a marker of radius 0, or the marker of the
    // earlier hit would still be drawn.
    EXPECT_EQ(debug.line[1].position, (sf::Vector2f{100.0f, -500.0f}));
    EXPECT_EQ(debug.line[0].color, sf::Color::Green);
    EXPECT_EQ(debug.line[1].color, sf::Color::Green);
    EXPECT_FLOAT_EQ(debug.marker.getRadius(), 0.0f);
}

TEST_F(PhysicsFunctions, DistanceJointWithoutLimitIsASpring)
{
    struct Case
    {
        const char* what;
        bool enableLimit;
        float maxLength;  // pixels
        float expected;   // metres, after settling
    };
    // A 1 kg-ish ball hangs 1 m below a fixed point on a 2 Hz spring: it sinks by g / (2 pi f)^2.
    const float sag = 10.0f / ((2.0f * Pi * 2.0f) * (2.0f * Pi * 2.0f));
    // The sag is 10 / (4 pi)^2, about 0.063 m, and does not depend on the ball's mass. The limit
    // of 66 px is 1.031 m, shorter than the 1.063 m the spring would reach alone, so the second
    // case does come to rest against it. In the first case the maximum of 0 must be ignored.
    const Case cases[] = {
        {"no limit: stretches like a spring", false, 0.0f, 1.0f + sag},
        {"limit: stops at the maximum", true, 66.0f, 66.0f / 64.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const b2BodyId anchor = Body(0, 0.0f, 0.0f);
        const b2BodyId ball = Body(1, 0.0f, 64.0f);
        ::Physics::AddCircle(ball, {}, 8.0f, "");
        const b2JointId joint =
            ::Physics::CreateDistanceJoint(anchor, ball, {0.0f, 0.0f}, {0.0f, 64.0f}, false, 2.0f, 1.0f,
                                           c.enableLimit, 60.0f, c.maxLength, 0.0f);
        ASSERT_TRUE(b2Joint_IsValid(joint));
        EXPECT_NEAR(b2DistanceJoint_GetLength(joint), 1.0f, 1e-5f) << "rest length from the anchors";
        // Four seconds, so the length read next is that of the ball at rest and not of one still
        // on its way down.
        Step(240);
        EXPECT_NEAR(b2DistanceJoint_GetCurrentLength(joint), c.expected, 0.005f);
        ::Physics::DestroyBody(ball);
        ::Physics::DestroyBody(anchor);
    }
}

TEST_F(PhysicsFunctions, JointsNeedValidBodiesOfOneWorld)
{
    const b2BodyId a = Body(1, 0.0f, 0.0f);
    const b2BodyId gone = Body(1, 64.0f, 0.0f);
    ::Physics::DestroyBody(gone);
    b2WorldDef def = b2DefaultWorldDef();
    const b2WorldId elsewhere = b2CreateWorld(&def);
    const b2BodyId stranger = ::Physics::CreateBody(elsewhere, 1, {}, nullptr, false);

    // A destroyed body, one from another world and the null id. The distance joint is tried with
    // the bad body on either side, because both ends need checking.
    for (const b2BodyId other : {gone, stranger, b2_nullBodyId})
    {
        EXPECT_TRUE(::Physics::CreateDistanceJoint(a, other, {}, {}, false, 1.0f, 1.0f, false, 0.0f, 0.0f,
                                                   0.0f) == b2_nullJointId);
        EXPECT_TRUE(::Physics::CreateDistanceJoint(other, a, {}, {}, false, 1.0f, 1.0f, false, 0.0f, 0.0f,
                                                   0.0f) == b2_nullJointId);
        EXPECT_TRUE(::Physics::CreateRevoluteJoint(a, other, {}, false, -5.0f, 5.0f) == b2_nullJointId);
    }
    // Takes the stranger body with it, so that one needs no clean-up of its own.
    b2DestroyWorld(elsewhere);
}

class PhysicsRope : public PhysicsTestWorld
{
protected:
    void SetUp() override
    {
        PhysicsTestWorld::SetUp();
        anchor = Body(0, 0.0f, 0.0f);
    }

    void TearDown() override
    {
        // The segments come from BuildRope and not from Body, so this fixture destroys them
        // itself. A test that has already done so must empty the rope first, or they would be
        // destroyed twice.
        for (b2BodyId segment : rope.segments)
        {
            ::Physics::DestroyBody(segment);
        }
        PhysicsTestWorld::TearDown();
    }

    // Common values for the rope tests. The expected lengths and hinge angles below are worked out
    // from the 32 px link distance and the flexibility of 0.5.
    static RopeBuildParams Params(int count, int type)
    {
        RopeBuildParams p;
        p.linkCount = count;
        p.linkDistance = 32.0f;
        p.shapeKind = type;
        p.flexibility = 0.5f;
        p.density = 2.0f;
        return p;
    }

    b2BodyId anchor;
    RopeBodies rope;
};

TEST_F(PhysicsRope, SlackGathersInTheMiddleLinks)
{
    struct Case
    {
        int segments;
        std::vector<float> restPixels;
    };
    // Rest length per joint, one fewer than there are segments. The 20 px of slack are shared
    // among the links between the first and the last: four segments have one such link, 32 + 20 =
    // 52, and five have two, 32 + 10 = 42 each.
    const Case cases[] = {
        {1, {}},
        {2, {32.0f}},
        {3, {32.0f, 32.0f}},  // both links are end links: no slack
        {4, {32.0f, 52.0f, 32.0f}},
        {5, {32.0f, 42.0f, 42.0f, 32.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.segments << " segments");
        RopeBuildParams p = Params(c.segments, 0);
        p.slack = 20.0f;
        rope = ::Physics::BuildRope(anchor, p, FakeActor(3));
        ASSERT_EQ(rope.segments.size(), static_cast<size_t>(c.segments));
        ASSERT_EQ(rope.joints.size(), c.restPixels.size());
        for (size_t j = 0; j < rope.joints.size(); ++j)
        {
            const float rest = c.restPixels[j] / 64.0f;
            EXPECT_NEAR(b2DistanceJoint_GetLength(rope.joints[j]), rest, 1e-5f);
            EXPECT_NEAR(b2DistanceJoint_GetMinLength(rope.joints[j]), rest * 0.992f, 1e-5f);
            // Flexibility widens the upper bound only: at 0.5 it is 1.016 times the rest length,
            // so a 32 px link may run from 31.74 to 32.51 px.
            EXPECT_NEAR(b2DistanceJoint_GetMaxLength(rope.joints[j]), rest * (0.5f * 0.02f + 1.006f), 1e-5f);
            EXPECT_TRUE(b2Joint_GetBodyA(rope.joints[j]) == rope.segments[j]);
            EXPECT_TRUE(b2Joint_GetBodyB(rope.joints[j]) == rope.segments[j + 1]);
        }
        // Starts every case with a fresh fixture. The order matters: the segments are destroyed
        // first, then the record of them is emptied, then the set-up runs again so that the final
        // tear-down finds something valid to work on.
        TearDown();
        rope = {};
        SetUp();
    }
}

TEST_F(PhysicsRope, HangsStraightDownWhenTheEndIsTheStart)
{
    RopeBuildParams p = Params(3, 0);
    p.anchorA = {64.0f, 0.0f};
    p.hasSecondAnchor = true;
    p.anchorB = {64.0f, 0.0f};
    rope = ::Physics::BuildRope(anchor, p, FakeActor(3));
    ASSERT_EQ(rope.segments.size(), 3u);
    for (size_t i = 0; i < rope.segments.size(); ++i)
    {
        const Vec2 centre = ::Physics::ToPixels(b2Body_GetPosition(rope.segments[i]));
        EXPECT_NEAR(centre.x, 64.0f, 1e-4f);
        // The first centre is half a link below the start, the others a full link further each:
        // 16, 48 and 80 px.
        EXPECT_NEAR(centre.y, 16.0f + 32.0f * static_cast<float>(i), 1e-4f);
        // A segment's own x axis runs along the rope, so hanging down is a quarter turn clockwise.
        EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(rope.segments[i])), -Pi / 2.0f, 1e-5f);
        EXPECT_EQ(b2Body_GetType(rope.segments[i]), b3_dynamicBody);
        EXPECT_EQ(b2Body_GetUserData(rope.segments[i]), FakeActor(3));
    }
}

// Each type, pinned at its start and let go from level, swings for three seconds: its links hold (a spring
// within its bounds, a hinge within its limit) and the segments, which overlap at every link, never push
// each other apart.
TEST_F(PhysicsRope, EveryTypeHangsTogetherWithinItsLimits)
{
    struct Case
    {
        int type;
        b2ShapeType shape;
        float hingeDegrees;  // 0: distance springs
    };
    // 0.5 * 80 + 10 = 50 degrees for type 1; type 2 gets a quarter of it, 12.5.
    const float hinge = 0.5f * 80.0f + 10.0f;  // flexibility 0.5
    const Case cases[] = {
        {0, b2_capsuleShape, 0.0f},
        {1, b2_polygonShape, hinge},
        {2, b2_capsuleShape, hinge / 4.0f},
    };
    constexpr int Segments = 6;
    constexpr float Link = 32.0f;  // pixels between neighbouring centres when straight
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        RopeBuildParams p = Params(Segments, c.type);
        p.hasSecondAnchor = true;
        // Only gives the rope its direction, level to the right and 192 px long. Nothing holds it
        // at that end, so it swings down from the pin at its start.
        p.anchorB = {Link * Segments, 0.0f};
        rope = ::Physics::BuildRope(anchor, p, nullptr);
        ASSERT_EQ(rope.segments.size(), static_cast<size_t>(Segments));
        ASSERT_EQ(rope.joints.size(), static_cast<size_t>(Segments - 1));
        const b2JointId pin =
            ::Physics::CreateRevoluteJoint(anchor, rope.segments[0], {0.0f, 0.0f}, false, -180.0f, 180.0f);
        ASSERT_TRUE(b2Joint_IsValid(pin));
        for (const b2BodyId segment : rope.segments)
        {
            b2ShapeId shape;
            ASSERT_EQ(b2Body_GetShapes(segment, &shape, 1), 1);
            EXPECT_EQ(b2Shape_GetType(shape), c.shape);
            EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, 0x40u);
            // Box2D lets two shapes collide only if each one's mask accepts the other's category.
            // Leaving out the bit all segments share keeps them from pushing on each other where
            // they overlap.
            EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, AllBits & ~uint64_t{0x40});
        }

        // Worst values over every step of the swing.
        float lowest = 0.0f;
        float longest = 0.0f;
        float shortest = Link;
        float sharpest = 0.0f;  // degrees
        for (int step = 0; step < 180; ++step)
        {
            Step();
            // Screen y grows downwards, so the lowest point is the largest y.
            lowest = std::max(lowest, ::Physics::ToPixels(b2Body_GetPosition(rope.segments.back())).y);
            for (size_t i = 1; i < rope.segments.size(); ++i)
            {
                const b2BodyId a = rope.segments[i - 1];
                const b2BodyId b = rope.segments[i];
                const float apart =
                    ::Physics::ToPixels(b2Body_GetPosition(b) - b2Body_GetPosition(a)).Length();
                longest = std::max(longest, apart);
                shortest = std::min(shortest, apart);
                // Both angles lie between -pi and pi, so their difference can be off by a full
                // turn: 170 and -170 degrees differ by 340 but the bend is 20. The remainder
                // brings it back to the short way round.
                const float bend = std::remainder(
                    b2Rot_GetAngle(b2Body_GetRotation(b)) - b2Rot_GetAngle(b2Body_GetRotation(a)), 2.0f * Pi);
                sharpest = std::max(sharpest, std::fabs(::Physics::RadiansToDegrees(bend)));
            }
        }
        EXPECT_GT(lowest, 0.5f * Link * Segments) << "swings down";
        EXPECT_LE(longest, 1.02f * Link);
        // Looser than the upper bound because a bend brings centres closer: with a hinge halfway
        // between them and 50 degrees of bend they are 32 * cos(25 degrees) = 29 px apart, and the
        // bound is 28.16.
        EXPECT_GE(shortest, 0.88f * Link);
        if (c.hingeDegrees > 0.0f)
        {
            // 2.4 lets a limit give by its angular slop (2 degrees), a little more while swinging.
            EXPECT_LE(sharpest, c.hingeDegrees + 3.0f);
        }
        // Has to go before the segments: destroying a body also destroys the joints on it, and the
        // pin's id would then no longer be valid.
        b2DestroyJoint(pin);
        for (const b2BodyId segment : rope.segments)
        {
            ::Physics::DestroyBody(segment);
        }
        rope = {};
    }
}

// Values no editor offers but a level file can hold: the rope is still built, finite, and steps.
TEST_F(PhysicsRope, OddValuesBuildAFiniteCappedRope)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        int count;
        float linkDistance;
        float thickness;
        float density;
        float flexibility;
        Vec2 anchorB;
        size_t segments;
    };
    // Only the first row may change the number of segments, from a million down to the cap. The
    // other rows must keep their count however odd the lengths, thickness or density are.
    const Case cases[] = {
        {"a count past the cap", 1000000, 1.0f, 2.0f, 1.0f, 0.5f, {}, ::Physics::MaxRopeSegments},
        {"no link distance", 4, 0.0f, 0.0f, 1.0f, 0.5f, {}, 4},
        {"a negative link distance", 4, -20.0f, 6.0f, 1.0f, 0.5f, {}, 4},
        {"an endless link distance", 3, Inf, 6.0f, 1.0f, 0.5f, {}, 3},
        {"NaN everywhere", 3, nan, nan, nan, nan, {}, 3},
        {"an endless second anchor", 3, 20.0f, 6.0f, 1.0f, 0.5f, {Inf, 0.0f}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RopeBuildParams p = Params(c.count, 0);
        p.linkDistance = c.linkDistance;
        p.thickness = c.thickness;
        p.density = c.density;
        p.flexibility = c.flexibility;
        // True for the last row alone, since infinity is not equal to 0; the other rows build
        // without a second anchor.
        p.hasSecondAnchor = c.anchorB.x != 0.0f;
        p.anchorB = c.anchorB;
        rope = ::Physics::BuildRope(anchor, p, nullptr);
        ASSERT_EQ(rope.segments.size(), c.segments);
        // One step is enough to carry a bad mass or joint length over into the positions checked
        // next.
        Step();
        for (const b2BodyId segment : rope.segments)
        {
            const Vec2 at = b2Body_GetPosition(segment);
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        }
        for (const b2BodyId segment : rope.segments)
        {
            ::Physics::DestroyBody(segment);
        }
        rope = {};
    }
}

TEST_F(PhysicsRope, InvalidAnchorBuildsNothing)
{
    // Leaves the fixture holding the id of a body that no longer exists, which BuildRope must
    // notice and answer with an empty rope.
    b2DestroyBody(anchor);
    rope = ::Physics::BuildRope(anchor, Params(4, 0), nullptr);
    EXPECT_TRUE(rope.segments.empty());
    EXPECT_TRUE(rope.joints.empty());
}
