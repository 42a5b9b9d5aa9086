/*
 * Exercises the physics interface by building small worlds, stepping them and comparing what is
 * read back with values worked out by hand. Tests on the PhysicsWorld fixture get a fresh world
 * each, while those that create, configure or destroy worlds themselves run without it. Results of
 * a step are read through Published, which copies the event arrays, so they must be fetched after
 * the step in question and before the next one. The Physics functions take pixels and degrees with
 * y pointing down, the b2 functions take metres and radians with y pointing up, and 64 pixels make
 * one metre. Most expected numbers follow from that conversion.
 */
#include "PhysicsTestWorld.h"

#include "Miscellaneous/Core/Assert.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The id model, the per-step events and the geometry of the physics interface.

namespace
{

using Physics::Pi;
// A filter mask that accepts all 64 categories; FilterKeepsItsFullWidth also relies on it being
// the mask a new shape starts with.
constexpr uint64_t AllBits = std::numeric_limits<uint64_t>::max();

// Compares two shapes as an unordered pair, because these tests do not assume which shape a
// contact event names as A and which as B.
bool SamePair(b2ShapeId a, b2ShapeId b, b2ShapeId x, b2ShapeId y)
{
    return (a == x && b == y) || (a == y && b == x);
}

// Owned copies of one step's four event lists, so that a test can go on to step or change the
// world without depending on the arrays the world hands out.
struct Events
{
    std::vector<b2ContactBeginTouchEvent> begin;
    std::vector<b2ContactEndTouchEvent> end;
    std::vector<b2SensorBeginTouchEvent> sensorBegin;
    std::vector<b2SensorEndTouchEvent> sensorEnd;
};

/// What the last step published.
Events Published(b2WorldId world)
{
    // The world returns pointers with counts, and each assign copies the range from the first
    // event up to first plus count. A count of zero gives an empty vector, which is what the tests
    // look for after a step without events.
    Events e;
    const b2ContactEvents contacts = b2World_GetContactEvents(world);
    e.begin.assign(contacts.beginEvents, contacts.beginEvents + contacts.beginCount);
    e.end.assign(contacts.endEvents, contacts.endEvents + contacts.endCount);
    const b2SensorEvents sensors = b2World_GetSensorEvents(world);
    e.sensorBegin.assign(sensors.beginEvents, sensors.beginEvents + sensors.beginCount);
    e.sensorEnd.assign(sensors.endEvents, sensors.endEvents + sensors.endCount);
    return e;
}

// Looks for one exact sensor and visitor pair in that order. When two sensors meet, either may be
// named as the sensor, so such callers have to ask both ways round.
bool HasSensorBegin(const Events& e, b2ShapeId sensor, b2ShapeId visitor)
{
    for (const auto& event : e.sensorBegin)
    {
        if (event.sensorShapeId == sensor && event.visitorShapeId == visitor)
        {
            return true;
        }
    }
    return false;
}

}

// Gives the shared fixture a suite name of its own. GoogleTest does not let TEST and TEST_F share
// a suite, which is why the tests without the fixture use other suite names.
class PhysicsWorld : public PhysicsTestWorld
{};

TEST_F(PhysicsWorld, DestroyedBodiesShapesAndJointsReadInvalid)
{
    const b2BodyId anchor = Body(0, 0.0f, 0.0f);
    const b2BodyId body = Body(1, 64.0f, 0.0f);
    const b2ShapeId kept = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "kept");
    const b2ShapeId dropped = Physics::AddBox(body, {16.0f, 0.0f, 0.0f, 8.0f, 8.0f}, "dropped");
    // The two joints differ only in how they end: this one is destroyed by hand, the other has to
    // go when its body does.
    const b2JointId explicitJoint =
        Physics::CreateRevoluteJoint(anchor, body, {0.0f, 0.0f}, false, -10.0f, 10.0f);
    const b2JointId implicitJoint =
        Physics::CreateRevoluteJoint(anchor, body, {10.0f, 0.0f}, false, -10.0f, 10.0f);
    ASSERT_TRUE(b2Joint_IsValid(explicitJoint));
    ASSERT_TRUE(b2Joint_IsValid(implicitJoint));

    // AddBox attached a ShapeUserData record to the shape. It is deleted first because it is
    // reached through the shape's id, which no longer leads anywhere once the shape is destroyed.
    delete static_cast<ShapeUserData*>(b2Shape_GetUserData(dropped));
    // Only the dropped shape may go: the body, its other shape and both joints must outlive this
    // call.
    b2DestroyShape(dropped, true);
    EXPECT_FALSE(b2Shape_IsValid(dropped));
    EXPECT_TRUE(b2Shape_IsValid(kept));
    EXPECT_EQ(b2Body_GetShapeCount(body), 1);

    b2DestroyJoint(explicitJoint);
    EXPECT_FALSE(b2Joint_IsValid(explicitJoint));
    EXPECT_TRUE(b2Joint_IsValid(implicitJoint));

    // Destroying the body takes its shapes and the joints attached to it along.
    Physics::DestroyBody(body);
    EXPECT_FALSE(b2Body_IsValid(body));
    EXPECT_FALSE(b2Shape_IsValid(kept));
    EXPECT_FALSE(b2Joint_IsValid(implicitJoint));
    // The anchor was joined to the destroyed body, but losing a joint must not take the body at
    // its other end along.
    EXPECT_TRUE(b2Body_IsValid(anchor));
}

TEST_F(PhysicsWorld, ReusedSlotNeverRevalidatesAnOldId)
{
    // Made without a definition and outside the fixture's list, so the test has to destroy both
    // bodies itself.
    const b2BodyId first = b2CreateBody(world, nullptr);
    b2DestroyBody(first);
    const b2BodyId second = b2CreateBody(world, nullptr);
    // Without this check the test could pass for the wrong reason: if the second body took another
    // slot, the old id would be invalid whatever its generation.
    EXPECT_EQ(second.index1, first.index1);  // the slot is reused ...
    EXPECT_NE(second.generation, first.generation);
    EXPECT_FALSE(b2Body_IsValid(first));  // ... under a new generation
    EXPECT_TRUE(b2Body_IsValid(second));
    b2DestroyBody(second);
}

