/*
 * Attaches named damage areas to a body and checks their sensor shapes, their timers and the hits
 * they cause. An area lives in two places, an entry in the areas map and a sensor shape on the
 * owner's body; switching it changes the shape's mask, and Tick counts down a timer that can flip
 * it. A hit arrives during scene.StepPhysics: the dummy receives the sensor contact, passes it to
 * OnDamageTrigger, and the attacker's OnHit notes the target. The body has to exist before an area
 * is added to it.
 */
#include "States/Game/Actor/Damager.h"

#include "Combat/CombatTestActors.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Damage areas on a real body in a scene's world (entered on a GameData without a scene manager, so
// the test hands the actors to the scene and steps the physics itself).

namespace
{
constexpr uint64_t EnemyCategory = 0x8;

/// The centre of a box sensor, pixels from its body origin, y down.
Vec2 BoxCentre(b2ShapeId shape)
{
    const b2Polygon polygon = b2Shape_GetPolygon(shape);
    return Physics::ToPixels(polygon.centroid);
}
}

class DamagerTest : public ::testing::Test
{
protected:
    void SetUp() override { scene.OnEnter(); }
    void TearDown() override { scene.OnExit(); }

    /// kind 1 dynamic, 2 kinematic, else static; pixels, y down.
    Swinger* MakeSwinger(int kind, Vec2 at)
    {
        auto* swinger = new Swinger(&data);
        scene.AddActor(swinger);
        swinger->position = at;
        // The swinger's Damager holds a pointer to this field, so areas can be added as soon as it
        // is set.
        swinger->body =
            Physics::CreateBody(data.worldId, kind, {at.x, at.y, 0.0f, 0.0f, 0.0f}, swinger, true);
        return swinger;
    }

    /// A dynamic target without gravity whose "DamageEnemy" box is 96 x 160 pixels.
    Dummy* MakeDummy(Vec2 at)
    {
        auto* dummy = new Dummy(&data);
        scene.AddActor(dummy);
        dummy->position = at;
        dummy->body = Physics::CreateBody(data.worldId, 1, {at.x, at.y, 0.0f, 0.0f, 0.0f}, dummy, true);
        // Without this the dynamic dummy would fall from step to step and leave the areas it is
        // placed in.
        b2Body_SetGravityScale(dummy->body, 0.0f);
        const b2ShapeId box = Physics::AddBox(dummy->body, {0.0f, 0.0f, 0.0f, 96.0f, 160.0f}, "DamageEnemy");
        Physics::SetCategoryBits(box, EnemyCategory);
        return dummy;
    }

    GameData data;
    Scene scene{&data};
};

TEST_F(DamagerTest, BoxAreaIsCentredByItsPivot)
{
    struct Case
    {
        Vec2 size;
        Vec2 offset;
        Vec2 pivot;
        Vec2 centre;
    };
    // The centre is offset + (0.5 - pivot) x size. With pivot y 1 and height 330: 55 - 165 = -110;
    // with pivot x 0 and width 100: 10 + 50 = 60.
    const Case cases[] = {
        {{20.0f, 20.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}},
        {{264.0f, 330.0f}, {120.0f, 55.0f}, {0.5f, 1.0f}, {120.0f, -110.0f}},
        {{100.0f, 40.0f}, {10.0f, 0.0f}, {0.0f, 0.5f}, {60.0f, 0.0f}},
    };
    Swinger* swinger = MakeSwinger(2, {300.0f, 200.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE("pivot " + c.pivot.ToString() + " offset " + c.offset.ToString());
        // The name is the same in each case, so an Add has to destroy the previous shape as well
        // as overwrite its entry.
        swinger->AddBoxArea("Front", 10.0f, c.size, c.offset, c.pivot, 0x4);
        const DamageArea& area = swinger->areas.at("Front");
        ASSERT_TRUE(b2Shape_IsValid(area.shape));
        const Vec2 centre = BoxCentre(area.shape);
        EXPECT_NEAR(centre.x, c.centre.x, 0.01f);
        EXPECT_NEAR(centre.y, c.centre.y, 0.01f);
        EXPECT_TRUE(area.isBox);
        EXPECT_TRUE(area.enabled) << "a box area starts enabled";
        EXPECT_EQ(area.maskBits, 0x4u);
        EXPECT_TRUE(b2Shape_IsSensor(area.shape));
        EXPECT_EQ(b2Shape_GetFilter(area.shape).categoryBits, Damager::AreaCategory);
        EXPECT_EQ(b2Shape_GetFilter(area.shape).maskBits, 0x4u);
        EXPECT_TRUE(b2Shape_AreSensorEventsEnabled(area.shape));
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(area.shape));
        ASSERT_NE(userData, nullptr);
        EXPECT_EQ(userData->tag, "DamageDetectorArea");
        EXPECT_EQ(userData->actor, swinger);
    }
    // Each Add replaced the last: one area, one shape on the body.
    EXPECT_EQ(swinger->areas.size(), 1u);
    EXPECT_EQ(b2Body_GetShapeCount(swinger->body), 1);
}

