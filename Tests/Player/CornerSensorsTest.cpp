#include "States/Game/Actor/Player/CornerSensors.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The player's ledge detectors: the boxes they build, and how they count the corners of level floor
// colliders, both on reports made by hand and on a real world stepped by a scene.

namespace
{
constexpr float BodyWidth = 40.0f;  // pixels, the player's
const Vec2 SensorSize{20.0f, 10.0f};
const Vec2 HeadOffset{0.0f, -180.0f};
const Vec2 WaistOffset{0.0f, -90.0f};

// Stands in for the player: a body without gravity carrying a head and a waist pair, handing every
// sensor report to both as the player does. Joins no scene by itself; the test adds it.
struct Climber : Actor
{
    CornerSensors upper;
    CornerSensors lower;
    std::vector<ContactInfo> begins;
    std::vector<ContactInfo> ends;

    Climber(GameData* data, Vec2 at) : Actor(data, at)
    {
        body = Physics::CreateBody(data->worldId, 1, {at.x, at.y, 0.0f, 0.0f, 0.0f}, this, false);
        b2Body_SetGravityScale(body, 0.0f);
        b2Body_SetFixedRotation(body, true);
        upper.Create("up", body, HeadOffset, BodyWidth, SensorSize);
        lower.Create("down", body, WaistOffset, BodyWidth, SensorSize);
    }

    void OnSensorBegin(ContactInfo contact) override
    {
        begins.push_back(contact);
        lower.OnBegin(contact);
        upper.OnBegin(contact);
    }

    void OnSensorEnd(ContactInfo contact) override
    {
        ends.push_back(contact);
        lower.OnEnd(contact);
        upper.OnEnd(contact);
    }

    /// Reports with a corner tag on either side, between a sensor of ownTag and the other's.
    [[nodiscard]] int CornerReports(const std::vector<ContactInfo>& reports, const std::string& ownTag) const
    {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const ContactInfo& c) {
            return c.ownTag == ownTag && (c.otherTag == "corner_left" || c.otherTag == "corner_right");
        }));
    }
};

/// A corner shape on an actor that is no floor collider.
struct Crate : Actor
{
    Crate(GameData* data, Vec2 at) : Actor(data, at)
    {
        body = Physics::CreateBody(data->worldId, 0, {at.x, at.y, 0.0f, 0.0f, 0.0f}, this, false);
        Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, 40.0f, 40.0f}, "corner_left");
    }
};

struct Sensor
{
    std::string tag;
    Vec2 centre;  ///< pixels from the body origin, y down
    Vec2 size;
    b3Filter filter;
    bool events = false;
};

std::vector<Sensor> SensorsOf(b2BodyId body)
{
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    std::vector<Sensor> sensors;
    for (b2ShapeId shape : shapes)
    {
        EXPECT_TRUE(b2Shape_IsSensor(shape));
        const b2Polygon polygon = b2Shape_GetPolygon(shape);
        Vec2 low = polygon.vertices[0];
        Vec2 high = polygon.vertices[0];
        for (int i = 1; i < polygon.count; ++i)
        {
            low = {std::min(low.x, polygon.vertices[i].x), std::min(low.y, polygon.vertices[i].y)};
            high = {std::max(high.x, polygon.vertices[i].x), std::max(high.y, polygon.vertices[i].y)};
        }
        const auto* data = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        sensors.push_back({data ? data->tag : "",
                           Physics::ToPixels(polygon.centroid),
                           {Physics::ToPixels(high.x - low.x), Physics::ToPixels(high.y - low.y)},
                           b2Shape_GetFilter(shape),
                           b2Shape_AreSensorEventsEnabled(shape)});
    }
    std::sort(sensors.begin(), sensors.end(), [](const Sensor& a, const Sensor& b) { return a.tag < b.tag; });
    return sensors;
}

b2ShapeId ShapeTagged(b2BodyId body, const std::string& tag)
{
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    for (b2ShapeId shape : shapes)
    {
        const auto* data = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        if (data && data->tag == tag)
        {
            return shape;
        }
    }
    return b2_nullShapeId;
}
}