TEST(PhysicsWorldLifetime, DestroyingAWorldInvalidatesAllItsIds)
{
    b2WorldDef def = b2DefaultWorldDef();
    const b2WorldId old = b2CreateWorld(&def);
    // The world is given one of each kind of object, a static and a dynamic body, a shape and a
    // joint, so that every kind of id is checked after the world is gone.
    const b2BodyId a = b2CreateBody(old, nullptr);
    b3BodyDef dynamic = b2DefaultBodyDef();
    dynamic.type = b3_dynamicBody;
    const b2BodyId b = b2CreateBody(old, &dynamic);
    const b2ShapeDef shapeDef = b2DefaultShapeDef();
    const b2Polygon box = b2MakeBox(0.5f, 0.5f);
    const b2ShapeId shape = b2CreatePolygonShape(b, &shapeDef, &box);
    b3DistanceJointDef jointDef = b2DefaultDistanceJointDef();
    jointDef.bodyIdA = a;
    jointDef.bodyIdB = b;
    const b2JointId joint = b2CreateDistanceJoint(old, &jointDef);
    ASSERT_TRUE(b2Shape_IsValid(shape));
    ASSERT_TRUE(b2Joint_IsValid(joint));

    // Nothing is destroyed one by one beforehand; the world alone has to invalidate the ids of all
    // it contains.
    b2DestroyWorld(old);
    EXPECT_FALSE(b2World_IsValid(old));
    EXPECT_FALSE(b2Body_IsValid(a));
    EXPECT_FALSE(b2Body_IsValid(b));
    EXPECT_FALSE(b2Shape_IsValid(shape));
    EXPECT_FALSE(b2Joint_IsValid(joint));

    // The next scene's world and bodies take the freed slots; the old ids stay dead.
    const b2WorldId next = b2CreateWorld(&def);
    const b2BodyId c = b2CreateBody(next, nullptr);
    const b2BodyId d = b2CreateBody(next, &dynamic);
    // Shows that the new world really sits in the old one's slot, so the refusals below come from
    // the generation and not from an empty slot.
    EXPECT_EQ(next.index1, old.index1);
    EXPECT_FALSE(b2World_IsValid(old));
    EXPECT_FALSE(b2Body_IsValid(a));
    EXPECT_FALSE(b2Body_IsValid(b));
    EXPECT_TRUE(b2Body_IsValid(c));
    EXPECT_TRUE(b2Body_IsValid(d));
    EXPECT_TRUE(b2Body_GetWorld(c) == next);
    b2DestroyWorld(next);
}

// A scene that ends with bodies still in its world: their ShapeUserData goes with the world, and what
// Physics::DestroyBody already freed is not freed again (glibc aborts on that).
TEST(PhysicsWorldLifetime, DestroyingAWorldFreesTheShapeDataOfItsLiveBodies)
{
    // One whole scene: 200 bodies with two shapes each, of which the 100 with an even index are
    // destroyed by hand and the other 100 are left to the world. That leaves 200 shape records for
    // b2DestroyWorld to release.
    auto scene = [] {
        b2WorldDef def = b2DefaultWorldDef();
        const b2WorldId world = b2CreateWorld(&def);
        for (int i = 0; i < 200; ++i)
        {
            const float x = 64.0f * static_cast<float>(i);
            const b2BodyId body = Physics::CreateBody(world, 1, {x, 0.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
            // A tag of 100 characters is too long for the string's internal buffer, so each record
            // also owns a heap block and a leak shows clearly in the byte count.
            Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, std::string(100, 'b'));
            Physics::AddCircle(body, {0.0f, 20.0f, 0.0f, 0.0f, 0.0f}, 8.0f, std::string(100, 'c'));
            if (i % 2 == 0)
            {
                Physics::DestroyBody(body);
            }
        }
        b2DestroyWorld(world);
    };
    scene();  // the slot tables grow to size once
    // uordblks is the number of bytes currently allocated through malloc. Measuring starts after
    // the first scene, so growth that happens once and is kept for reuse does not count as a leak.
    const auto before = static_cast<long long>(mallinfo2().uordblks);
    scene();
    const auto after = static_cast<long long>(mallinfo2().uordblks);
    // 200 records with their 100-character tags would stay behind: about 30 KB.
    EXPECT_LT(after - before, 4000);
}

// Whoever replaces a shape's user data owns the new one: the world must not free it.
TEST(PhysicsWorldLifetime, ReplacedUserDataIsNotTheWorldsToFree)
{
    b2WorldDef def = b2DefaultWorldDef();
    const b2WorldId world = b2CreateWorld(&def);
    const b2BodyId body = Physics::CreateBody(world, 0, {}, nullptr, false);
    const b2ShapeId shape = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "Platform");
    // The record made by AddBox is released by hand, since replacing the pointer below would leave
    // nobody able to reach it.
    delete static_cast<ShapeUserData*>(b2Shape_GetUserData(shape));
    ShapeUserData kept;  // on the stack: freeing it would crash
    // From here on the shape points at an object of this function, which outlives the world
    // because the world is destroyed before the function returns.
    b2Shape_SetUserData(shape, &kept);
    b2DestroyWorld(world);
    EXPECT_FALSE(b2Shape_IsValid(shape));
}

TEST(PhysicsWorldLifetime, InvalidIdsAreRefusedQuietly)
{
    // Calls that return something must give a null id or a harmless default, and calls that return
    // nothing must simply come back. Reaching the end of the test is the check for the latter.
    EXPECT_TRUE(b2CreateBody(b2_nullWorldId, nullptr) == b2_nullBodyId);
    b2World_Step(b2_nullWorldId, 1.0f / 60.0f, 3);
    EXPECT_EQ(b2World_GetContactEvents(b2_nullWorldId).beginCount, 0);
    EXPECT_EQ(b2Body_GetPosition(b2_nullBodyId), Vec2{});
    EXPECT_FALSE(b2Body_IsValid(b2_nullBodyId));
    b2DestroyBody(b2_nullBodyId);
    const b2ShapeDef def = b2DefaultShapeDef();
    const b2Polygon box = b2MakeBox(1.0f, 1.0f);
    EXPECT_TRUE(b2CreatePolygonShape(b2_nullBodyId, &def, &box) == b2_nullShapeId);
    // Even a null shape yields a usable filter, with the default category bit 0x1.
    EXPECT_EQ(b2Shape_GetFilter(b2_nullShapeId).categoryBits, 0x1u);
    b3DistanceJointDef joint = b2DefaultDistanceJointDef();
    EXPECT_TRUE(b2CreateDistanceJoint(b2_nullWorldId, &joint) == b2_nullJointId);
    // The same holds one layer up: the Physics functions pass the refusal on as a null id.
    EXPECT_TRUE(Physics::CreateBody(b2_nullWorldId, 1, {}, nullptr, false) == b2_nullBodyId);
    EXPECT_TRUE(Physics::AddBox(b2_nullBodyId, {0.0f, 0.0f, 0.0f, 10.0f, 10.0f}, "x") == b2_nullShapeId);
    Physics::SetPosition(b2_nullBodyId, {1.0f, 1.0f});
    Physics::DestroyBody(b2_nullBodyId);
}

