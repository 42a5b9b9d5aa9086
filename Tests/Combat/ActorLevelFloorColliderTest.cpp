/*
 * Builds floor colliders in a bare Box2D world and reads back the shapes they made: a platform box
 * and, when enabled, small sensors at the top corners. The tests set fields or call setters,
 * rebuild through CreateBody, ApplyProperties or a property's change event, and compare the
 * snapshot that ShapesOf takes of the new body. Rebuilding replaces the body, so a body id taken
 * earlier is no longer usable, while a snapshot still is.
 */
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/LevelEditor/Actors/LevelBoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// What a floor collider builds in a world of its own (its GameData has no scene manager, so the
// collider joins no scene).

namespace
{
struct BuiltShape
{
    std::string tag;
    bool sensor = false;
    Vec2 centre;  ///< world pixels, y down, rounded to a tenth
    Vec2 size;    ///< pixels, of the shape's box in the body's frame
};

// Takes out the small errors of the conversion between world units and pixels, so the tests can
// compare centres and sizes with ==; 283.96 becomes 284.0.
float Tenth(float v) { return std::round(v * 10.0f) / 10.0f; }

/// Every shape of the body, sorted by tag.
std::vector<BuiltShape> ShapesOf(b2BodyId body)
{
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    std::vector<BuiltShape> built;
    for (b2ShapeId shape : shapes)
    {
        const b2Polygon polygon = b2Shape_GetPolygon(shape);
        Vec2 low = polygon.vertices[0];
        Vec2 high = polygon.vertices[0];
        for (int i = 1; i < polygon.count; ++i)
        {
            low = {std::min(low.x, polygon.vertices[i].x), std::min(low.y, polygon.vertices[i].y)};
            high = {std::max(high.x, polygon.vertices[i].x), std::max(high.y, polygon.vertices[i].y)};
        }
        // The centre goes through the body's transform and so follows its rotation; the size below
        // is taken from the local vertices and stays the same at any angle.
        const Vec2 world = Physics::ToPixels(b2Body_GetWorldPoint(body, polygon.centroid));
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        built.push_back(
            {userData ? userData->tag : "",
             b2Shape_IsSensor(shape),
             {Tenth(world.x), Tenth(world.y)},
             {Tenth(Physics::ToPixels(high.x - low.x)), Tenth(Physics::ToPixels(high.y - low.y))}});
    }
    // Upper case sorts before lower case, so "Platform" comes first, then corner_left and
    // corner_right; the tests index the result in that order.
    std::sort(built.begin(), built.end(),
              [](const BuiltShape& a, const BuiltShape& b) { return a.tag < b.tag; });
    return built;
}
}

class ActorLevelFloorColliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b2WorldDef def = b2DefaultWorldDef();
        data.worldId = b2CreateWorld(&def);
    }
    void TearDown() override
    {
        // The colliders go before the world does, so that their destructors run while its id is
        // still valid.
        colliders.clear();
        b2DestroyWorld(data.worldId);
    }

    template <typename T = ActorLevelFloorCollider>
    T* Make(Vec2 at)
    {
        auto collider = std::make_unique<T>(&data, at);
        // Taken before the move empties the unique_ptr; the test borrows it, and the fixture owns
        // the collider until TearDown.
        T* raw = collider.get();
        colliders.push_back(std::move(collider));
        return raw;
    }

    GameData data;
    std::vector<std::unique_ptr<ActorLevelFloorCollider>> colliders;
};

TEST_F(ActorLevelFloorColliderTest, CornerSensorsOnlyAtMultiplesOfNinetyDegrees)
{
    struct Case
    {
        float rotation;
        std::vector<std::string> tags;  ///< sorted
    };
    // 90.5 still counts as a quarter turn, 359 does not, and NaN gets the platform without corners
    // although both are enabled.
    const Case cases[] = {
        {0.0f, {"Platform", "corner_left", "corner_right"}},
        {45.0f, {"Platform"}},
        {90.5f, {"Platform", "corner_left", "corner_right"}},
        {-90.0f, {"Platform", "corner_left", "corner_right"}},
        {180.0f, {"Platform", "corner_left", "corner_right"}},
        {359.0f, {"Platform"}},
        {std::numeric_limits<float>::quiet_NaN(), {"Platform"}},
    };
    // One block is rebuilt for each case, so sensors left over from the case before would show up
    // as extra tags.
    ActorLevelFloorCollider* block = Make({500.0f, 300.0f});
    block->cornerLeftEnabled = true;
    block->cornerRightEnabled = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        block->SetRotation(c.rotation);
        block->ApplyProperties();
        std::vector<std::string> tags;
        for (const BuiltShape& shape : ShapesOf(block->body))
        {
            tags.push_back(shape.tag);
        }
        EXPECT_EQ(tags, c.tags);
    }
}