TEST_F(DamagerTest, TimerTogglesTheAreaAfterThatManyTicksAndZeroNever)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    swinger->AddBoxArea("Once", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    swinger->AddBoxArea("Held", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    swinger->AddBoxArea("Later", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);

    // The last argument is the number of ticks until the area flips to the opposite state, so
    // false with 3 means off now and on at the third tick; 0 sets no timer.
    swinger->SetAreaEnabled("Once", true, 1);
    swinger->SetAreaEnabled("Held", true, 0);
    swinger->SetAreaEnabled("Later", false, 3);
    EXPECT_EQ(b2Shape_GetFilter(swinger->areas.at("Later").shape).maskBits, 0u) << "off is mask 0";

    swinger->Tick();
    EXPECT_FALSE(swinger->IsAreaEnabled("Once"));
    EXPECT_EQ(swinger->areas.at("Once").timer, 0);
    EXPECT_EQ(b2Shape_GetFilter(swinger->areas.at("Once").shape).maskBits, 0u);
    EXPECT_FALSE(swinger->IsAreaEnabled("Later"));
    EXPECT_EQ(swinger->areas.at("Later").timer, 2);

    // Five more ticks make six. Later flips at the third and must not flip back, which a timer
    // reloaded to 3 would do at the sixth.
    for (int i = 0; i < 5; ++i)
    {
        swinger->Tick();
    }
    EXPECT_FALSE(swinger->IsAreaEnabled("Once")) << "the toggle leaves no timer behind";
    EXPECT_TRUE(swinger->IsAreaEnabled("Held"));
    EXPECT_TRUE(swinger->IsAreaEnabled("Later"));
    EXPECT_EQ(b2Shape_GetFilter(swinger->areas.at("Later").shape).maskBits, Damager::AllBits);

    // Names not in the map are ignored.
    swinger->SetAreaEnabled("Missing", true, 2);
    swinger->RemoveArea("Missing");
    EXPECT_FALSE(swinger->IsAreaEnabled("Missing"));
    EXPECT_EQ(swinger->areas.size(), 3u);
}

TEST_F(DamagerTest, AreaOfADestroyedBodyLeavesAtItsNextSwitch)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    swinger->AddBoxArea("A", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    swinger->AddBoxArea("B", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    swinger->AddBoxArea("C", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    swinger->SetAreaEnabled("C", true, 1);
    // Destroying the body destroys its shapes too, but the map is not told: its entries now hold
    // ids of shapes that no longer exist, and each is dropped when something tries to switch it.
    Physics::DestroyBody(swinger->body);

    EXPECT_TRUE(swinger->HasActiveArea()) << "the entries keep their last state until switched";
    swinger->SetAreaEnabled("A", false, 0);
    EXPECT_EQ(swinger->areas.count("A"), 0u);
    EXPECT_EQ(swinger->areas.size(), 2u);

    // Walking every area, or the timers, while entries leave.
    swinger->Tick();
    // C's timer ran out in this tick, and the switch it triggered found no shape and erased the
    // entry during the walk over the timers.
    EXPECT_EQ(swinger->areas.count("C"), 0u);
    swinger->SetAllAreasEnabled(true);
    EXPECT_TRUE(swinger->areas.empty());
    EXPECT_FALSE(swinger->HasActiveArea());
}

TEST_F(DamagerTest, PolygonNeedsThreeHullPointsAndUsesTheFirstEight)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    struct Case
    {
        const char* what;
        std::vector<Vec2> points;
        bool made;
    };
    // Points on one line enclose no area, and points a hundredth of a pixel apart are merged by
    // Box2D's hull, so neither leaves the three corners a polygon needs.
    const Case cases[] = {
        {"two points", {{0.0f, 0.0f}, {30.0f, 0.0f}}, false},
        {"a line", {{0.0f, 0.0f}, {30.0f, 0.0f}, {60.0f, 0.0f}, {90.0f, 0.0f}}, false},
        {"welded points", {{0.0f, 0.0f}, {0.01f, 0.0f}, {0.0f, 0.01f}}, false},
        {"a triangle", {{0.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 40.0f}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        swinger->AddPolygonArea(c.what, 5.0f, c.points, {});
        EXPECT_EQ(swinger->areas.count(c.what), c.made ? 1u : 0u);
    }
    EXPECT_EQ(b2Body_GetShapeCount(swinger->body), 1) << "a refused polygon leaves no shape";

    // Nine points: the ninth lies far out and is not used. Points go to -(offset + p).
    std::vector<Vec2> ring;
    for (int i = 0; i < 8; ++i)
    {
        const float a = static_cast<float>(i) * 0.785398f;
        ring.push_back({40.0f * std::cos(a), 40.0f * std::sin(a)});
    }
    ring.push_back({400.0f, 0.0f});
    swinger->AddPolygonArea("Dash", 5.0f, ring, {100.0f, 0.0f});
    const DamageArea& dash = swinger->areas.at("Dash");
    EXPECT_FALSE(dash.isBox);
    EXPECT_FALSE(dash.isCircle);
    EXPECT_FALSE(dash.enabled) << "polygons start with enabled false";
    EXPECT_EQ(dash.points.size(), 9u);
    // Mask and flag differ here: the mask is open from the start although enabled is false, so the
    // shape can already take part in overlaps.
    EXPECT_EQ(b2Shape_GetFilter(dash.shape).maskBits, Damager::AllBits);
    const b2Polygon polygon = b2Shape_GetPolygon(dash.shape);
    EXPECT_EQ(polygon.count, 8);
    // The ring is symmetric about its centre, so mirroring it through the origin just changes the
    // sign of the offset: -(100 + 0) = -100.
    const Vec2 centre = Physics::ToPixels(polygon.centroid);
    EXPECT_NEAR(centre.x, -100.0f, 0.5f);
    EXPECT_NEAR(centre.y, 0.0f, 0.5f);
}

TEST_F(DamagerTest, CircleAreaIsCentredOnItsOffset)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    swinger->AddCircleArea("Pulse", 5.0f, 48.0f, {10.0f, 20.0f});
    swinger->AddCircleArea("None", 5.0f, 0.0f, {});
    swinger->AddCircleArea("Odd", 5.0f, std::nanf(""), {});
    // A zero or NaN radius is refused and leaves no entry, so Pulse stands alone.
    ASSERT_EQ(swinger->areas.size(), 1u);
    const DamageArea& pulse = swinger->areas.at("Pulse");
    EXPECT_TRUE(pulse.isCircle);
    EXPECT_FALSE(pulse.enabled);
    EXPECT_EQ(pulse.size, Vec2(96.0f, 96.0f));
    const b2Circle circle = b2Shape_GetCircle(pulse.shape);
    // Unlike a polygon, a circle is placed at plus its offset; the size above is the diameter, 2 x
    // 48.
    EXPECT_EQ(Physics::ToPixels(circle.center), Vec2(10.0f, 20.0f));
    EXPECT_NEAR(Physics::ToPixels(circle.radius), 48.0f, 1e-3f);
    EXPECT_EQ(b2Shape_GetFilter(pulse.shape).categoryBits, Damager::AreaCategory);
}

TEST_F(DamagerTest, ReEnabledAreaHitsAnOverlappingTargetAgainAfterTheNextStep)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    Dummy* dummy = MakeDummy({60.0f, 0.0f});
    // Pivot x 0 puts the left edge on the origin, so the area spans 0 to 120 in x; the dummy's box
    // spans 60 - 48 = 12 to 108 and lies within that.
    swinger->AddBoxArea("Front", 25.0f, {120.0f, 60.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, Damager::AllBits);

    scene.StepPhysics();
    ASSERT_EQ(swinger->hits.size(), 1u);
    EXPECT_EQ(swinger->hits[0], dummy);

    scene.StepPhysics();
    EXPECT_EQ(swinger->hits.size(), 1u) << "an overlap hits once";

    swinger->SetAreaEnabled("Front", false, 0);
    // This step runs with mask 0 and ends the overlap in Box2D; the next step then begins a new
    // one, which is what counts as another hit.
    scene.StepPhysics();
    swinger->SetAreaEnabled("Front", true, 0);
    scene.StepPhysics();
    EXPECT_EQ(swinger->hits.size(), 2u) << "switched off and on for one step, the area hits again";

    // Even off for no step at all: the switch back on is seen by the next step.
    swinger->SetAreaEnabled("Front", false, 0);
    swinger->SetAreaEnabled("Front", true, 0);
    scene.StepPhysics();
    EXPECT_EQ(swinger->hits.size(), 2u) << "never off during a step: still the same overlap";
}

TEST_F(DamagerTest, OwnerNeverHitsItself)
{
    // One actor in both roles, its damage box inside its own area; a second one stands beside it.
    struct Fighter : Dummy, Damager
    {
        std::vector<ITargetable*> hits;
        // Both roles share one body: Damager gets the address of the field inherited through
        // Dummy.
        explicit Fighter(GameData* data) : Dummy(data), Damager(&body) {}
        void OnHit(ITargetable* target) override { hits.push_back(target); }
    };
    auto* self = new Fighter(&data);
    scene.AddActor(self);
    self->body = Physics::CreateBody(data.worldId, 1, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, self, true);
    b2Body_SetGravityScale(self->body, 0.0f);
    Physics::AddBox(self->body, {0.0f, 0.0f, 0.0f, 96.0f, 160.0f}, "DamageEnemy");
    self->AddBoxArea("All", 10.0f, {300.0f, 300.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    // The area reaches 150 px each way and this box starts at 52, so the one hit shows that the
    // area works while its owner is skipped.
    Dummy* other = MakeDummy({100.0f, 0.0f});

    for (int i = 0; i < 3; ++i)
    {
        scene.StepPhysics();
    }
    ASSERT_EQ(self->hits.size(), 1u);
    EXPECT_EQ(self->hits[0], other);
}

TEST_F(DamagerTest, ReplacedAreaLeavesOneShapeAndRemovedNone)
{
    Swinger* swinger = MakeSwinger(2, {0.0f, 0.0f});
    Dummy* dummy = MakeDummy({300.0f, 0.0f});
    swinger->AddBoxArea("Front", 1.0f, {20.0f, 20.0f}, {}, {0.5f, 0.5f}, Damager::AllBits);
    const b2ShapeId first = swinger->areas.at("Front").shape;
    // An area of another kind under the same name replaces the box too. The circle covers 280 to
    // 320 in x, inside the dummy's box from 252 to 348, while the old box ended at 10.
    swinger->AddCircleArea("Front", 1.0f, 20.0f, {300.0f, 0.0f});
    EXPECT_FALSE(b2Shape_IsValid(first));
    EXPECT_EQ(b2Body_GetShapeCount(swinger->body), 1);

    // The old box would still hit under no name; the new circle reaches the dummy.
    scene.StepPhysics();
    // The circle hits although nothing has enabled it: its mask is open when it is made.
    EXPECT_EQ(swinger->hits.size(), 1u);
    EXPECT_EQ(swinger->hits.at(0), dummy);

    swinger->RemoveArea("Front");
    EXPECT_EQ(b2Body_GetShapeCount(swinger->body), 0);
    EXPECT_TRUE(swinger->areas.empty());
}