// A gravity that is not finite would make every dynamic body NaN at the first step.
TEST(PhysicsWorldLifetime, GravityThatIsNotFiniteIsRefused)
{
    const float infinite = std::numeric_limits<float>::infinity();
    // Covers an undefined component and an infinite one in either axis, so a check of y alone or
    // of NaN alone would not be enough.
    for (const Vec2 gravity : {Vec2{std::nanf(""), -10.0f}, Vec2{0.0f, -infinite}, Vec2{infinite, 0.0f}})
    {
        SCOPED_TRACE(gravity.ToString());
        b2WorldDef def = b2DefaultWorldDef();
        def.gravity = gravity;
        EXPECT_FALSE(b2World_IsValid(b2CreateWorld(&def)));

        // A null definition gives the default world, whose gravity of (0, -10) is the value that
        // has to survive the refused change.
        const b2WorldId world = b2CreateWorld(nullptr);
        const b2BodyId ball = Physics::CreateBody(world, 1, {}, nullptr, false);
        Physics::AddCircle(ball, {}, 8.0f, "");
        b2World_SetGravity(world, gravity);
        EXPECT_EQ(b2World_GetGravity(world), (Vec2{0.0f, -10.0f})) << "the old gravity stays";
        for (int i = 0; i < 30; ++i)
        {
            b2World_Step(world, 1.0f / 60.0f, 3);
        }
        // Half a second of free fall: 30 steps of 1/60 s at -10 m/s² give -5 m/s. An accepted bad
        // gravity would show up here as NaN or infinity.
        EXPECT_NEAR(b2Body_GetLinearVelocity(ball).y, -5.0f, 1e-3f);
        b2DestroyWorld(world);
    }
}

