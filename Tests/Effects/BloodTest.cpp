#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <gtest/gtest.h>

// One drop on its own: what kills it and where its stain goes. A GameData without a world or asset
// cache gives a drop without body or picture.

TEST(BloodTest, LifetimeRunsOutAfterEnoughUpdates)
{
    GameData data;
    Blood drop(&data, {100.0f, 50.0f}, {1.0f, 0.0f});
    EXPECT_GE(drop.lifetime, 0.01f);
    EXPECT_LE(drop.lifetime, 0.25f);
    EXPECT_FALSE(drop.dead);

    // Without a body it stays where it was made.
    drop.Update(drop.lifetime * 0.5f);
    EXPECT_FALSE(drop.dead);
    EXPECT_EQ(drop.position, (Vec2{100.0f, 50.0f}));
    drop.Update(drop.lifetime);
    EXPECT_TRUE(drop.dead);
    EXPECT_EQ(drop.StainPoint(), drop.position);
}

TEST(BloodTest, AContactKillsTheDropAndPutsItsStainOnTheTouchedFace)
{
    struct Case
    {
        Vec2 physicsNormal;  // y up, from the drop toward what it touched
        Vec2 stain;          // pixels, y down
    };
    // The box is 10 px wide with its centre 1 px right of and below the body origin at (100, 50).
    const Case cases[] = {
        {{0.0f, -1.0f}, {101.0f, 56.0f}},  // landed on a floor
        {{1.0f, 0.0f}, {106.0f, 51.0f}},   // hit a wall on its right
        {{0.0f, 1.0f}, {101.0f, 46.0f}},   // hit a ceiling
    };
    GameData data;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.physicsNormal.ToString());
        Blood drop(&data, {100.0f, 50.0f}, {0.0f, 1.0f});
        drop.OnContactBegin({nullptr, c.physicsNormal, "blood", ""});
        // A second contact in the same step does not move the stain.
        drop.OnContactBegin({nullptr, {-c.physicsNormal.x, -c.physicsNormal.y}, "blood", ""});
        EXPECT_TRUE(drop.dead);
        EXPECT_NEAR(drop.StainPoint().x, c.stain.x, 1e-4f);
        EXPECT_NEAR(drop.StainPoint().y, c.stain.y, 1e-4f);
    }
}

TEST(BloodTest, InAWorldTheDropIsASmallBoxThatMeetsOnlyLevelGeometry)
{
    GameData data;
    const b2WorldId world = b2CreateWorld(&data.worldDef);
    data.worldId = world;
    {
        Blood drop(&data, {64.0f, 128.0f}, {1.0f, 0.0f});
        ASSERT_TRUE(b2Body_IsValid(drop.body));
        EXPECT_EQ(b2Body_GetType(drop.body), b3_dynamicBody);
        b2ShapeId shape;
        ASSERT_EQ(b2Body_GetShapes(drop.body, &shape, 1), 1);
        EXPECT_FALSE(b2Shape_IsSensor(shape));
        EXPECT_EQ(b2Shape_GetFilter(shape).categoryBits, Blood::Category);
        EXPECT_EQ(b2Shape_GetFilter(shape).maskBits, Blood::Mask);
        const Vec2 velocity = Physics::ToPixels(b2Body_GetLinearVelocity(drop.body));
        EXPECT_NEAR(velocity.x, drop.velocity.x, 1e-2f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-2f);
    }
    b2DestroyWorld(world);
}
