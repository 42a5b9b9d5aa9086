/*
 * Builds ropes in a bare Box2D world and checks their bodies, joints, stored values and drawn
 * pixels. A change reaches a rope in one of two ways: Edit writes a property and runs its
 * listeners, while a field written directly waits for the next Edit, ApplyProperties or Update.
 * The tests set buildParams, which holds what the last build used, against the public fields,
 * which may read differently afterwards. A rebuild replaces the chain, so segment ids taken before
 * an edit go stale. Constructing a rope also steps the whole world, which moves whatever else is
 * in it.
 */
#include "States/LevelEditor/Actors/Interactable/Rope.h"

#include "Support/DisplayTest.h"

#include "Miscellaneous/Assets/RopeAssetPaths.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/SnapshotActors.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Ropes in a world of their own (their GameData has no scene manager, so they join no scene).

namespace
{
// Box2D works in metres with y up, the rope in pixels with y down; the conversion flips the axis,
// so a larger y here is lower on screen.
Vec2 Centre(b2BodyId body) { return Physics::ToPixels(b2Body_GetPosition(body)); }

// The default suits links just placed by a build; a chain that the solver has moved needs a wider
// tolerance, such as half a pixel.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// Sets a property by name and tells its listeners, as the inspector does.
template <typename T>
void Edit(Rope& rope, const std::string& name, T value)
{
    for (size_t i = 0; i < rope.properties.count; ++i)
    {
        Property& property = rope.properties.Get(i);
        // The value is written through an untyped pointer, so T must be exactly the field's type:
        // callers cast a RopeType to int and spell out Vec2.
        if (property.name == name)
        {
            *static_cast<T*>(property.value) = value;
            // A listener can rebuild the rope, so the loop runs over a copy that stays valid even
            // if the property's own list changes.
            const auto listeners = property.onChanged.listeners;
            for (const auto& listener : listeners)
            {
                listener.fn();
            }
            return;
        }
    }
    // Reached when no name matched. It fails the test without stopping it, so a misspelt or
    // renamed property cannot pass as an edit that had no effect.
    ADD_FAILURE() << "no property " << name;
}

// A body without a shape gives a count of 0, which fails the check and hands back the null id.
b2ShapeId OnlyShape(b2BodyId body)
{
    b2ShapeId shape = b2_nullShapeId;
    EXPECT_EQ(b2Body_GetShapes(body, &shape, 1), 1);
    return shape;
}
}

// Owns one world and the ropes in it. GoogleTest makes a new fixture for each test, so bodies left
// by one test cannot disturb the next.
class RopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        b2WorldDef def = b2DefaultWorldDef();
        def.gravity = {0.0f, -9.81f};
        data.worldId = b2CreateWorld(&def);
    }
    void TearDown() override
    {
        // The ropes go before the world, because their destructors still destroy bodies and joints
        // in it.
        ropes.clear();
        // TearDown also runs after a skipped SetUp, when no world was made and there is nothing to
        // destroy.
        if (b2World_IsValid(data.worldId))
        {
            b2DestroyWorld(data.worldId);
        }
    }

    // The rope stays owned by the fixture. The reference survives later calls, since a growing
    // vector moves the pointers and not the ropes. The constructor builds the first chain and lets
    // the world settle for 1.5 s.
    Rope& Make(Vec2 at = {400.0f, 100.0f})
    {
        ropes.push_back(std::make_unique<Rope>(&data, at));
        return *ropes.back();
    }

    /// A rope of the given type, already switched to it (and rebuilt with its preset).
    Rope& MakeOfType(RopeType type, Vec2 at = {400.0f, 100.0f})
    {
        Rope& rope = Make(at);
        // This second build does not step the world, so the links are still exactly where the
        // build placed them when the caller gets the rope.
        Edit(rope, "Type", static_cast<int>(type));
        return rope;
    }

    GameData data;
    // Declared after data so that it is destroyed first; the ropes were given a pointer to data.
    std::vector<std::unique_ptr<Rope>> ropes;
};