TEST(CornerSensors, CreateBuildsTwoDefaultFilterSensorsJustOutsideTheBody)
{
    struct Case
    {
        std::string prefix;
        Vec2 offset;
        float bodyWidth;
        Vec2 size;
        Vec2 right;  ///< centre of the right box, pixels from the body origin
    };
    const Case cases[] = {
        {"up", HeadOffset, BodyWidth, SensorSize, {30.0f, -175.0f}},
        {"down", WaistOffset, BodyWidth, SensorSize, {30.0f, -85.0f}},
        {"up", HeadOffset, -BodyWidth, SensorSize, {30.0f, -175.0f}},  // a mirrored width reaches as far
        {"side", {6.0f, 10.0f}, 100.0f, {8.0f, 30.0f}, {60.0f, 25.0f}},
    };
    b2WorldDef def = b2DefaultWorldDef();
    const b2WorldId world = b2CreateWorld(&def);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefix + " at " + c.offset.ToString() + " width " + std::to_string(c.bodyWidth));
        const b2BodyId body =
            Physics::CreateBody(world, 1, {300.0f, 200.0f, 0.0f, 0.0f, 0.0f}, nullptr, true);
        CornerSensors sensors;
        sensors.count = 3;
        sensors.side = "Left";
        sensors.canClimb = true;
        sensors.Create(c.prefix, body, c.offset, c.bodyWidth, c.size);
        EXPECT_EQ(sensors.count, 0);
        EXPECT_EQ(sensors.side, "");
        EXPECT_FALSE(sensors.canClimb);
        EXPECT_EQ(sensors.prefix, c.prefix);
        EXPECT_TRUE(sensors.body == body);

        const std::vector<Sensor> built = SensorsOf(body);
        ASSERT_EQ(built.size(), 2u);
        EXPECT_EQ(built[0].tag, c.prefix + "corner_sensor_left");
        EXPECT_EQ(built[1].tag, c.prefix + "corner_sensor_right");
        const Vec2 left{2.0f * c.offset.x - c.right.x, c.right.y};
        for (const auto& [sensor, centre] : {std::pair{built[0], left}, std::pair{built[1], c.right}})
        {
            EXPECT_NEAR(sensor.centre.x, centre.x, 1e-3f) << sensor.tag;
            EXPECT_NEAR(sensor.centre.y, centre.y, 1e-3f) << sensor.tag;
            EXPECT_NEAR(sensor.size.x, c.size.x, 1e-3f);
            EXPECT_NEAR(sensor.size.y, c.size.y, 1e-3f);
            EXPECT_EQ(sensor.filter.categoryBits, b2DefaultFilter().categoryBits);
            EXPECT_EQ(sensor.filter.maskBits, b2DefaultFilter().maskBits);
            EXPECT_TRUE(sensor.events);
        }
        Physics::DestroyBody(body);
    }
    b2DestroyWorld(world);
}

TEST(CornerSensors, OnlyACornerOnOneOfItsOwnTagsCounts)
{
    struct Case
    {
        const char* what;
        bool withOther;
        std::string ownTag;
        std::string otherTag;
        bool counts;
    };
    const Case cases[] = {
        {"head right on a left corner", true, "upcorner_sensor_right", "corner_left", true},
        {"head left on a right corner", true, "upcorner_sensor_left", "corner_right", true},
        {"the waist's box", true, "downcorner_sensor_right", "corner_left", false},
        {"the player's big sensor", true, "PlayerSensor", "corner_left", false},
        {"a platform, not a corner", true, "upcorner_sensor_right", "Platform", false},
        {"a tag that only starts alike", true, "upcorner_sensor_right", "corner_left2", false},
        {"no tags", true, "", "", false},
        {"no other actor", false, "upcorner_sensor_right", "corner_left", false},
    };
    Actor block(nullptr, Vec2(100.0f, 50.0f));  // no body: a 32 x 32 box with its corner at the position
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CornerSensors head;
        head.prefix = "up";
        const ContactInfo info{c.withOther ? &block : nullptr, {1.0f, 0.0f}, c.ownTag, c.otherTag};
        head.OnBegin(info);
        EXPECT_EQ(head.count, c.counts ? 1 : 0);
        EXPECT_EQ(head.canClimb, c.counts) << "an actor that is no floor collider can be climbed";
        if (!c.counts)
        {
            EXPECT_EQ(head.side, "");
            EXPECT_EQ(head.cornerPoint, Vec2(0.0f, 0.0f));
        }
        head.count = 1;
        head.OnEnd(info);
        EXPECT_EQ(head.count, c.counts ? 0 : 1) << "an end is filtered the same way";
    }
}