TEST_F(ActorLevelFloorColliderTest, CornersSitInsideTheTopCornersAndTurnWithTheBlock)
{
    struct Case
    {
        float rotation;
        Vec2 left;  ///< world pixels of the corner_left sensor's centre
        Vec2 right;
    };
    // A 200 x 40 block at (500, 300): its top corners lie at y 280, x 400 and 600.
    const Case cases[] = {
        {0.0f, {404.0f, 284.0f}, {596.0f, 284.0f}},
        {180.0f, {596.0f, 316.0f}, {404.0f, 316.0f}},  // upside down: the bottom corners, swapped
        {90.0f, {516.0f, 204.0f}, {516.0f, 396.0f}},   // clockwise: the top edge faces right
        {-90.0f, {484.0f, 396.0f}, {484.0f, 204.0f}},
    };
    // The sensors are 8 px squares flush with the corner, so their centres lie 4 px in: (404,
    // 284). From the block's centre that is (-96, -16); a clockwise quarter turn with y down maps
    // (x, y) to (-y, x), giving (16, -96) and so (516, 204).
    ActorLevelFloorCollider* block = Make({500.0f, 300.0f});
    block->size = {200.0f, 40.0f};
    block->cornerLeftEnabled = true;
    block->cornerRightEnabled = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        block->rotation = c.rotation;
        block->CreateBody();
        const std::vector<BuiltShape> shapes = ShapesOf(block->body);
        // Stops the test on a wrong count, since the lines below index three shapes.
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[0].tag, "Platform");
        EXPECT_FALSE(shapes[0].sensor);
        EXPECT_EQ(shapes[0].centre, Vec2(500.0f, 300.0f));
        EXPECT_EQ(shapes[1].centre, c.left);
        EXPECT_EQ(shapes[2].centre, c.right);
        EXPECT_TRUE(shapes[1].sensor && shapes[2].sensor);
        EXPECT_EQ(shapes[1].size, Vec2(8.0f, 8.0f));
        EXPECT_EQ(b2Body_GetType(block->body), b3_staticBody);
    }
}

TEST_F(ActorLevelFloorColliderTest, EveryPropertyRebuildsTheSameBody)
{
    ActorLevelFloorCollider* block = Make({100.0f, 50.0f});
    block->cornerRightEnabled = true;
    block->CreateBody();
    const std::vector<BuiltShape> before = ShapesOf(block->body);
    ASSERT_EQ(block->properties.count, 7u);
    const char* names[] = {
        "Position",        "Size", "Rotation", "Traversable", "Corner Left Enabled", "Corner Right Enabled",
        "Can Climb Corner"};
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(names[i]);
        Property& property = block->properties.Get(i);
        EXPECT_EQ(property.name, names[i]);
        // Box2D ids carry a generation, so the old id stays invalid even if the new body takes
        // over its slot.
        const b2BodyId old = block->body;
        // The event is raised without changing a value, so the rebuilt shapes must match the first
        // ones.
        property.onChanged.Invoke();
        EXPECT_FALSE(b2Body_IsValid(old)) << "rebuilt";
        const std::vector<BuiltShape> after = ShapesOf(block->body);
        ASSERT_EQ(after.size(), before.size());
        for (size_t s = 0; s < after.size(); ++s)
        {
            EXPECT_EQ(after[s].tag, before[s].tag);
            EXPECT_EQ(after[s].centre, before[s].centre);
            EXPECT_EQ(after[s].size, before[s].size);
        }
    }
    EXPECT_EQ(block->properties.Get(1).min, 1.0f);
    EXPECT_EQ(block->properties.Get(1).max, 99999.0f);
    EXPECT_EQ(block->properties.Get(2).max, 360.0f);
}

TEST_F(ActorLevelFloorColliderTest, SizeThatIsNoPositiveNumberBuildsTheSmallestBox)
{
    const Vec2 sizes[] = {{0.0f, 32.0f},
                          {-50.0f, -10.0f},
                          {std::nanf(""), 32.0f},
                          {std::numeric_limits<float>::infinity(), 32.0f}};
    ActorLevelFloorCollider* block = Make({0.0f, 0.0f});
    block->cornerLeftEnabled = true;
    for (const Vec2 size : sizes)
    {
        SCOPED_TRACE(size.ToString());
        block->SetSize(size);
        // NaN is not equal to itself, so a NaN input passes through the second condition. The
        // setter keeps the size as given; the limit applies when the body is built.
        EXPECT_EQ(block->GetSize().x == size.x || std::isnan(size.x), true) << "stored unchanged";
        block->ApplyProperties();
        const std::vector<BuiltShape> shapes = ShapesOf(block->body);
        // The corner sensor is still made on the smallest box, hence two shapes.
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_LE(shapes[0].size.x, 1.0f) << "the glue's smallest side";
    }
}

TEST_F(ActorLevelFloorColliderTest, BoxColliderBuildsTheSameBodyUnderItsOwnName)
{
    ActorLevelFloorCollider* floor = Make({320.0f, 700.0f});
    LevelBoxCollider* ground = Make<LevelBoxCollider>({320.0f, 700.0f});
    // The list needs one element type, so the derived pointer is cast to the base; both blocks get
    // the same settings, including a quarter turn that allows the corner sensor.
    for (ActorLevelFloorCollider* block : {floor, static_cast<ActorLevelFloorCollider*>(ground)})
    {
        block->size = {300.0f, 60.0f};
        block->rotation = 90.0f;
        block->cornerLeftEnabled = true;
        block->traversable = true;
        block->ApplyProperties();
    }
    const std::vector<BuiltShape> a = ShapesOf(floor->body);
    const std::vector<BuiltShape> b = ShapesOf(ground->body);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].tag, b[i].tag);
        EXPECT_EQ(a[i].sensor, b[i].sensor);
        EXPECT_EQ(a[i].centre, b[i].centre);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    EXPECT_EQ(floor->GetTypeName(), "LevelFloorCollider");
    EXPECT_EQ(ground->GetTypeName(), "LevelBoxCollider");
    EXPECT_EQ(ground->properties.count, floor->properties.count);
}