TEST_F(RopeTest, IsRegisteredAsAnInteractableThatDoesNothing)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    ASSERT_EQ(registry.factories.count("Rope"), 1u);
    EXPECT_EQ(registry.displayNames.at("Rope"), "Rope");
    EXPECT_EQ(registry.categories.at("Rope"), "Level/Interactables");
    // The factory returns a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Actor> actor(registry.factories.at("Rope")(&data, {10.0f, 20.0f}));
    auto* rope = dynamic_cast<Rope*>(actor.get());
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->GetTypeName(), "Rope");
    EXPECT_FALSE(rope->CanRotate());
    EXPECT_FALSE(rope->CanResize());

    std::vector<std::string> names;
    for (size_t i = 0; i < rope->properties.count; ++i)
    {
        names.push_back(rope->properties.Get(i).name);
    }
    // The order is compared as well as the names, so adding or moving a property means changing
    // this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"Position", "Scale", "Link Distance", "Length", "Extra Links",
                                               "Type", "Second Anchor", "Second Anchor Pos", "Flexibility"}));

    // Copies the positions, not the ids: an unchanged id would not show that a body had moved.
    const std::vector<Vec2> before = [&] {
        std::vector<Vec2> at;
        for (b2BodyId segment : rope->segments)
        {
            at.push_back(Centre(segment));
        }
        return at;
    }();
    rope->Interact();
    // Equal counts are required before the loop below, which indexes both lists with the same i.
    ASSERT_EQ(rope->segments.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        ExpectNear(Centre(rope->segments[i]), before[i]);
    }
}

TEST_F(RopeTest, NewRopeIsAFreeChainOfTwoLinksThatReadsTheChainsDistanceAfterwards)
{
    Rope& rope = Make({400.0f, 100.0f});
    EXPECT_EQ(rope.ropeType, static_cast<int>(RopeType::Chain));
    EXPECT_EQ(rope.length, 2);
    EXPECT_EQ(rope.buildParams.linkCount, 2);
    EXPECT_FLOAT_EQ(rope.buildParams.linkDistance, 20.0f) << "the first build uses the field's start value";
    EXPECT_EQ(rope.buildParams.shapeKind, 1);
    // The build used 20 and the field reads 43 only afterwards, so the links hang 20 px apart
    // until the next rebuild.
    EXPECT_FLOAT_EQ(rope.linkDistance, 43.0f);
    EXPECT_FLOAT_EQ(rope.thickness, 6.0f);
    EXPECT_TRUE(rope.settled);
    // The anchor point is stored even while unused, 128 px below the rope: 100 + 128 = 228. No
    // body is made for it until the second anchor is switched on.
    ExpectNear(rope.secondAnchorPos, {400.0f, 228.0f});
    ASSERT_EQ(rope.segments.size(), 2u);
    // Holds the joints between neighbouring links, one fewer than the links; the joints to the two
    // anchors are kept apart as topJoint and bottomJoint.
    ASSERT_EQ(rope.joints.size(), 1u);
    EXPECT_TRUE(b2Joint_IsValid(rope.topJoint));
    EXPECT_FALSE(b2Joint_IsValid(rope.bottomJoint));
    EXPECT_FALSE(b2Body_IsValid(rope.secondAnchorBody));
    EXPECT_EQ(b2Shape_GetType(OnlyShape(rope.segments[0])), b2_polygonShape);
    // Settled, it hangs under its position, the links still 20 px apart.
    EXPECT_NEAR(Centre(rope.segments[0]).x, 400.0f, 0.5f);
    EXPECT_GT(Centre(rope.segments[1]).y, Centre(rope.segments[0]).y);
    EXPECT_NEAR((Centre(rope.segments[1]) - Centre(rope.segments[0])).Length(), 20.0f, 1.0f);
    // The record must match the fields as they read after the build, with distance 43 and not the
    // 20 built with; otherwise an untouched rope would look changed.
    EXPECT_TRUE(rope.lastBuild.Same({rope.position, rope.scale, rope.secondAnchorPos, rope.length,
                                     rope.extraLinks, rope.ropeType, rope.hasSecondAnchor, rope.linkDistance,
                                     rope.flexibility, rope.thickness}));
}