TEST(CornerSensors, SecondEndForOneBeginLeavesZeroAndTheLastTouchStays)
{
    Actor block(nullptr, Vec2(100.0f, 50.0f));
    CornerSensors head;
    head.prefix = "up";
    const ContactInfo touch{&block, {-1.0f, 0.0f}, "upcorner_sensor_left", "corner_right"};
    head.OnBegin(touch);
    ASSERT_EQ(head.count, 1);
    head.OnEnd(touch);
    head.OnEnd(touch);
    EXPECT_EQ(head.count, 0);
    head.OnBegin(touch);
    EXPECT_EQ(head.count, 1) << "the next touch counts from 0, not -1";
    head.OnEnd(touch);
    EXPECT_EQ(head.side, "Left");
    EXPECT_EQ(head.cornerPoint, Vec2(116.0f, 34.0f)) << "position + (width / 2, -height / 2)";
    EXPECT_TRUE(head.canClimb);
}

// A player-like body walked onto the top corners of a 200 x 40 floor collider at (500, 300), whose
// top corners lie at (400, 280) and (600, 280); the scene steps the world and dispatches the reports.
class CornerSensorsWorld : public ::testing::Test
{
protected:
    static constexpr Vec2 Away{1500.0f, 1500.0f};

    void SetUp() override
    {
        scene.OnEnter();
        block = new ActorLevelFloorCollider(&data, {500.0f, 300.0f});
        scene.AddActor(block);
        block->size = {200.0f, 40.0f};
        block->cornerLeftEnabled = true;
        block->cornerRightEnabled = true;
        block->CreateBody();
        climber = new Climber(&data, Away);
        scene.AddActor(climber);
    }
    void TearDown() override { scene.OnExit(); }

    /// Puts the body's origin (the point between the feet) at `at` and steps a few times.
    void StandAt(Vec2 at, int steps = 3)
    {
        Physics::SetPosition(climber->body, at);
        for (int i = 0; i < steps; ++i)
        {
            scene.StepPhysics();
        }
    }

    GameData data;
    Scene scene{&data};
    ActorLevelFloorCollider* block = nullptr;  // owned by the scene
    Climber* climber = nullptr;                // owned by the scene
};