// Contact begin: the normal points from shape A to shape B; seen from the ball landing on the floor
// (which is what the scene hands the ball's actor) it points down. Same under both step mappings.
TEST(PhysicsWorldEvents, LandingBallSeesTheContactNormalPointingDown)
{
    for (const bool split : {false, true})
    {
        SCOPED_TRACE(split ? "split sub-steps" : "one step");
        b2WorldDef def = b2DefaultWorldDef();
        def.splitSubSteps = split;
        const b2WorldId world = b2CreateWorld(&def);
        const b2BodyId floor = Physics::CreateBody(world, 0, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
        const b2ShapeId floorShape = Physics::AddBox(floor, {0.0f, 0.0f, 0.0f, 640.0f, 32.0f}, "Floor");
        // The ball starts 20 pixels beside the floor's centre, so the line between the centres is
        // slanted while the contact normal must still be vertical. A normal taken from the centres
        // would fail the x check.
        const b2BodyId ball =
            Physics::CreateBody(world, 1, {20.0f, -100.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
        const b2ShapeId ballShape = Physics::AddCircle(ball, {}, 16.0f, "Ball");

        bool landed = false;
        // From 100 pixels up the ball falls 68 pixels, about 1.06 m, until it touches, which takes
        // some 0.46 s or 28 steps. The limit of 120 only keeps a missing contact from looping on.
        for (int i = 0; i < 120 && !landed; ++i)
        {
            b2World_Step(world, 1.0f / 60.0f, 3);
            for (const auto& event : Published(world).begin)
            {
                ASSERT_TRUE(SamePair(event.shapeIdA, event.shapeIdB, floorShape, ballShape));
                const Vec2 fromAToB = b2Body_GetPosition(b2Shape_GetBody(event.shapeIdB)) -
                                      b2Body_GetPosition(b2Shape_GetBody(event.shapeIdA));
                // A positive dot product means the normal points from A's side to B's, whichever
                // of the two shapes is A.
                EXPECT_GT(event.manifold.normal.x * fromAToB.x + event.manifold.normal.y * fromAToB.y, 0.0f);
                // Turns the normal round when the ball is B, so the direction checked is always
                // the one leading from the ball to the floor.
                const Vec2 seenFromBall =
                    event.shapeIdA == ballShape ? event.manifold.normal : -event.manifold.normal;
                EXPECT_NEAR(seenFromBall.x, 0.0f, 1e-3f);
                EXPECT_NEAR(seenFromBall.y, -1.0f, 1e-3f);
                EXPECT_GT(event.manifold.pointCount, 0);
                landed = true;
            }
        }
        EXPECT_TRUE(landed);
        Physics::DestroyBody(ball);
        Physics::DestroyBody(floor);
        b2DestroyWorld(world);
    }
}

TEST_F(PhysicsWorld, DestroyedBodysEndEventsArePublishedByTheNextStep)
{
    const b2BodyId floor = Body(0, 0.0f, 0.0f);
    const b2ShapeId floorShape = Physics::AddBox(floor, {0.0f, 0.0f, 0.0f, 640.0f, 32.0f}, "Floor");
    const b2BodyId ball = Body(1, 0.0f, -40.0f);
    const b2ShapeId ballShape = Physics::AddCircle(ball, {}, 16.0f, "Ball");
    // The ball's lower edge starts 8 pixels above the floor, so one second is enough for it to
    // land and come to rest. The end list must be empty then, or the event counted later could be
    // an older one.
    Step(60);
    ASSERT_TRUE(Published(world).end.empty());

    // The ball also stays in the fixture's list, so TearDown passes its dead id to
    // Physics::DestroyBody again, which therefore has to tolerate it.
    Physics::DestroyBody(ball);
    EXPECT_TRUE(Published(world).end.empty()) << "nothing changes between steps";

    Step();
    // The event names a shape that no longer exists. Its id can still be compared, as done here,
    // but code that handles end events must test it for validity before using it.
    const Events after = Published(world);
    ASSERT_EQ(after.end.size(), 1u);
    EXPECT_TRUE(SamePair(after.end[0].shapeIdA, after.end[0].shapeIdB, floorShape, ballShape));
    EXPECT_FALSE(b2Shape_IsValid(ballShape)) << "the dispatch skips it by this test";
    EXPECT_TRUE(b2Shape_IsValid(floorShape));

    Step();
    EXPECT_TRUE(Published(world).end.empty()) << "published once";
}

TEST_F(PhysicsWorld, SensorReportsVisitorsThatWantSensorEvents)
{
    for (const bool visitorWantsEvents : {true, false})
    {
        SCOPED_TRACE(visitorWantsEvents ? "visitor with sensor events" : "visitor without");
        const b2BodyId trigger = Body(0, 0.0f, 0.0f);
        const b2ShapeId sensor =
            Physics::AddSensorBox(trigger, {0.0f, 0.0f, 0.0f, 200.0f, 200.0f}, "Trigger");
        const b2BodyId ball = Body(1, 0.0f, -300.0f);
        const b2ShapeId ballShape = Physics::AddCircle(ball, {}, 16.0f, "Ball");
        // The sensor is the same in both rounds; only the visitor's own flag decides whether the
        // pair is reported.
        b2Shape_EnableSensorEvents(ballShape, visitorWantsEvents);

        int begins = 0;
        int ends = 0;
        // The ball falls right through the trigger: its edge enters after about 0.76 s and leaves
        // after about 1.14 s, so the two seconds cover one begin and one end.
        for (int i = 0; i < 120; ++i)
        {
            Step();
            const Events e = Published(world);
            EXPECT_TRUE(e.begin.empty()) << "a sensor pair is never a contact";
            for (const auto& event : e.sensorBegin)
            {
                EXPECT_TRUE(event.sensorShapeId == sensor && event.visitorShapeId == ballShape);
                ++begins;
            }
            for (const auto& event : e.sensorEnd)
            {
                EXPECT_TRUE(event.sensorShapeId == sensor && event.visitorShapeId == ballShape);
                // Checked at each end event, so an end that comes before its begin fails even if
                // the totals at the bottom are right.
                EXPECT_EQ(begins, 1) << "ends after it began";
                ++ends;
            }
        }
        EXPECT_EQ(begins, visitorWantsEvents ? 1 : 0);
        EXPECT_EQ(ends, visitorWantsEvents ? 1 : 0);
        Physics::DestroyBody(ball);
        Physics::DestroyBody(trigger);
    }
}

// Two sensors meet only when both are in the level's category (ledge corners); a trigger box never
// fires for the player's sensor or a damage area. A sensor still meets a solid shape of any category.
TEST_F(PhysicsWorld, SensorAgainstSensorOnlyInTheDefaultCategory)
{
    struct Case
    {
        uint64_t staticCategory;
        uint64_t movingCategory;
        bool movingIsSensor;
        bool reported;
    };
    // In order: two sensors in the default category meet; changing the category of either one is
    // enough to silence the pair; a solid shape is reported although neither category is the
    // default.
    const Case cases[] = {
        {0x1, 0x1, true, true},
        {0x1, 0x4, true, false},
        {0x20, 0x1, true, false},
        {0x20, 0x8, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "categories " << c.staticCategory << " / " << c.movingCategory);
        const b2BodyId fixed = Body(0, 0.0f, 0.0f);
        const b2ShapeId sensor =
            Physics::AddSensorBox(fixed, {0.0f, 0.0f, 0.0f, 64.0f, 64.0f}, "corner_left");
        Physics::SetCategoryBits(sensor, c.staticCategory);
        const b2BodyId moving = Body(1, 10.0f, 0.0f);
        // Without gravity the body stays 10 pixels from the centre, so the shapes overlap during
        // the step and only the filter rule decides the outcome.
        b2Body_SetGravityScale(moving, 0.0f);
        const b2ShapeId other =
            c.movingIsSensor
                ? Physics::AddSensorBox(moving, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "upcorner_sensor_right")
                : Physics::AddBox(moving, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "DamageEnemy");
        Physics::SetCategoryBits(other, c.movingCategory);

        Step();
        const Events e = Published(world);
        // Either sensor may be the one that reports, so both directions count, while the size
        // check below rules out being told twice.
        const bool reported = HasSensorBegin(e, sensor, other) || HasSensorBegin(e, other, sensor);
        EXPECT_EQ(reported, c.reported);
        EXPECT_LE(e.sensorBegin.size(), 1u) << "one event per pair";
        Physics::DestroyBody(moving);
        Physics::DestroyBody(fixed);
        // Lets the destroyed pair's pending events be published here rather than in the step of
        // the next case.
        Step();
    }
}

// Damage areas are switched on and off through their mask, sometimes for a single update: the very next
// step must see the change.
TEST_F(PhysicsWorld, FilterChangeIsSeenByTheVeryNextStep)
{
    const b2BodyId owner = Body(0, 0.0f, 0.0f);
    const b2ShapeId area =
        Physics::AddSensorBox(owner, {0.0f, 0.0f, 0.0f, 128.0f, 128.0f}, "DamageDetectorArea");
    Physics::SetCategoryBits(area, 0x20);
    // A mask of zero accepts no category, which is the switched-off state of the area.
    Physics::SetMaskBits(area, 0);
    const b2BodyId target = Body(1, 0.0f, 0.0f);
    // The target rests at the area's centre for the whole test, so each event can only come from a
    // change of the mask and not from movement.
    b2Body_SetGravityScale(target, 0.0f);
    const b2ShapeId targetShape = Physics::AddBox(target, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "DamageEnemy");
    Physics::SetCategoryBits(targetShape, 0x8);
    Step(3);
    ASSERT_TRUE(Published(world).sensorBegin.empty());

    Physics::SetMaskBits(area, AllBits);
    Step();
    EXPECT_TRUE(HasSensorBegin(Published(world), area, targetShape));

    // Switching the mask off again must end the overlap properly, with exactly one end event,
    // although both shapes still exist and still overlap.
    Physics::SetMaskBits(area, 0);
    Step();
    const Events off = Published(world);
    ASSERT_EQ(off.sensorEnd.size(), 1u);
    EXPECT_TRUE(off.sensorEnd[0].sensorShapeId == area && off.sensorEnd[0].visitorShapeId == targetShape);
}

TEST_F(PhysicsWorld, FilterKeepsItsFullWidth)
{
    const b2BodyId body = Body(0, 0.0f, 0.0f);
    const b2ShapeId shape = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "");
    b3Filter filter = b2Shape_GetFilter(shape);
    // A negative group index set first must come through the later changes to category and mask,
    // which are meant to touch one field each.
    filter.groupIndex = -3;
    b2Shape_SetFilter(shape, filter);
    Physics::SetCategoryBits(shape, 0x20);
    Physics::ClearMaskBits(shape, 0x8 | 0x40);
    const b3Filter result = b2Shape_GetFilter(shape);
    EXPECT_EQ(result.categoryBits, 0x20u);
    // 0x8 and 0x40 together are 0x48. The comparison over 64 bits shows that the upper half of the
    // mask is kept.
    EXPECT_EQ(result.maskBits, AllBits & ~uint64_t{0x48});
    EXPECT_EQ(result.groupIndex, -3);
    // SetMaskBits replaces the whole mask, unlike ClearMaskBits, which only takes bits away.
    Physics::SetMaskBits(shape, 0x4);
    EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, 0x4u);
    EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, 0x20u);
}

