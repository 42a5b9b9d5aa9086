/*
 * Exercises actors that belong to no scene. Without a body, an actor's box and transform come from
 * its position and fixed defaults; with one, they follow the body at 64 pixels per metre, with y
 * negated. Deleting the actor destroys its body too.
 */
#include "Miscellaneous/Actor.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <gtest/gtest.h>

#include <string>

TEST(Actor, OutsideAnySceneKeepsItsNameAndReportsADefaultBox)
{
    Actor loose(nullptr, Vec2(12.0f, 34.0f));
    EXPECT_EQ(loose.name, ".");
    Actor named(nullptr, std::string("Kept"));
    EXPECT_EQ(named.name, "Kept");

    EXPECT_EQ(loose.GetBounds(), sf::FloatRect(12.0f, 34.0f, 32.0f, 32.0f));
    const ActorTransform transform = loose.GetTransform();
    EXPECT_EQ(transform.position, Vec2(12.0f, 34.0f));
    EXPECT_EQ(transform.rotation, 0.0f);
    EXPECT_EQ(transform.scale, Vec2(1.0f, 1.0f));
    EXPECT_FALSE(loose.CanRotate());
    EXPECT_FALSE(loose.CanResize());
    EXPECT_EQ(loose.GetTypeName(), "Actor");
    EXPECT_EQ(loose.layer, 0);
    EXPECT_TRUE(loose.parallaxX && loose.parallaxY);

    GameData noManager;
    Actor orphan(&noManager);
    EXPECT_EQ(orphan.name, ".") << "no scene manager, no scene";
}

namespace
{
// A world of its own for each test; bodies are made through the physics interface directly.
class ActorBodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b2WorldDef def = b2DefaultWorldDef();
        world = b2CreateWorld(&def);
    }
    // Runs after the test's local actors are gone, so their destructors still find a live world
    // when they destroy their bodies.
    void TearDown() override { b2DestroyWorld(world); }

    // Takes Box2D's units, metres and counter-clockwise radians, and attaches no shape; a test
    // that needs a box adds its own.
    b2BodyId MakeBody(Vec2 metres, float radians)
    {
        b3BodyDef def = b2DefaultBodyDef();
        def.position = metres;
        def.rotation = b2MakeRot(radians);
        return b2CreateBody(world, &def);
    }

    b2WorldId world;
};
}

TEST_F(ActorBodyTest, BoundsComeFromTheBodysBoxInPixels)
{
    Actor actor(nullptr, Vec2(5.0f, 6.0f));
    actor.body = MakeBody({2.0f, -1.0f}, 0.0f);
    // b2MakeBox takes half extents, so this square is 2 m or 128 pixels a side. With y flipped,
    // its upper edge at 0 m becomes the top of the pixel box.
    const b2Polygon box = b2MakeBox(1.0f, 1.0f);
    const b2ShapeDef shape = b2DefaultShapeDef();
    b2CreatePolygonShape(actor.body, &shape, &box);

    // Lower (1, -2), upper (3, 0) metres.
    EXPECT_EQ(actor.GetBounds(), sf::FloatRect(64.0f, 0.0f, 128.0f, 128.0f));
    EXPECT_TRUE(actor.CanRotate());
    EXPECT_TRUE(actor.CanResize());
}

TEST_F(ActorBodyTest, TransformAndPositionFollowTheBodyWithYAndAngleFlipped)
{
    Actor actor(nullptr);
    actor.body = MakeBody({2.0f, -1.0f}, 3.14159265f / 2.0f);  // +90 degrees, counter-clockwise
    const ActorTransform transform = actor.GetTransform();
    EXPECT_NEAR(transform.position.x, 128.0f, 1e-3f);
    EXPECT_NEAR(transform.position.y, 64.0f, 1e-3f);
    EXPECT_NEAR(transform.rotation, -90.0f, 1e-3f);

    actor.Update(1.0f / 60.0f);
    EXPECT_NEAR(actor.position.x, 128.0f, 1e-3f);
    EXPECT_NEAR(actor.position.y, 64.0f, 1e-3f);

    // A body without shapes has an empty box at the origin here, which reads as "no box".
    Actor atOrigin(nullptr, Vec2(7.0f, 8.0f));
    // No Update runs here, so the fallback box starts at the constructor's position and not at the
    // body's.
    atOrigin.body = MakeBody({0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(atOrigin.GetBounds(), sf::FloatRect(7.0f, 8.0f, 32.0f, 32.0f));
}

TEST_F(ActorBodyTest, DeletingTheActorDestroysItsBody)
{
    auto* actor = new Actor(nullptr);
    actor->body = MakeBody({0.0f, 0.0f}, 0.0f);
    // Copied first because the actor's field can't be read after the delete; the id is only a
    // handle, so it can still be checked once the body is gone.
    const b2BodyId body = actor->body;
    ASSERT_TRUE(b2Body_IsValid(body));
    delete actor;
    EXPECT_FALSE(b2Body_IsValid(body)) << "its id reads invalid afterwards";
}