TEST_F(CornerSensorsWorld, EachOverlapWithACornerBeginsAndEndsOnce)
{
    struct Case
    {
        const char* what;
        Vec2 stand;  ///< body origin, pixels
        bool head;   ///< the head pair touches, else the waist pair
        std::string ownTag;
        std::string side;
        Vec2 cornerPoint;
    };
    // The boxes reach 20 .. 40 px to either side, 180 .. 170 px (head) or 90 .. 80 px (waist) above
    // the feet; the corner sensors are 8 x 8 just inside the top corners.
    const Case cases[] = {
        {"head by the right corner",
         {625.0f, 455.0f},
         true,
         "upcorner_sensor_left",
         "Left",
         {600.0f, 280.0f}},
        {"head by the left corner",
         {375.0f, 455.0f},
         true,
         "upcorner_sensor_right",
         "Right",
         {400.0f, 280.0f}},
        {"waist by the right corner",
         {625.0f, 365.0f},
         false,
         "downcorner_sensor_left",
         "Left",
         {600.0f, 280.0f}},
        {"waist by the left corner",
         {375.0f, 365.0f},
         false,
         "downcorner_sensor_right",
         "Right",
         {400.0f, 280.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        climber->begins.clear();
        climber->ends.clear();
        CornerSensors& touching = c.head ? climber->upper : climber->lower;
        const CornerSensors& other = c.head ? climber->lower : climber->upper;

        StandAt(c.stand, 5);
        EXPECT_EQ(climber->CornerReports(climber->begins, c.ownTag), 1) << "one begin while it stays";
        EXPECT_EQ(touching.count, 1);
        EXPECT_EQ(touching.side, c.side);
        EXPECT_EQ(touching.cornerPoint, c.cornerPoint);
        EXPECT_TRUE(touching.canClimb);
        EXPECT_EQ(other.count, 0);

        StandAt(Away);
        EXPECT_EQ(climber->CornerReports(climber->ends, c.ownTag), 1);
        EXPECT_EQ(touching.count, 0);
        EXPECT_EQ(touching.side, c.side) << "the last touch stays";
        EXPECT_EQ(climber->begins.size(), climber->ends.size()) << "every report that began ended";
    }
    // The head's boxes brushed the platform's solid box as well; those reports counted for nothing.
    EXPECT_TRUE(std::any_of(climber->begins.begin(), climber->begins.end(),
                            [](const ContactInfo& c) { return c.otherTag == "Platform"; }));
}

TEST_F(CornerSensorsWorld, ColliderThatForbidsClimbingSaysSoAtTheTouch)
{
    block->canClimbCorner = false;
    StandAt({625.0f, 455.0f});
    EXPECT_EQ(climber->upper.count, 1);
    EXPECT_FALSE(climber->upper.canClimb);
    StandAt(Away);

    // A corner shape on something that is no floor collider can always be climbed.
    auto* crate = new Crate(&data, {1000.0f, 300.0f});
    scene.AddActor(crate);
    StandAt({1050.0f, 470.0f});  // the head's left box over the crate's right half
    EXPECT_EQ(climber->upper.count, 1);
    EXPECT_TRUE(climber->upper.canClimb);
    EXPECT_EQ(climber->upper.side, "Right") << "a corner_left shape lies on the player's right";
    EXPECT_EQ(climber->upper.cornerPoint, Vec2(980.0f, 280.0f)) << "the crate's top left, from its bounds";
}

TEST_F(CornerSensorsWorld, SensorPairIsReportedOnlyWhenBothAreInTheDefaultCategory)
{
    struct Case
    {
        const char* what;
        bool moveCorner;  ///< the collider's corner leaves category 1, else the player's box does
        uint64_t category;
        bool reported;
    };
    const Case cases[] = {
        {"both in category 1", false, 0x1, true},
        {"the player's box in category 4", false, 0x4, false},
        {"the collider's corner in category 4", true, 0x4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        climber->begins.clear();
        climber->ends.clear();
        const b2ShapeId corner = ShapeTagged(block->body, "corner_right");
        const b2ShapeId own = ShapeTagged(climber->body, "upcorner_sensor_left");
        ASSERT_TRUE(b2Shape_IsValid(corner) && b2Shape_IsValid(own));
        Physics::SetCategoryBits(c.moveCorner ? corner : own, c.category);

        StandAt({625.0f, 455.0f});
        EXPECT_EQ(climber->CornerReports(climber->begins, "upcorner_sensor_left"), c.reported ? 1 : 0);
        EXPECT_EQ(climber->upper.count, c.reported ? 1 : 0);
        StandAt(Away);
        EXPECT_EQ(climber->CornerReports(climber->ends, "upcorner_sensor_left"), c.reported ? 1 : 0);
        EXPECT_EQ(climber->upper.count, 0);

        Physics::SetCategoryBits(corner, 0x1);
        Physics::SetCategoryBits(own, 0x1);
    }
}