// Bounds feed the editor, the blood mask and ledge geometry: they must not carry 2.4's polygon skin.
TEST_F(PhysicsWorld, BodyBoundsAreTight)
{
    const b2BodyId empty = Body(0, 64.0f, -64.0f);
    const b3AABB none = b2Body_ComputeAABB(empty);
    // A body without shapes gives a box of no size at its own position; pixel (64, -64) is (1, 1)
    // in metres because y is turned over.
    EXPECT_EQ(none.lowerBound, (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(none.upperBound, (Vec2{1.0f, 1.0f}));

    const b2BodyId box = Body(0, 64.0f, -64.0f);
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 64.0f, 32.0f}, "");
    const b3AABB tight = b2Body_ComputeAABB(box);
    // The box is 1 m by 0.5 m around (1, 1), so x runs from 0.5 to 1.5 and y from 0.75 to 1.25.
    // The skin of 2.4 is 0.01 m, far more than the tolerance allows.
    EXPECT_NEAR(tight.lowerBound.x, 0.5f, 1e-5f);
    EXPECT_NEAR(tight.lowerBound.y, 0.75f, 1e-5f);
    EXPECT_NEAR(tight.upperBound.x, 1.5f, 1e-5f);
    EXPECT_NEAR(tight.upperBound.y, 1.25f, 1e-5f);

    // A turned body, a circle off its centre and a capsule with its rounded ends.
    const b2BodyId mixed = Body(0, 0.0f, 0.0f, 90.0f);
    Physics::AddBox(mixed, {0.0f, 0.0f, 0.0f, 64.0f, 32.0f}, "");
    Physics::AddCircle(mixed, {64.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 16.0f, "");
    const b3AABB turned = b2Body_ComputeAABB(mixed);
    // Turned by 90 degrees on screen: local x (the box's 64 px and the circle's offset) points down.
    EXPECT_NEAR(turned.lowerBound.x, -0.25f, 1e-5f);
    // The box now reaches 0.25 m sideways and 0.5 m up and down. The circle's centre moves to y =
    // -1 and its radius of 0.25 m sets the lower bound of -1.25, while the box alone sets the
    // upper one.
    EXPECT_NEAR(turned.upperBound.x, 0.25f, 1e-5f);
    EXPECT_NEAR(turned.lowerBound.y, -1.25f, 1e-5f);
    EXPECT_NEAR(turned.upperBound.y, 0.5f, 1e-5f);

    const b2BodyId capsule = Body(0, 0.0f, 0.0f);
    // The radius of 0 leaves it to be derived from the width: 64 pixels give 0.5 m. The rounded
    // ends lie within the 128 pixels of height, so the bounds end at 1 m and not at 1.5 m.
    Physics::AddCapsule(capsule, {0.0f, 0.0f, 0.0f, 64.0f, 128.0f}, 0.0f, "");
    const b3AABB rounded = b2Body_ComputeAABB(capsule);
    EXPECT_NEAR(rounded.lowerBound.x, -0.5f, 1e-5f);
    EXPECT_NEAR(rounded.upperBound.y, 1.0f, 1e-5f);
}

// 2.4 leaves the rounded ends out of a capsule's mass and resets it on many calls.
TEST_F(PhysicsWorld, CapsuleMassIncludesItsEndsAndSurvivesMassResets)
{
    const b2BodyId body = Body(1, 0.0f, 0.0f);
    Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 64.0f, 128.0f}, 0.0f, "");  // r 0.5 m, centres 1 m apart
    // At density 1 the two half circles make a disc of pi * 0.5², and the part between them is 1 m
    // wide and 1 m long.
    const float capsuleMass = Pi * 0.25f + 1.0f;
    EXPECT_NEAR(b2Body_GetMass(body), capsuleMass, 1e-4f);

    // Changing the rotation lock or the body type makes 2.4 compute the mass again from its own
    // shapes, which would lose the rounded ends if they were not put back each time.
    b2Body_SetFixedRotation(body, true);
    EXPECT_NEAR(b2Body_GetMass(body), capsuleMass, 1e-4f);
    b2Body_SetFixedRotation(body, false);
    b2Body_SetType(body, b3_kinematicBody);
    b2Body_SetType(body, b3_dynamicBody);
    EXPECT_NEAR(b2Body_GetMass(body), capsuleMass, 1e-4f);

    // The box adds 1 m² at density 1, hence 1 kg. At density 3 it adds 3 kg, and the capsule's
    // share must stay as it was through both changes.
    const b2ShapeId box = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 64.0f, 64.0f}, "");
    EXPECT_NEAR(b2Body_GetMass(body), capsuleMass + 1.0f, 1e-4f);
    b2Shape_SetDensity(box, 3.0f, true);
    EXPECT_NEAR(b2Body_GetMass(body), capsuleMass + 3.0f, 1e-4f);
}

// Angles are read through the rotation, so they stay in [-pi, pi] however far the body has turned.
TEST_F(PhysicsWorld, AnglesAreWrapped)
{
    const b2BodyId body = Body(1, 0.0f, 0.0f);
    Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "");
    b2Body_SetGravityScale(body, 0.0f);
    b2Body_SetTransform(body, {}, b2MakeRot(1.5f * Pi));
    // 270 degrees and -90 degrees are the same rotation, and only the second lies within the
    // range.
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), -0.5f * Pi, 1e-5f);

    b2Body_SetTransform(body, {}, b2MakeRot(0.0f));
    b2Body_SetAngularVelocity(body, 5.0f);
    Step(60);
    // 5 rad/s for one second turns the body by 5 rad, which is beyond pi and therefore reads as 5
    // - 2 pi, about -1.28.
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), 5.0f - 2.0f * Pi, 1e-3f);
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetTransform(body).q), 5.0f - 2.0f * Pi, 1e-3f);
}