// A type's preset holds for the build after the change; the field then reads the type's own distance.
TEST_F(RopeTest, TypeChangeBuildsWithItsPresetThenReadsTheTypesDistance)
{
    struct Case
    {
        RopeType type;
        float presetDistance;
        float flexibility;
        float thickness;
        float distanceAfter;
        // Kind 0 is tested elsewhere here as a capsule and kind 1 as a polygon.
        int shapeKind;
        // Written as the formula in the thickness: Rope gives 0.04 * 6 + 0.85 = 1.09, Pipe 0.07 *
        // 10 + 1.65 = 2.35.
        float density;
        sf::Color colour;
    };
    const Case cases[] = {
        {RopeType::Rope, 20.0f, 0.42f, 6.0f, 20.0f, 0, 0.04f * 6.0f + 0.85f, {232, 206, 164, 255}},
        {RopeType::LightRope, 18.0f, 0.68f, 4.0f, 20.0f, 0, 0.03f * 4.0f + 0.55f, {245, 238, 210, 255}},
        {RopeType::Pipe, 24.0f, 0.18f, 10.0f, 20.0f, 2, 0.07f * 10.0f + 1.65f, {175, 186, 198, 255}},
        {RopeType::String, 14.0f, 0.9f, 2.5f, 8.0f, 0, 0.3f + 0.02f * 2.5f, {245, 245, 245, 220}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rope& rope = MakeOfType(c.type);
        EXPECT_FLOAT_EQ(rope.buildParams.linkDistance, c.presetDistance);
        EXPECT_FLOAT_EQ(rope.buildParams.flexibility, c.flexibility);
        EXPECT_FLOAT_EQ(rope.buildParams.thickness, c.thickness);
        EXPECT_EQ(rope.buildParams.shapeKind, c.shapeKind);
        EXPECT_NEAR(rope.buildParams.density, c.density, 1e-5f);
        EXPECT_FLOAT_EQ(rope.linkDistance, c.distanceAfter);
        EXPECT_EQ(rope.linkSprite.sprite.getColor(), c.colour);

        // The same type again: its value, not the preset's, builds the next chain.
        Edit(rope, "Length", 4);
        // For Pipe the type change built at 24 and left the field at 20, so this length edit
        // builds at 20.
        EXPECT_FLOAT_EQ(rope.buildParams.linkDistance, c.distanceAfter);
        EXPECT_EQ(rope.segments.size(), 4u);
    }
}

// Ten links of 20 px reach from 50 to 250. Their centres lie half a link in from the ends, so the
// first is at 60 and the last at 240.
TEST_F(RopeTest, FreeRopeOfTenHangsTwoHundredPixelsStraightDown)
{
    Rope& rope = MakeOfType(RopeType::Rope, {300.0f, 50.0f});
    Edit(rope, "Length", 10);
    ASSERT_EQ(rope.segments.size(), 10u);
    ASSERT_EQ(rope.joints.size(), 9u);
    // Freshly built (only the first build settles): straight down, 20 px a link.
    for (size_t i = 0; i < rope.segments.size(); ++i)
    {
        ExpectNear(Centre(rope.segments[i]), {300.0f, 50.0f + 10.0f + 20.0f * static_cast<float>(i)}, 0.01f);
        EXPECT_EQ(b2Shape_GetType(OnlyShape(rope.segments[i])), b2_capsuleShape);
    }
}

// The least distance is three links, here 3 * 20 = 60 px. The anchor is pushed along its own
// direction from the rope, so 30 px right becomes 60 px right; a zero offset has no direction and
// falls back to down.
TEST_F(RopeTest, SecondAnchorTooCloseIsPushedToThreeLinksAway)
{
    struct Case
    {
        const char* name;
        Vec2 offset;  ///< of the second anchor from the rope
        Vec2 pushedTo;
    };
    const Case cases[] = {
        {"30 px below", {0.0f, 30.0f}, {0.0f, 60.0f}},
        {"30 px to the right", {30.0f, 0.0f}, {60.0f, 0.0f}},
        {"on the rope itself", {0.0f, 0.0f}, {0.0f, 60.0f}},  // hangs straight down
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rope& rope = MakeOfType(RopeType::Rope);
        // Written without a notification, so the edit below makes one build that sees both the
        // point and the switch.
        rope.secondAnchorPos = rope.position + c.offset;
        Edit(rope, "Second Anchor", true);
        ExpectNear(rope.secondAnchorPos, rope.position + c.pushedTo);
        ExpectNear(rope.buildParams.anchorB, rope.position + c.pushedTo);
        // With two anchors the count comes from the span and not from the stored length: 60 / 20 =
        // 3.
        EXPECT_EQ(rope.length, 3);
        EXPECT_EQ(rope.segments.size(), 3u);
        // Must hold before the next line, as Box2D may not be asked for the position of an invalid
        // body.
        ASSERT_TRUE(b2Body_IsValid(rope.secondAnchorBody));
        ExpectNear(Centre(rope.secondAnchorBody), rope.position + c.pushedTo);
        EXPECT_TRUE(b2Joint_IsValid(rope.bottomJoint));
        EXPECT_TRUE(rope.HasHandle());
    }
}

TEST_F(RopeTest, ExtraLinksBetweenTwoAnchorsSagOnlyOnSprings)
{
    struct Case
    {
        RopeType type;
        // Also decides which Box2D functions may be called below: springs are distance joints, the
        // other types are joined by revolute joints, and each accessor accepts its own kind only.
        bool springs;
    };
    for (const Case c :
         {Case{RopeType::Rope, true}, Case{RopeType::Chain, false}, Case{RopeType::Pipe, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rope& rope = MakeOfType(c.type, {100.0f, 100.0f});
        // The same link distance for every type, to compare like with like.
        rope.linkDistance = 20.0f;
        rope.secondAnchorPos = {300.0f, 100.0f};
        // The fields so far are set silently; the edit of the extra links then builds once with
        // the whole setup.
        rope.hasSecondAnchor = true;
        Edit(rope, "Extra Links", 5);
        EXPECT_EQ(rope.length, 10);
        // The 200 px span takes 200 / 20 = 10 links, and the 5 extra ones make 15 with 14 joints
        // between them.
        ASSERT_EQ(rope.segments.size(), 15u);
        ASSERT_EQ(rope.joints.size(), 14u);
        // The slack is the length of the extra links: 5 * 20 = 100 px.
        EXPECT_FLOAT_EQ(rope.buildParams.slack, 100.0f);
        // All 15 links are first laid evenly on the straight line between the anchors, 200 / 15 =
        // 13.33 px each, so the first centre is at x = 106.67.
        const float link = 200.0f / 15.0f;
        ExpectNear(Centre(rope.segments[0]), {100.0f + link * 0.5f, 100.0f}, 0.01f);
        if (c.springs)
        {
            float total = 0.0f;
            for (b2JointId joint : rope.joints)
            {
                total += Physics::ToPixels(b2DistanceJoint_GetLength(joint));
            }
            // The joints share the slack on top of their even spacing: 14 * 13.33 + 100 = 286.67
            // px in total.
            EXPECT_NEAR(total, 14.0f * link + 100.0f, 0.05f);
            // The share is zero at the end of the chain and grows towards the middle, so the first
            // joint keeps the plain spacing.
            EXPECT_NEAR(Physics::ToPixels(b2DistanceJoint_GetLength(rope.joints.front())), link, 0.01f);
            EXPECT_GT(b2DistanceJoint_GetLength(rope.joints[7]), b2DistanceJoint_GetLength(rope.joints[2]))
                << "the middle sags most";
        }
        else
        {
            // Hinged links do not stretch; what is checked instead is that the hinge has a limit
            // below half a turn.
            EXPECT_LT(b2RevoluteJoint_GetUpperLimit(rope.joints.front()), Physics::Pi);
        }
    }
}

TEST_F(RopeTest, SecondAnchorFollowsAMovedRopeAndTheHandle)
{
    Rope& rope = MakeOfType(RopeType::Rope, {100.0f, 100.0f});
    rope.secondAnchorPos = {100.0f, 300.0f};
    Edit(rope, "Second Anchor", true);

    Edit(rope, "Position", Vec2{150.0f, 80.0f});
    // The anchor moves by the rope's own shift, here +50 and -20, which takes (100, 300) to (150,
    // 280).
    ExpectNear(rope.secondAnchorPos, {150.0f, 280.0f});
    ExpectNear(Centre(rope.secondAnchorBody), {150.0f, 280.0f});
    // Moved without a listener (a gizmo drag): the next update catches up.
    rope.position = {160.0f, 80.0f};
    rope.Update(1.0f / 60.0f);
    ExpectNear(rope.secondAnchorPos, {160.0f, 280.0f});
    // The first link's centre hangs half a link below the rope: 80 + 10 = 90.
    ExpectNear(Centre(rope.segments.front()), {160.0f, 90.0f}, 0.5f);

    // Kept from before the handle moves, so that its turning invalid proves the chain was rebuilt
    // and not just shifted.
    const b2BodyId oldLast = rope.segments.back();
    rope.SetHandlePoint({400.0f, 280.0f});
    EXPECT_FALSE(b2Body_IsValid(oldLast)) << "a new chain";
    ExpectNear(rope.GetHandlePoint(), {400.0f, 280.0f});
    ExpectNear(Centre(rope.secondAnchorBody), {400.0f, 280.0f});
    const sf::FloatRect handle = rope.GetHandleRect();
    EXPECT_FLOAT_EQ(handle.width, 48.0f);
    EXPECT_FLOAT_EQ(handle.left + handle.width * 0.5f, 400.0f);
    EXPECT_FLOAT_EQ(handle.top + handle.height * 0.5f, 280.0f);
}

TEST_F(RopeTest, ThicknessComesFromTheStoredSizeOrTheTypesPreset)
{
    Rope& fresh = Make();
    EXPECT_FLOAT_EQ(fresh.thickness, 6.0f);

    // What the level loader does: the size first, then the values, then ApplyProperties.
    Rope& loaded = Make();
    loaded.SetSize({0.0f, 2.0f});
    loaded.ApplyProperties();
    // A stored height of 2 gives a thickness of 16 in place of the preset's 6.
    EXPECT_FLOAT_EQ(loaded.thickness, 16.0f);
    EXPECT_FLOAT_EQ(loaded.buildParams.thickness, 16.0f);
    const sf::FloatRect bounds = loaded.GetBounds();
    EXPECT_FLOAT_EQ(bounds.width, 64.0f);

    Rope& typed = Make();
    typed.SetSize({0.0f, 2.0f});
    Edit(typed, "Type", static_cast<int>(RopeType::LightRope));
    // Changing the type outranks the stored size: the height of 2 would give 16, but LightRope's
    // preset of 4 wins.
    EXPECT_FLOAT_EQ(typed.thickness, 4.0f);
    EXPECT_FLOAT_EQ(typed.GetBounds().width, 48.0f);
}

// Saved and loaded as a level does: the same rope, its second anchor where it was (not moved again).
TEST_F(RopeTest, LevelRecordBuildsTheSameRope)
{
    Rope& saved = MakeOfType(RopeType::Rope, {500.0f, 100.0f});
    saved.scale = {1.5f, 1.5f};
    saved.secondAnchorPos = {700.0f, 100.0f};
    saved.hasSecondAnchor = true;
    Edit(saved, "Extra Links", 3);
    // The span gives 200 / 20 = 10 links, and the 3 extra ones make 13.
    ASSERT_EQ(saved.segments.size(), 13u);

    ObjectSnapshot record;
    record.objectId = "obj_7";
    record.typeId = "Rope";
    record.displayName = "Rope";
    record.transform.position = saved.position;
    // Thickness is not among the properties, so it travels in the record as the size; without this
    // line the loaded rope could not get it back.
    record.transform.size = saved.GetSize();
    for (size_t i = 0; i < saved.properties.count; ++i)
    {
        const Property& property = saved.properties.Get(i);
        record.properties.push_back({property.name, PropertyValueToText(property)});
    }
    // The caller owns the returned actor, hence the unique_ptr around it.
    std::unique_ptr<Actor> actor(CreateActorFromSnapshot(&data, record));
    auto* loaded = dynamic_cast<Rope*>(actor.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ropeType, saved.ropeType);
    EXPECT_TRUE(loaded->hasSecondAnchor);
    ExpectNear(loaded->secondAnchorPos, {700.0f, 100.0f});
    EXPECT_EQ(loaded->extraLinks, 3);
    EXPECT_EQ(loaded->length, saved.length);
    EXPECT_FLOAT_EQ(loaded->linkDistance, saved.linkDistance);
    EXPECT_FLOAT_EQ(loaded->flexibility, saved.flexibility);
    EXPECT_FLOAT_EQ(loaded->thickness, saved.thickness);
    EXPECT_EQ(loaded->scale, saved.scale);
    EXPECT_EQ(loaded->segments.size(), saved.segments.size());
    ExpectNear(Centre(loaded->secondAnchorBody), {700.0f, 100.0f});
}

// Sizes, types and links no inspector offers, as a level file can hold them: the rope still builds.
TEST_F(RopeTest, OddValuesStillBuildAndKeepWhatWasStored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        Vec2 size;
        int type;
        int expectedType;
    };
    // A type outside the list, above or below, is replaced by type 0, while an unusable size is
    // kept as stored and merely not built with as it stands.
    const Case cases[] = {
        {"zero size", {0.0f, 0.0f}, 1, 1},          {"negative size", {-5.0f, -3.0f}, 1, 1},
        {"huge size", {1e30f, 1e30f}, 3, 3},        {"NaN size", {nan, nan}, 0, 0},
        {"type past the list", {0.0f, 2.0f}, 9, 0}, {"negative type", {0.0f, 2.0f}, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rope& rope = Make();
        rope.SetSize(c.size);
        rope.ropeType = c.type;
        rope.ApplyProperties();
        EXPECT_EQ(rope.ropeType, c.expectedType);
        EXPECT_GE(rope.segments.size(), 2u);
        // Steps the solver so that a bad size or mass has a chance to show, which building alone
        // might not do.
        for (int step = 0; step < 10; ++step)
        {
            b2World_Step(data.worldId, 1.0f / 60.0f, data.subSteps);
        }
        for (b2BodyId segment : rope.segments)
        {
            ASSERT_TRUE(b2Body_IsValid(segment));
        }
        const Vec2 stored = rope.GetSize();
        // NaN is unequal even to itself, so the NaN case needs its own test beside the plain
        // comparison.
        EXPECT_TRUE(stored == c.size || (std::isnan(stored.x) && std::isnan(c.size.x)));
        // Nothing differs from the last build, so nothing rebuilds on the next update.
        const b2BodyId first = rope.segments.front();
        rope.Update(1.0f / 60.0f);
        // A rebuild makes new bodies with new ids, so an equal id means the chain was left alone.
        // This matters for the NaN size, which a plain comparison with the last build would find
        // changed at each update.
        EXPECT_TRUE(rope.segments.front() == first);
    }
}

// However the count comes about, no more than 2,000 segments, and the log names the rope.
TEST_F(RopeTest, NeverBuildsMoreThanTwoThousandSegments)
{
    struct Case
    {
        const char* name;
        int length;
        int extraLinks;
        bool secondAnchor;
        Vec2 anchorOffset;
        float linkDistance;
    };
    // The counts asked for lie far past the limit: 1e9 / 20 is 50 million links and 500 / 0.0001
    // is 5 million. The huge extra links, added to the span's 10, would also exceed the range of
    // int.
    const Case cases[] = {
        {"a huge length", 1000000, 0, false, {}, 20.0f},
        {"huge extra links", 1, std::numeric_limits<int>::max(), true, {0.0f, 200.0f}, 20.0f},
        {"a far second anchor", 1, 0, true, {0.0f, 1e9f}, 20.0f},
        {"a tiny link distance", 1, 0, true, {0.0f, 500.0f}, 0.0001f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rope& rope = MakeOfType(RopeType::Rope);
        // The name and id are set before the build, because the warning it prints quotes them.
        rope.name = "Rope_Long";
        rope.objectId = "obj_12";
        rope.length = c.length;
        rope.extraLinks = c.extraLinks;
        rope.hasSecondAnchor = c.secondAnchor;
        rope.secondAnchorPos = rope.position + c.anchorOffset;
        rope.linkDistance = c.linkDistance;
        // Capture starts after the rope was made and switched, so the text searched comes from the
        // oversized build alone.
        testing::internal::CaptureStdout();
        rope.ApplyProperties();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rope.segments.size(), static_cast<size_t>(Physics::MaxRopeSegments));
        EXPECT_NE(printed.find("[WARNING] Rope \"Rope_Long\" (obj_12)"), std::string::npos) << printed;
        // Only a free rope keeps the length it was given; with a second anchor the length is
        // worked out from the span.
        if (!c.secondAnchor)
        {
            EXPECT_EQ(rope.length, c.length) << "the stored value stays";
        }
    }
}

// Segments of one rope and of two crossing ropes pass through each other and meet anything else.
TEST_F(RopeTest, SegmentsNeverTouchEachOther)
{
    // Twelve links of 20 px hang from y = 100 to 340 at x = 400, right through the chain strung at
    // y = 200 from x = 300 to 500.
    Rope& down = MakeOfType(RopeType::Rope, {400.0f, 100.0f});
    Edit(down, "Length", 12);
    Rope& across = MakeOfType(RopeType::Chain, {300.0f, 200.0f});
    across.secondAnchorPos = {500.0f, 200.0f};
    Edit(across, "Second Anchor", true);

    std::set<int32_t> segmentBodies;
    for (Rope* rope : {&down, &across})
    {
        for (b2BodyId segment : rope->segments)
        {
            // The index is enough to recognise a segment's body in the events below, as long as
            // neither rope is rebuilt in between.
            segmentBodies.insert(segment.index1);
            const b3Filter filter = b2Shape_GetFilter(OnlyShape(segment));
            EXPECT_EQ(filter.categoryBits, 0x40u);
            // Segments carry bit 0x40 and leave it out of their own mask, so two of them refuse
            // each other whichever rope they belong to; bit 0x1, Box2D's default category, stays
            // in.
            EXPECT_EQ(filter.maskBits & 0x40u, 0u);
            EXPECT_EQ(filter.maskBits & 0x1u, 0x1u);
        }
    }
    // A box dropped onto the crossing rope is met by it.
    const b2BodyId box =
        Physics::CreateBody(data.worldId, 1, {320.0f, 150.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 20.0f, 20.0f}, "Box");

    int ropeOnRope = 0;
    int boxOnRope = 0;
    // 90 steps are 1.5 s. The box starts 50 px above the chain, about 0.78 m, and falls that far
    // in some 0.4 s.
    for (int step = 0; step < 90; ++step)
    {
        b2World_Step(data.worldId, 1.0f / 60.0f, data.subSteps);
        // Box2D keeps these events only until the next step, so they are read inside the loop.
        const b2ContactEvents events = b2World_GetContactEvents(data.worldId);
        for (int i = 0; i < events.beginCount; ++i)
        {
            const bool a = segmentBodies.count(b2Shape_GetBody(events.beginEvents[i].shapeIdA).index1) != 0;
            const bool b = segmentBodies.count(b2Shape_GetBody(events.beginEvents[i].shapeIdB).index1) != 0;
            ropeOnRope += a && b ? 1 : 0;
            // Exactly one side being a segment means that the rope met something else, here the
            // box.
            boxOnRope += a != b ? 1 : 0;
        }
    }
    EXPECT_EQ(ropeOnRope, 0);
    EXPECT_GT(boxOnRope, 0);
    Physics::DestroyBody(box);
}

// The first build of each rope steps the world by 1.5 s; rebuilds after edits do not.
TEST_F(RopeTest, WorldSettlesOncePerRope)
{
    const b2BodyId ball =
        Physics::CreateBody(data.worldId, 1, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
    Physics::AddCircle(ball, {}, 8.0f, "Ball");
    // Reads the live position on each call. The ball falls freely beside the ropes and so serves
    // as a clock for how far the world was stepped.
    const auto fallen = [&] { return Centre(ball).y; };

    Rope& first = Make({400.0f, 100.0f});
    const float afterFirst = fallen();
    // 1.5 s of free fall: about 11 m, a little less with the solver's integration.
    EXPECT_GT(afterFirst, 0.9f * 0.5f * 9.81f * 1.5f * 1.5f * 64.0f);

    Edit(first, "Length", 6);
    Edit(first, "Type", static_cast<int>(RopeType::Pipe));
    first.ApplyProperties();
    // Without a step the ball does not move at all, so the two values must agree.
    EXPECT_FLOAT_EQ(fallen(), afterFirst);

    Make({600.0f, 100.0f});
    EXPECT_GT(fallen(), afterFirst + 64.0f) << "a second rope settles again";
    Physics::DestroyBody(ball);
}

TEST_F(RopeTest, DestroyingTheRopeTakesEveryBodyWithIt)
{
    // Held by the test and not by the fixture, so that it can be destroyed while the world lives
    // on.
    auto rope = std::make_unique<Rope>(&data, Vec2{100.0f, 100.0f});
    rope->secondAnchorPos = {300.0f, 100.0f};
    Edit(*rope, "Second Anchor", true);
    std::vector<b2BodyId> bodies = rope->segments;
    bodies.push_back(rope->secondAnchorBody);
    bodies.push_back(rope->body);
    // Taken before the rebuild: neither the rebuild nor the destruction may leave one of these
    // joints behind.
    const std::vector<b2JointId> joints{rope->topJoint, rope->bottomJoint, rope->joints.front()};
    const b2BodyId oldFirst = rope->segments.front();
    Edit(*rope, "Length", 5);
    EXPECT_FALSE(b2Body_IsValid(oldFirst)) << "a rebuild replaces the chain";
    // Gathered afresh after the rebuild, so the check at the end covers the bodies that exist when
    // the rope is destroyed.
    bodies = rope->segments;
    bodies.push_back(rope->secondAnchorBody);
    bodies.push_back(rope->body);

    // The ids are plain values and the world is still there, so both can be checked after the rope
    // is gone.
    rope.reset();
    for (b2BodyId body : bodies)
    {
        EXPECT_FALSE(b2Body_IsValid(body));
    }
    for (b2JointId joint : joints)
    {
        EXPECT_FALSE(b2Joint_IsValid(joint));
    }
}

// A hanging rope draws one turned link picture between each two segments, tinted by its type.
TEST_F(RopeTest, DrawsItsLinkPicturesAlongTheChain)
{
    for (const char* picture : {RopeAssetPaths::Rope, RopeAssetPaths::Chain})
    {
        // The pictures are copied to the same relative path under the working directory, and
        // before any rope is made, so they are in place whenever a rope loads them.
        const std::filesystem::path source = std::filesystem::path(SKARN_GAME_DIR) / picture;
        ASSERT_TRUE(std::filesystem::exists(source)) << "run the asset generator on Game/ first";
        std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
        std::filesystem::copy_file(source, picture, std::filesystem::copy_options::overwrite_existing);
    }
    Rope& hanging = MakeOfType(RopeType::Rope, {100.0f, 20.0f});
    Edit(hanging, "Length", 8);
    Rope& strung = MakeOfType(RopeType::Chain, {20.0f, 220.0f});
    strung.secondAnchorPos = {300.0f, 220.0f};
    Edit(strung, "Second Anchor", true);

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(320, 260));
    frame.clear(sf::Color::Black);
    hanging.Draw(frame);
    strung.Draw(frame);
    frame.display();
    const sf::Image image = frame.getTexture().copyToImage();
    // Saved for a look by eye; the result is not checked, so a failed write does not fail the
    // test.
    image.saveToFile("RopeDrawn.png");

    // Along the hanging rope's line, below its top: its rope colour, mostly.
    int ropeLit = 0;
    // The rope spans y = 20 to 180. This takes 13 samples and asks for 10, which allows for dark
    // seams between links.
    for (unsigned y = 40; y < 170; y += 10)
    {
        const sf::Color c = image.getPixel(100, y);
        // Red at least as strong as blue marks the rope's warm tint of 232, 206, 164.
        ropeLit += c.r > 60 && c.r >= c.b ? 1 : 0;
    }
    EXPECT_GE(ropeLit, 10);
    // Along the strung chain's line: grey metal.
    int chainLit = 0;
    for (unsigned x = 60; x < 280; x += 10)
    {
        bool lit = false;
        // Searches a band of 13 rows, because a link's hole may lie on the centre line and the
        // chain may sag a little.
        for (unsigned y = 214; y <= 226; ++y)
        {
            const sf::Color c = image.getPixel(x, y);
            lit = lit || (c.r > 50 && std::abs(int(c.r) - int(c.b)) < 40);
        }
        chainLit += lit ? 1 : 0;
    }
    // The columns from 60 to 270 give 22 samples, of which 18 must show metal.
    EXPECT_GE(chainLit, 18);
    // Away from both: nothing.
    EXPECT_EQ(image.getPixel(250, 60), sf::Color::Black);
}

// Each type hangs its own picture in its own tint: a column of it under each rope.
TEST_F(RopeTest, EveryTypeHangsItsOwnPicture)
{
    const std::vector<std::pair<RopeType, const char*>> types = {
        {RopeType::Chain, RopeAssetPaths::Chain},
        {RopeType::Rope, RopeAssetPaths::Rope},
        {RopeType::LightRope, RopeAssetPaths::LightRope},
        {RopeType::Pipe, RopeAssetPaths::Pipe},
        {RopeType::String, RopeAssetPaths::String}};
    std::vector<Rope*> hung;
    for (size_t i = 0; i < types.size(); ++i)
    {
        const char* picture = types[i].second;
        const std::filesystem::path source = std::filesystem::path(SKARN_GAME_DIR) / picture;
        ASSERT_TRUE(std::filesystem::exists(source)) << "run the asset generator on Game/ first";
        std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
        std::filesystem::copy_file(source, picture, std::filesystem::copy_options::overwrite_existing);
        // Columns stand 60 px apart from x = 40 to 280, which keeps the five ropes clear of each
        // other and inside the 320 px frame.
        Rope& rope = MakeOfType(types[i].first, {40.0f + 60.0f * static_cast<float>(i), 20.0f});
        Edit(rope, "Length", 4);
        hung.push_back(&rope);
    }

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(320, 240));
    frame.clear(sf::Color::Black);
    for (Rope* rope : hung)
    {
        rope->Draw(frame);
    }
    frame.display();
    const sf::Image image = frame.getTexture().copyToImage();
    image.saveToFile("RopeTypes.png");

    for (size_t i = 0; i < hung.size(); ++i)
    {
        SCOPED_TRACE(static_cast<int>(types[i].first));
        const Rope& rope = *hung[i];
        ASSERT_GE(rope.segments.size(), 2u);
        // Read from the bodies and not worked out from the start position: each later rope stepped
        // the world on its first build and may have moved this one.
        const Vec2 upper = Centre(rope.segments[0]);
        const Vec2 lower = Centre(rope.segments[1]);
        // Link pictures are drawn between neighbouring segments, so the midpoint of two centres is
        // the middle of a picture.
        const Vec2 middle = (upper + lower) * 0.5f;
        // The brightest pixel across the first link, which the tint keeps within the type's colour.
        sf::Color brightest = sf::Color::Black;
        // Looks 6 px to either side, since the exact middle of a chain link is see-through.
        for (int dx = -6; dx <= 6; ++dx)
        {
            const sf::Color c = image.getPixel(static_cast<unsigned>(middle.x + static_cast<float>(dx)),
                                               static_cast<unsigned>(middle.y));
            if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b)
            {
                brightest = c;
            }
        }
        const sf::Color tint = rope.linkSprite.sprite.getColor();
        EXPECT_GT(brightest.r, 100);
        // Tinting multiplies each channel by tint / 255, so no channel can end up above the tint's
        // own; a result above it would mean another type's colour was used.
        EXPECT_LE(brightest.r, tint.r);
        EXPECT_LE(brightest.g, tint.g);
        EXPECT_LE(brightest.b, tint.b);
    }
}
