/*
 * Checks that replacing a live shape's polygon keeps the shape itself and that sensors notice the
 * new place at the following step. The fixture builds a fresh Box2D world for each test, and
 * SensorMetBox reads the events of the latest step, so a world step has to come between a polygon
 * change and the question whether it was met. The second test feeds in input that must change
 * nothing: a circle, a flat polygon, null and a destroyed shape.
 */
#include "Miscellaneous/Physics/Physics.h"

#include <gtest/gtest.h>

namespace
{
// A world of its own with a dynamic body carrying a box off to its +x side (as a heavy robot's damage
// box is), and a static sensor on the -x side that the box does not reach yet.
class ShapeSetPolygonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b2WorldDef def = b2DefaultWorldDef();
        // Without gravity the dynamic body stays at the origin, so the x ranges below hold across
        // steps.
        def.gravity = {0.0f, 0.0f};
        world = b2CreateWorld(&def);
        b3BodyDef bodyDef = b2DefaultBodyDef();
        bodyDef.type = b3_dynamicBody;
        body = b2CreateBody(world, &bodyDef);
        b2ShapeDef shapeDef = b2DefaultShapeDef();
        shapeDef.userData = &marker;
        shapeDef.enableSensorEvents = true;
        // The filters must accept each other: the box's mask 0x20 is the sensor's category.
        // Otherwise no overlap would ever be reported.
        shapeDef.filter.categoryBits = 0x8;
        shapeDef.filter.maskBits = 0x20;
        // Half extents 0.5 by 1 around x = 2 cover x 1.5 to 2.5; the sensor covers -2.5 to -1.5.
        box = b2MakeOffsetBox(0.5f, 1.0f, {2.0f, 0.0f}, b2MakeRot(0.0f));
        shape = b2CreatePolygonShape(body, &shapeDef, &box);

        b3BodyDef sensorBodyDef = b2DefaultBodyDef();
        const b2BodyId sensorBody = b2CreateBody(world, &sensorBodyDef);
        b2ShapeDef sensorDef = b2DefaultShapeDef();
        sensorDef.isSensor = true;
        sensorDef.enableSensorEvents = true;
        sensorDef.filter.categoryBits = 0x20;
        const b2Polygon area = b2MakeOffsetBox(0.5f, 0.5f, {-2.0f, 0.0f}, b2MakeRot(0.0f));
        sensor = b2CreatePolygonShape(sensorBody, &sensorDef, &area);
    }
    // Destroying the world also frees its bodies and shapes, so none is destroyed singly.
    void TearDown() override { b2DestroyWorld(world); }

    /// Whether the last step reported the sensor meeting the box.
    bool SensorMetBox()
    {
        const b2SensorEvents events = b2World_GetSensorEvents(world);
        for (int i = 0; i < events.beginCount; ++i)
        {
            if (events.beginEvents[i].sensorShapeId == sensor &&
                events.beginEvents[i].visitorShapeId == shape)
            {
                return true;
            }
        }
        return false;
    }

    int marker = 0;
    b2WorldId world;
    b2BodyId body;
    b2Polygon box;
    b2ShapeId shape;
    b2ShapeId sensor;
};

TEST_F(ShapeSetPolygonTest, MovedBoxKeepsItsIdentityAndIsMetAtTheNextStep)
{
    // This step sets the baseline: with no overlap yet, a later begin event can only come from the
    // move.
    b2World_Step(world, 1.0f / 60.0f, 3);
    ASSERT_FALSE(SensorMetBox());

    b2Polygon mirrored = box;
    // A pure shift leaves the edge normals valid, so only vertices and centroid change. Minus 4
    // takes 1.5..2.5 to -2.5..-1.5, right onto the sensor.
    for (int i = 0; i < mirrored.count; ++i)
    {
        mirrored.vertices[i].x -= 4.0f;
    }
    mirrored.centroid.x -= 4.0f;
    const float massBefore = b2Body_GetMass(body);
    b2Shape_SetPolygon(shape, &mirrored);

    ASSERT_TRUE(b2Shape_IsValid(shape));
    const b2Polygon now = b2Shape_GetPolygon(shape);
    EXPECT_NEAR(now.centroid.x, -2.0f, 1e-5f);
    EXPECT_EQ(b2Shape_GetUserData(shape), &marker);
    EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, 0x8u);
    EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, 0x20u);
    EXPECT_FALSE(b2Shape_IsSensor(shape));
    EXPECT_TRUE(b2Shape_AreSensorEventsEnabled(shape));
    // Mass depends on area and density, and a shift changes neither.
    EXPECT_FLOAT_EQ(b2Body_GetMass(body), massBefore);
    EXPECT_NEAR(b2Body_ComputeAABB(body).lowerBound.x, -2.5f, 1e-4f);

    b2World_Step(world, 1.0f / 60.0f, 3);
    EXPECT_TRUE(SensorMetBox());

    // And back: the sensor is left again.
    b2Shape_SetPolygon(shape, &box);
    b2World_Step(world, 1.0f / 60.0f, 3);
    EXPECT_EQ(b2World_GetSensorEvents(world).endCount, 1);
}

TEST_F(ShapeSetPolygonTest, CirclesDegeneratePolygonsAndStaleIdsAreLeftAlone)
{
    const b2Circle circle{{0.0f, 0.0f}, 0.5f};
    const b2ShapeId round = b2CreateCircleShape(body, nullptr, &circle);
    b2Shape_SetPolygon(round, &box);
    EXPECT_EQ(b2Shape_GetType(round), b2_circleShape);

    b2Polygon flat = box;
    for (int i = 0; i < flat.count; ++i)
    {
        flat.vertices[i].y = 0.0f;
    }
    b2Shape_SetPolygon(shape, &flat);
    EXPECT_NEAR(b2Shape_GetPolygon(shape).centroid.x, 2.0f, 1e-5f);
    b2Shape_SetPolygon(shape, nullptr);

    // From here the id is stale, and using it must neither crash nor revive the shape.
    b2DestroyShape(shape, true);
    b2Shape_SetPolygon(shape, &box);
    EXPECT_FALSE(b2Shape_IsValid(shape));
}
}