// Spin given by the definition or set later turns a body, unless its rotation is fixed.
TEST_F(PhysicsWorld, FixedRotationBodiesIgnoreSpin)
{
    struct Case
    {
        const char* what;
        bool fixedRotation;
        bool spinFromDefinition;
        bool turns;
    };
    const Case cases[] = {
        {"free, spin from the definition", false, true, true},
        {"free, spin set", false, false, true},
        {"fixed, spin from the definition", true, true, false},
        {"fixed, spin set", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        b3BodyDef def = b2DefaultBodyDef();
        def.type = b3_dynamicBody;
        def.gravityScale = 0.0f;
        def.fixedRotation = c.fixedRotation;
        def.angularVelocity = c.spinFromDefinition ? 2.0f : 0.0f;
        const b2BodyId body = b2CreateBody(world, &def);
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "");
        if (!c.spinFromDefinition)
        {
            // The lock must hold against a later call too, not only against the spin in the
            // definition.
            b2Body_SetAngularVelocity(body, 2.0f);
        }
        Step(30);
        EXPECT_NEAR(b2Body_GetAngularVelocity(body), c.turns ? 2.0f : 0.0f, 1e-5f);
        // 2 rad/s over 30 steps, half a second, is 1 rad. The fixed bodies must show neither speed
        // nor angle.
        EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(body)), c.turns ? 1.0f : 0.0f, 1e-3f);
        // This body was not made through Body(), so the fixture does not know about it.
        Physics::DestroyBody(body);
    }
}

TEST(PhysicsWorldStep, BothMappingsAdvanceTheFullTimeStep)
{
    for (const bool split : {false, true})
    {
        SCOPED_TRACE(split ? "split sub-steps" : "one step");
        b2WorldDef def = b2DefaultWorldDef();
        def.splitSubSteps = split;
        const b2WorldId world = b2CreateWorld(&def);
        b3BodyDef bodyDef = b2DefaultBodyDef();
        bodyDef.type = b3_dynamicBody;
        const b2BodyId body = b2CreateBody(world, &bodyDef);
        const b2ShapeDef shapeDef = b2DefaultShapeDef();
        const b2Circle circle{{}, 0.25f};
        b2CreateCircleShape(body, &shapeDef, &circle);
        for (int i = 0; i < 60; ++i)
        {
            b2World_Step(world, 1.0f / 60.0f, 3);
        }
        // One second at -10 m/s² gives -10 m/s under either mapping. If each of the three
        // sub-steps took the full time step the result would be -30, and if only a third of the
        // step were simulated it would be about -3.3.
        EXPECT_NEAR(b2Body_GetLinearVelocity(body).y, -10.0f, 1e-3f);
        b2DestroyWorld(world);
    }
}

TEST_F(PhysicsWorld, RaysMeetRoundedShapesAtTheirSurface)
{
    // A vertical capsule (radius 0.5 m) and a rounded box (core 0.5 x 0.5 m, radius 0.25 m) side by side.
    const b2BodyId capsule = Body(0, 0.0f, 0.0f);
    Physics::AddCapsule(capsule, {0.0f, 0.0f, 0.0f, 64.0f, 128.0f}, 0.0f, "");
    const b2BodyId rounded = Body(0, 320.0f, 0.0f);
    const b2ShapeDef def = b2DefaultShapeDef();
    // The radius is added around the core, so the shape reaches 0.25 + 0.25 = 0.5 m from its
    // centre on each side. A ray stopping at the core would be 0.25 m too deep.
    const b2Polygon box = b2MakeRoundedBox(0.25f, 0.25f, 0.25f);
    ASSERT_TRUE(b2Shape_IsValid(b2CreatePolygonShape(rounded, &def, &box)));

    struct Case
    {
        Vec2 origin;
        Vec2 translation;
        Vec2 point;
        Vec2 normal;
    };
    // All values are in metres, and each ray is aimed at one shape only. The last runs along the
    // diagonal towards (5, 0) and meets the arc 0.25 m out from the core's corner at (5.25, 0.25),
    // that is at about (5.427, 0.427).
    const Case cases[] = {
        {{-3.0f, 0.0f}, {6.0f, 0.0f}, {-0.5f, 0.0f}, {-1.0f, 0.0f}},  // the capsule's side
        {{0.0f, 3.0f}, {0.0f, -6.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},    // its rounded top
        {{5.0f, 3.0f}, {0.0f, -6.0f}, {5.0f, 0.5f}, {0.0f, 1.0f}},    // the rounded box's top face
        {{8.0f, 3.0f},
         {-3.0f, -3.0f},
         {5.0f + 0.25f + 0.25f * 0.70710678f, 0.25f + 0.25f * 0.70710678f},
         {0.70710678f, 0.70710678f}},  // its rounded corner
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ray from " << c.origin.ToString());
        struct Closest
        {
            bool hit = false;
            Vec2 point;
            Vec2 normal;
        } closest;
        b2World_CastRay(
            world, c.origin, c.translation, b2DefaultQueryFilter(),
            [](b2ShapeId, Vec2 point, Vec2 normal, float fraction, void* context) {
                auto* result = static_cast<Closest*>(context);
                *result = {true, point, normal};
                // Returning the hit's fraction shortens the ray to that point, so later calls can
                // only report nearer hits and the last one stored is the closest.
                return fraction;
            },
            &closest);
        ASSERT_TRUE(closest.hit);
        EXPECT_NEAR(closest.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(closest.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(closest.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(closest.normal.y, c.normal.y, 1e-4f);
    }
}

// A ray cast's callback walks the world's tree: changing the world there cannot happen in a sound game.
// Each change asserts once and is refused; once the cast is over the world takes changes again.
TEST_F(PhysicsWorld, ChangesFromInsideARayCastAreRefusedWithAnAssert)
{
    const b2BodyId wall = Body(0, 128.0f, 0.0f);
    const b2ShapeId wallShape = Physics::AddBox(wall, {0.0f, 0.0f, 0.0f, 32.0f, 256.0f}, "Wall");
    const b2BodyId anchor = Body(0, 0.0f, 300.0f);
    const b2BodyId crate = Body(1, 0.0f, 200.0f);
    Physics::AddBox(crate, {0.0f, 0.0f, 0.0f, 32.0f, 32.0f}, "Crate");
    const b2JointId joint = Physics::CreateRevoluteJoint(anchor, crate, {0.0f, 250.0f}, false, -10.0f, 10.0f);
    // The ball lies beyond the end of the ray and has no speed until the world is stepped, so a
    // downward velocity later on proves that a step took place.
    const b2BodyId ball = Body(1, 500.0f, 0.0f);
    Physics::AddCircle(ball, {}, 8.0f, "Ball");
    ASSERT_TRUE(b2Joint_IsValid(joint));

    struct Change
    {
        const char* what;
        std::function<bool()> attempt;  ///< true when it took effect
    };
    const b3BodyDef bodyDef = b2DefaultBodyDef();
    // Each attempt judges for itself whether its change happened, since a refusal shows
    // differently: as a null id, as an unchanged position or as an object that is still valid. The
    // order matters to the last line of the test, which picks the step by its index.
    const Change changes[] = {
        {"create a body", [&] { return b2Body_IsValid(b2CreateBody(world, &bodyDef)); }},
        {"add a shape",
         [&] {
             return b2Shape_IsValid(Physics::AddBox(crate, {0.0f, 0.0f, 0.0f, 8.0f, 8.0f}, ""));
         }},
        {"move a body",
         [&] {
             b2Body_SetTransform(crate, {3.0f, 0.0f}, b2MakeRot(0.0f));
             return b2Body_GetPosition(crate).x == 3.0f;
         }},
        {"join two bodies",
         [&] {
             return b2Joint_IsValid(Physics::CreateRevoluteJoint(anchor, crate, {}, false, -1.0f, 1.0f));
         }},
        {"destroy a joint",
         [&] {
             b2DestroyJoint(joint);
             return !b2Joint_IsValid(joint);
         }},
        {"destroy a body",
         [&] {
             Physics::DestroyBody(wall);
             return !b2Body_IsValid(wall);
         }},
        {"step",
         [&] {
             b2World_Step(world, TimeStep, 3);
             return b2Body_GetLinearVelocity(ball).y < 0.0f;
         }},
        {"destroy the world",
         [&] {
             b2DestroyWorld(world);
             return !b2World_IsValid(world);
         }},
    };
    // Static so that the handler lambda can count without capturing anything.
    static int asserts = 0;
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        asserts = 0;
        // The counting handler replaces the current one just for the cast. It returns normally, so
        // execution goes on past the assert and the refusal itself can be observed.
        const AssertHandler previous = SetAssertHandler([](const char*, const char*, int) { ++asserts; });
        // Carries the change to try, and what came of it, through the callback's void pointer, as
        // the callback captures nothing.
        struct Context
        {
            const Change* change;
            int calls = 0;
            bool tookEffect = false;
        } context{&change};
        // The ray runs 5 m along y = 0 and meets only the wall, whose near side is at 1.75 m;
        // crate and anchor lie more than 3 m below. The callback thus runs once and each change is
        // tried once.
        b2World_CastRay(
            world, {0.0f, 0.0f}, {5.0f, 0.0f}, b2DefaultQueryFilter(),
            [](b2ShapeId, Vec2, Vec2, float fraction, void* raw) {
                auto* c = static_cast<Context*>(raw);
                ++c->calls;
                c->tookEffect = c->change->attempt();
                return fraction;
            },
            &context);
        // Put back before the checks, because a failing ASSERT leaves the function at once and
        // would otherwise leave the counting handler in place for later tests.
        SetAssertHandler(previous);
        ASSERT_EQ(context.calls, 1);
        EXPECT_FALSE(context.tookEffect);
        EXPECT_EQ(asserts, 1);
        EXPECT_TRUE(b2World_IsValid(world));
        EXPECT_TRUE(b2Shape_IsValid(wallShape));
        EXPECT_TRUE(b2Joint_IsValid(joint));
        EXPECT_EQ(b2Body_GetShapeCount(crate), 1);
        // The crate must still be where it was made: 200 pixels down is -3.125 m, a value a float
        // holds exactly.
        EXPECT_EQ(b2Body_GetPosition(crate), (Vec2{0.0f, -200.0f / 64.0f}));
    }
    // Index 6 is the step. It was refused during the cast and has to work now, which shows that
    // the lock ended with the cast.
    EXPECT_TRUE(changes[6].attempt()) << "a step after the cast";
}

// Debian's Box2D keeps its asserts: each of these would abort the process if it reached 2.4 as given.
TEST_F(PhysicsWorld, DegenerateInputIsRefusedWithoutAborting)
{
    // Each set holds three points because the loop passes that count. Here the last two are 1 mm
    // apart and merge, leaving two corners; the others have no area, shrink to one spot or contain
    // an undefined coordinate. A hull with count 0 stands for failure.
    const Vec2 twoPoints[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.001f}};
    const Vec2 collinear[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    const Vec2 welded[] = {{0.0f, 0.0f}, {0.001f, 0.0f}, {0.0f, 0.001f}};
    const Vec2 notFinite[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {std::nanf(""), 1.0f}};
    for (const Vec2* points : {twoPoints, collinear, welded, notFinite})
    {
        EXPECT_EQ(b2ComputeHull(points, 3).count, 0);
    }
    const b2BodyId body = Body(1, 0.0f, 0.0f);
    // Filled in by hand to get round b2ComputeHull, so that b2CreatePolygonShape has to notice the
    // missing area itself.
    b2Polygon flat;
    flat.count = 3;
    std::copy(collinear, collinear + 3, flat.vertices);
    const b2ShapeDef def = b2DefaultShapeDef();
    EXPECT_TRUE(b2CreatePolygonShape(body, &def, &flat) == b2_nullShapeId);

    // Boxes of no, negative or undefined size become the smallest box instead.
    for (const float size : {0.0f, -32.0f, std::nanf("")})
    {
        const b2ShapeId box = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, size, size}, "");
        EXPECT_TRUE(b2Shape_IsValid(box));
    }
    EXPECT_TRUE(b2Shape_IsValid(Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, 0.0f, -1.0f}, "")));
    EXPECT_TRUE(b2Shape_IsValid(Physics::AddCircle(body, {}, 0.0f, "")));
    EXPECT_TRUE(b2Shape_IsValid(Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 0.1f, 300.0f}, 0.0f, "")));
    EXPECT_TRUE(b2Shape_IsValid(Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "")));
    EXPECT_FALSE(b2Shape_IsValid(Physics::AddBox(body, {0.0f, 0.0f, std::nanf(""), 32.0f, 32.0f}, "")));
    const float infinite = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(b2Shape_IsValid(Physics::AddCircle(body, {}, infinite, "")));
    // Tried both through Physics::AddCapsule and directly, so that each way in has to turn the
    // radius down.
    for (const float radius : {infinite, std::nanf("")})
    {
        SCOPED_TRACE(testing::Message() << "capsule radius " << radius);
        EXPECT_FALSE(
            b2Shape_IsValid(Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 10.0f, 20.0f}, radius, "")));
        const b2Capsule capsule{{0.0f, -0.5f}, {0.0f, 0.5f}, radius};
        EXPECT_FALSE(b2Shape_IsValid(b2CreateCapsuleShape(body, &def, &capsule)));
    }

    // Zero-length and undefined rays meet nothing.
    int calls = 0;
    // Returning 1 lets a ray run on at full length, so every shape it met would be counted.
    auto count = [](b2ShapeId, Vec2, Vec2, float, void* context) {
        ++*static_cast<int*>(context);
        return 1.0f;
    };
    b2World_CastRay(world, {}, {}, b2DefaultQueryFilter(), count, &calls);
    // The translation is not zero, but floats near 1000 are about 0.00006 apart, so adding a
    // millionth gives the starting point again and the ray has no length after all.
    b2World_CastRay(world, {1000.0f, 0.0f}, {1e-6f, 0.0f}, b2DefaultQueryFilter(), count, &calls);
    b2World_CastRay(world, {}, {std::nanf(""), 1.0f}, b2DefaultQueryFilter(), count, &calls);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Physics::RayCast(world, {0.0f, 0.0f}, {0.0f, 0.0f}, nullptr, nullptr, nullptr, nullptr));

    // A joint needs two distinct bodies; reversed limits are put in order.
    EXPECT_TRUE(Physics::CreateRevoluteJoint(body, body, {}, false, -10.0f, 10.0f) == b2_nullJointId);
    const b2BodyId other = Body(1, 64.0f, 0.0f);
    // The limits are given in degrees with the larger one first. They must come out as -30 and 30
    // degrees, which is pi / 6 in radians on either side.
    const b2JointId reversed = Physics::CreateRevoluteJoint(body, other, {}, false, 30.0f, -30.0f);
    EXPECT_NEAR(b2RevoluteJoint_GetLowerLimit(reversed), -Pi / 6.0f, 1e-5f);
    EXPECT_NEAR(b2RevoluteJoint_GetUpperLimit(reversed), Pi / 6.0f, 1e-5f);

    // Undefined placements and velocities are not handed on.
    b2Body_SetTransform(other, {std::nanf(""), 0.0f}, b2MakeRot(0.0f));
    b2Body_SetLinearVelocity(other, {std::nanf(""), 0.0f});
    // The body keeps the place it was created at, 64 pixels or 1 m along x, instead of taking over
    // part of the bad input.
    EXPECT_EQ(b2Body_GetPosition(other), (Vec2{1.0f, 0.0f}));
    // Runs the solver over everything built above, where an undefined value that had slipped
    // through would take effect.
    Step(2);
}

// 2.4 takes a body's inertia about its origin and aborts when taking the part about the centre of mass
// away leaves nothing, which float rounding does for a small shape far from its body's origin.
TEST_F(PhysicsWorld, SmallShapesFarFromTheirBodyNeverAbort)
{
    enum class Kind
    {
        Box,
        Sensor,
        Circle,
    };
    struct Case
    {
        Kind kind;
        float offset;  // pixels, along x
        float kg;      // of the smallest shape (0.64 px)
    };
    // At 3200 pixels, or 50 m, 1e-4 kg has an inertia of 0.25 about the body's origin, while its
    // own share is about 1.7e-9. Floats near 0.25 are some 3e-8 apart, so that share is lost in
    // rounding.
    const Case cases[] = {
        {Kind::Box, 3200.0f, 1e-4f},
        {Kind::Sensor, 3200.0f, 1e-4f},
        {Kind::Circle, 64000.0f, Pi * 0.005f * 0.005f},
        {Kind::Box, 64000.0f, 1e-4f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "shape kind " << static_cast<int>(c.kind) << " at " << c.offset << " px");
        const b2BodyId body = Body(1, 0.0f, 0.0f);
        // Zero width and height, and a radius of 0 for the circle, ask for the smallest shape:
        // 0.64 pixels is 0.01 m, so a box weighs 0.01 * 0.01 = 1e-4 kg at density 1.
        const PhysicsRect rect{c.offset, 0.0f, 0.0f, 0.0f, 0.0f};
        const b2ShapeId shape = c.kind == Kind::Circle   ? Physics::AddCircle(body, rect, 0.0f, "")
                                : c.kind == Kind::Sensor ? Physics::AddSensorBox(body, rect, "")
                                                         : Physics::AddBox(body, rect, "");
        ASSERT_TRUE(b2Shape_IsValid(shape));
        EXPECT_NEAR(b2Body_GetMass(body), c.kg, c.kg * 1e-3f);
        // The centre of mass must sit at the shape, 50 m or 1000 m out, and not fall back to the
        // body's origin.
        EXPECT_NEAR(b2Body_GetWorldCenterOfMass(body).x, c.offset / 64.0f, 1e-3f);
        // Everything that makes 2.4 compute the mass again.
        b2Body_SetFixedRotation(body, true);
        b2Body_SetFixedRotation(body, false);
        b2Body_SetType(body, b3_staticBody);
        b2Body_SetType(body, b3_dynamicBody);
        b2Shape_SetDensity(shape, 2.0f, true);
        b2Body_ApplyMassFromShapes(body);
        // The density was doubled, so both the expected mass and its tolerance are too.
        EXPECT_NEAR(b2Body_GetMass(body), 2.0f * c.kg, 2e-3f * c.kg);
        // Adding and removing another shape, 1 m away across the offset, changes the mass twice
        // more. As before, its record is deleted by hand before the shape goes.
        const b2ShapeId second = Physics::AddBox(body, {c.offset, 64.0f, 0.0f, 0.0f, 0.0f}, "");
        delete static_cast<ShapeUserData*>(b2Shape_GetUserData(second));
        b2DestroyShape(second, true);
        // The body must also get through the solver with its tiny mass and distant centre.
        Step(3);
        EXPECT_TRUE(b2Body_IsValid(body));
    }
}
