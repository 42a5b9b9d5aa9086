/*
 * Runs a real Box2D world through the scene's physics step and checks the handler calls that come
 * out of it. Recorder actors append each call to the fixture's log, and a test places bodies,
 * steps until a kind of call appears and compares the log in order. Box2D's own event lists are
 * read straight after a step, before the next one replaces them, to show what the scene had to
 * work with. Bodies are placed in pixels with y down, 64 to the metre, while normals use physics
 * axes with y up. Entering the scene creates the world and leaving it destroys actors and world.
 */
#include "Miscellaneous/Actor.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The scene's physics step: which actor hears of which event, with which normal and tags, and the
// world's lifetime across entries and exits.

namespace
{
enum class Kind
{
    ContactBegin,
    ContactEnd,
    SensorBegin,
    SensorEnd,
};

// The contact data is kept by value, but receiver and other stay plain pointers. They may outlive
// their actors, so tests compare them and do not follow them.
struct Call
{
    Actor* receiver = nullptr;
    Kind kind = Kind::ContactBegin;
    ContactInfo info;
};

// Writes every handler call into a log shared by the actors of a test. The hook runs inside the
// begin handlers, after the call is logged, for handlers that act on the world or the scene.
struct Recorder : Actor
{
    // Not owned: the log belongs to the fixture and must outlive the actors that write to it.
    std::vector<Call>* log = nullptr;
    // Left empty, the handlers just record.
    std::function<void(Recorder& self)> onBegin;

    explicit Recorder(std::vector<Call>* log) : Actor(nullptr), log(log) {}

    void OnContactBegin(ContactInfo contact) override { Note(Kind::ContactBegin, contact); }
    void OnContactEnd(ContactInfo contact) override { Note(Kind::ContactEnd, contact); }
    void OnSensorBegin(ContactInfo contact) override { Note(Kind::SensorBegin, contact); }
    void OnSensorEnd(ContactInfo contact) override { Note(Kind::SensorEnd, contact); }

private:
    void Note(Kind kind, const ContactInfo& contact)
    {
        log->push_back({this, kind, contact});
        if (onBegin && (kind == Kind::ContactBegin || kind == Kind::SensorBegin))
        {
            // The function is stored in this very actor. It may take the actor out of the scene,
            // but deleting the actor here would destroy the function while it runs.
            onBegin(*this);
        }
    }
};

::testing::AssertionResult NormalIs(const Call& call, Vec2 expected)
{
    // Each component may differ by less than 0.001, which absorbs rounding in the simulation. The
    // length is not normalised, so a zero normal matches only an expected zero.
    const Vec2 n = call.info.normal;
    if (std::abs(n.x - expected.x) < 1e-3f && std::abs(n.y - expected.y) < 1e-3f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "normal " << n.ToString() << ", expected " << expected.ToString();
}
}

// A scene entered on a GameData without a scene manager: actors are handed to it by hand and the
// test drives the physics step itself (the rest of Update needs GL).
class ScenePhysics : public ::testing::Test
{
protected:
    void SetUp() override { scene.OnEnter(); }

    /// kind 1 dynamic, else static; pixels, y down.
    Recorder* Make(int kind, float x, float y)
    {
        // The scene owns the actor from AddActor on and deletes it on exit, unless a test removes
        // it first. The actor is passed to CreateBody because the shape helpers are given nothing
        // but the body.
        auto* actor = new Recorder(&log);
        scene.AddActor(actor);
        actor->body = Physics::CreateBody(data.worldId, kind, {x, y, 0.0f, 0.0f, 0.0f}, actor, false);
        return actor;
    }

    /// Steps until a call of that kind was logged; false when maxSteps pass first.
    bool StepUntil(Kind kind, int maxSteps = 180)
    {
        // Looks at the whole log, so calls left from earlier steps count too: clear it before
        // waiting for a second event of the same kind. It returns right after the step that logged
        // the call, while that step's Box2D events can still be read.
        for (int i = 0; i < maxSteps; ++i)
        {
            scene.StepPhysics();
            if (!Calls(kind).empty())
            {
                return true;
            }
        }
        return false;
    }

    // Returns copies in the order of the calls, so index 0 is the actor that was told first.
    std::vector<Call> Calls(Kind kind) const
    {
        std::vector<Call> found;
        for (const Call& call : log)
        {
            if (call.kind == kind)
            {
                found.push_back(call);
            }
        }
        return found;
    }

    // The order of the members matters: the scene keeps a pointer to data, so data has to be built
    // before it and destroyed after it. The same holds for the log its actors write to.
    GameData data;
    std::vector<Call> log;
    Scene scene{&data};
};

TEST_F(ScenePhysics, ContactBeginGivesEachSideTheNormalTowardTheOther)
{
    Recorder* floor = Make(0, 0.0f, 0.0f);
    Physics::AddBox(floor->body, {0.0f, 0.0f, 0.0f, 640.0f, 32.0f}, "Floor");
    // The ball starts 68 px above the floor's top: its lower edge is at -84, the top at -16. It is
    // also 20 px off centre, so a plain centre-to-centre direction would be slanted, with about
    // 0.53 along x, and fail the check for a vertical normal.
    Recorder* ball = Make(1, 20.0f, -100.0f);
    Physics::AddCircle(ball->body, {}, 16.0f, "Ball");

    ASSERT_TRUE(StepUntil(Kind::ContactBegin));
    const std::vector<Call> calls = Calls(Kind::ContactBegin);
    ASSERT_EQ(calls.size(), 2u);
    // Which of the two shapes Box2D names A is its own choice, so the test asks instead of
    // assuming that the floor comes first.
    const b2ContactEvents events = b2World_GetContactEvents(data.worldId);
    ASSERT_EQ(events.beginCount, 1);
    const auto* first = static_cast<ShapeUserData*>(b2Shape_GetUserData(events.beginEvents[0].shapeIdA));
    EXPECT_EQ(calls[0].receiver, first->actor) << "shape A's actor is called first";

    for (const Call& call : calls)
    {
        // Each call is checked from its receiver's side: own and other tags swap, and the normal
        // changes sign.
        const bool isBall = call.receiver == ball;
        SCOPED_TRACE(isBall ? "ball" : "floor");
        EXPECT_EQ(call.info.other, isBall ? floor : ball);
        EXPECT_EQ(call.info.ownTag, isBall ? "Ball" : "Floor");
        EXPECT_EQ(call.info.otherTag, isBall ? "Floor" : "Ball");
        // Physics axes: the floor lies below the ball, so the ball sees the contact pointing down.
        EXPECT_TRUE(NormalIs(call, isBall ? Vec2(0.0f, -1.0f) : Vec2(0.0f, 1.0f)));
    }
}

TEST_F(ScenePhysics, ShapeWithoutUserDataCallsOnlyTheActor)
{
    b3BodyDef floorDef = b2DefaultBodyDef();
    const b2BodyId floor = b2CreateBody(data.worldId, &floorDef);
    // The default definition carries no user data, so nothing leads from this shape back to an
    // actor.
    const b2ShapeDef bare = b2DefaultShapeDef();
    // b2MakeBox takes half sizes in metres: 10 m by 0.5 m here, the same as the 640 by 32 px floor
    // of the test above.
    const b2Polygon box = b2MakeBox(5.0f, 0.25f);
    ASSERT_TRUE(b2Shape_IsValid(b2CreatePolygonShape(floor, &bare, &box)));
    Recorder* ball = Make(1, 0.0f, -100.0f);
    Physics::AddCircle(ball->body, {}, 16.0f, "Ball");

    ASSERT_TRUE(StepUntil(Kind::ContactBegin));
    // Counts the whole log and not just the begin calls, so no other kind of call may have been
    // made either.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, ball);
    EXPECT_EQ(log[0].info.other, nullptr);
    EXPECT_EQ(log[0].info.ownTag, "Ball");
    EXPECT_EQ(log[0].info.otherTag, "");
    EXPECT_TRUE(NormalIs(log[0], {0.0f, -1.0f}));
}

TEST_F(ScenePhysics, ContactEndCarriesTheAxisNormalBetweenTheBodies)
{
    // Bodies at (0, 0) and (2, 1) metres, their boxes touching along x = 1.
    Recorder* left = Make(0, 0.0f, 0.0f);
    Physics::AddBox(left->body, {0.0f, 0.0f, 0.0f, 128.0f, 128.0f}, "Left");
    // 128 px right and 64 px up are 2 m and 1 m. Each box is 2 m wide, so the left one ends and
    // the right one starts at x = 1, and they share the heights from 0 to 1.
    Recorder* right = Make(1, 128.0f, -64.0f);
    Physics::AddBox(right->body, {0.0f, 0.0f, 0.0f, 128.0f, 128.0f}, "Right");
    // Without gravity the right box stays beside the left one instead of sliding down along it.
    b2Body_SetGravityScale(right->body, 0.0f);
    ASSERT_TRUE(StepUntil(Kind::ContactBegin, 10));

    // Disabling ends the contact but keeps both shapes, so the end event is delivered.
    log.clear();
    b2Body_Disable(right->body);
    scene.StepPhysics();
    const std::vector<Call> calls = Calls(Kind::ContactEnd);
    ASSERT_EQ(calls.size(), 2u);
    // Box2D's end events name two shapes but carry no manifold, so the normal has to come from the
    // bodies' positions.
    const b2ContactEvents events = b2World_GetContactEvents(data.worldId);
    ASSERT_EQ(events.endCount, 1);
    const auto* first = static_cast<ShapeUserData*>(b2Shape_GetUserData(events.endEvents[0].shapeIdA));
    EXPECT_EQ(calls[0].receiver, first->actor);

    for (const Call& call : calls)
    {
        const bool isLeft = call.receiver == left;
        SCOPED_TRACE(isLeft ? "left" : "right");
        EXPECT_EQ(call.info.other, isLeft ? right : left);
        EXPECT_EQ(call.info.ownTag, isLeft ? "Left" : "Right");
        EXPECT_EQ(call.info.otherTag, isLeft ? "Right" : "Left");
        // From left to right the offset is (2, 1); x is the larger part, so the normal is (1, 0),
        // and its opposite seen from the right.
        EXPECT_TRUE(NormalIs(call, isLeft ? Vec2(1.0f, 0.0f) : Vec2(-1.0f, 0.0f)));
    }
}

// Calls AxisNormal directly on raw Box2D shapes, without any step, so only the positions of the
// two bodies count.
TEST_F(ScenePhysics, AxisNormalPicksTheDominantAxisWithTiesOnX)
{
    b3BodyDef def = b2DefaultBodyDef();
    const b2BodyId origin = b2CreateBody(data.worldId, &def);
    const b2Polygon box = b2MakeBox(0.1f, 0.1f);
    const b2ShapeDef shapeDef = b2DefaultShapeDef();
    const b2ShapeId from = b2CreatePolygonShape(origin, &shapeDef, &box);

    struct Case
    {
        Vec2 other;  // metres, y up
        Vec2 expected;
    };
    // The larger of |x| and |y| picks the axis, and its sign the direction: (1, -2) gives (0, -1).
    // Equal parts go to x, so (-1, -1) gives (-1, 0), and two bodies at the same place give (1,
    // 0).
    const Case cases[] = {
        {{2.0f, 1.0f}, {1.0f, 0.0f}},   {{-2.0f, 1.0f}, {-1.0f, 0.0f}}, {{1.0f, 2.0f}, {0.0f, 1.0f}},
        {{1.0f, -2.0f}, {0.0f, -1.0f}}, {{1.0f, 1.0f}, {1.0f, 0.0f}},   {{-1.0f, -1.0f}, {-1.0f, 0.0f}},
        {{0.0f, 0.0f}, {1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("other body at " + c.other.ToString());
        def.position = c.other;
        const b2BodyId body = b2CreateBody(data.worldId, &def);
        const b2ShapeId to = b2CreatePolygonShape(body, &shapeDef, &box);
        EXPECT_EQ(Scene::AxisNormal(from, to), c.expected);
        // Destroying the body takes its shape along, so the id in "to" is stale from here on, and
        // the result becomes zero instead of a unit axis.
        b2DestroyBody(body);
        EXPECT_EQ(Scene::AxisNormal(from, to), Vec2(0.0f, 0.0f)) << "a shape that is gone";
    }
    // The first shape is checked for validity as well as the second.
    EXPECT_EQ(Scene::AxisNormal(b2_nullShapeId, from), Vec2(0.0f, 0.0f));
}

TEST_F(ScenePhysics, SensorEventsReachTheSensorThenTheVisitorWithTagsSwapped)
{
    Recorder* trigger = Make(0, 0.0f, 0.0f);
    Physics::AddSensorBox(trigger->body, {0.0f, 0.0f, 0.0f, 200.0f, 200.0f}, "Trigger");
    // Nothing stops this ball: it starts at y = -300, falls through the trigger between -100 and
    // 100 and comes out below. Waiting for the end event thus collects the whole visit.
    Recorder* ball = Make(1, 0.0f, -300.0f);
    Physics::AddCircle(ball->body, {}, 16.0f, "Ball");

    ASSERT_TRUE(StepUntil(Kind::SensorEnd));
    ASSERT_EQ(log.size(), 4u) << "a sensor pair makes no contact events";
    // The ball enters from above and leaves below (physics axes, y up).
    const struct
    {
        Recorder* receiver;
        Kind kind;
        Vec2 normal;
    } expected[] = {
        {trigger, Kind::SensorBegin, {0.0f, 1.0f}},
        {ball, Kind::SensorBegin, {0.0f, -1.0f}},
        {trigger, Kind::SensorEnd, {0.0f, -1.0f}},
        {ball, Kind::SensorEnd, {0.0f, 1.0f}},
    };
    for (size_t i = 0; i < log.size(); ++i)
    {
        SCOPED_TRACE(i);
        const bool byTrigger = expected[i].receiver == trigger;
        EXPECT_EQ(log[i].receiver, expected[i].receiver);
        EXPECT_EQ(log[i].kind, expected[i].kind);
        EXPECT_EQ(log[i].info.other, byTrigger ? static_cast<Actor*>(ball) : trigger);
        EXPECT_EQ(log[i].info.ownTag, byTrigger ? "Trigger" : "Ball");
        EXPECT_EQ(log[i].info.otherTag, byTrigger ? "Ball" : "Trigger");
        EXPECT_TRUE(NormalIs(log[i], expected[i].normal));
    }
}

// The visitor's begin call needs both actors, both still in the scene after the sensor's handler ran.
TEST_F(ScenePhysics, SensorBeginReachesTheVisitorOnlyWhileBothStayInTheScene)
{
    // Names the actor that the sensor's own handler takes out of the scene before the visitor
    // would be told.
    enum class Removal
    {
        None,
        Visitor,
        Sensor,
    };
    struct Case
    {
        const char* name;
        bool sensorHasActor;
        Removal removal;
        bool visitorHears;
    };
    const Case cases[] = {
        {"both stay", true, Removal::None, true},
        {"the sensor takes the visitor out", true, Removal::Visitor, false},
        {"the sensor takes itself out", true, Removal::Sensor, false},
        {"a sensor without an actor", false, Removal::None, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The ball already overlaps the sensor, right of its centre, and does not fall.
        Recorder* ball = Make(1, 64.0f, 0.0f);
        Physics::AddCircle(ball->body, {}, 16.0f, "Ball");
        b2Body_SetGravityScale(ball->body, 0.0f);
        Recorder* trigger = nullptr;
        if (c.sensorHasActor)
        {
            trigger = Make(0, 0.0f, 0.0f);
            Physics::AddSensorBox(trigger->body, {0.0f, 0.0f, 0.0f, 200.0f, 200.0f}, "Trigger");
            // RemoveActor only detaches: the actor and its body live on, and the test deletes the
            // actor after the step. The captured locals last for this pass of the loop, which is
            // as long as the hook is used.
            trigger->onBegin = [&](Recorder& self) {
                if (c.removal == Removal::Visitor)
                {
                    scene.RemoveActor(ball);
                }
                if (c.removal == Removal::Sensor)
                {
                    scene.RemoveActor(&self);
                }
            };
        }
        else
        {
            b3BodyDef def = b2DefaultBodyDef();
            const b2BodyId bare = b2CreateBody(data.worldId, &def);
            b2ShapeDef sensorDef = b2DefaultShapeDef();
            sensorDef.isSensor = true;
            sensorDef.enableSensorEvents = true;
            // Half sizes again: a sensor 3 m square around the origin, with the ball inside it at
            // x = 1 m.
            const b2Polygon box = b2MakeBox(1.5f, 1.5f);
            b2CreatePolygonShape(bare, &sensorDef, &box);
        }

        scene.StepPhysics();
        const std::vector<Call> calls = Calls(Kind::SensorBegin);
        // Box2D reports the overlap in each case, so a call missing below is the scene's decision
        // and not a missing event.
        ASSERT_EQ(b2World_GetSensorEvents(data.worldId).beginCount, 1);
        // Two calls when both stay, one when the sensor's handler removes an actor, none when the
        // sensor has no actor.
        ASSERT_EQ(calls.size(), (c.sensorHasActor ? 1u : 0u) + (c.visitorHears ? 1u : 0u));
        if (c.sensorHasActor)
        {
            EXPECT_EQ(calls[0].receiver, trigger);
            EXPECT_TRUE(NormalIs(calls[0], {1.0f, 0.0f}));
        }
        if (c.visitorHears)
        {
            EXPECT_EQ(calls.back().receiver, ball);
            EXPECT_TRUE(NormalIs(calls.back(), {-1.0f, 0.0f}));
        }

        // Whoever left the scene is the test's to delete.
        if (c.removal == Removal::Visitor)
        {
            // Deleted before OnExit, while the world that holds its body still exists.
            delete ball;
        }
        if (c.removal == Removal::Sensor)
        {
            delete trigger;
        }
        // Leaving and entering again gives the next case an empty world and a scene without
        // actors.
        scene.OnExit();
        scene.OnEnter();
        // The logged pointers now name deleted actors, so the log must not carry over to the next
        // case.
        log.clear();
    }
}

TEST_F(ScenePhysics, EventsOfShapesDestroyedBeforeTheDispatchAreSkipped)
{
    Recorder* floor = Make(0, 0.0f, 0.0f);
    Physics::AddBox(floor->body, {0.0f, 0.0f, 0.0f, 640.0f, 32.0f}, "Floor");
    Recorder* trigger = Make(0, 0.0f, -40.0f);
    Physics::AddSensorBox(trigger->body, {0.0f, 0.0f, 0.0f, 200.0f, 100.0f}, "Trigger");
    // Starts inside the trigger, which spans y from -90 to 10, and 8 px above the floor. It is
    // still inside once it rests at y = -32, so neither pair ends by itself.
    Recorder* ball = Make(1, 0.0f, -40.0f);
    Physics::AddCircle(ball->body, {}, 16.0f, "Ball");
    for (int i = 0; i < 60; ++i)
    {
        scene.StepPhysics();
    }
    // Exactly two calls, one per side, also mean that the ball landed once and did not bounce off
    // again.
    ASSERT_EQ(Calls(Kind::ContactBegin).size(), 2u) << "resting on the floor";
    ASSERT_EQ(Calls(Kind::SensorBegin).size(), 2u) << "inside the trigger";

    log.clear();
    Physics::DestroyBody(ball->body);
    scene.StepPhysics();
    // Box2D does report both ends, so the empty log shows that the scene skipped them and not that
    // there was nothing to tell.
    EXPECT_EQ(b2World_GetContactEvents(data.worldId).endCount, 1) << "the end events are there";
    EXPECT_EQ(b2World_GetSensorEvents(data.worldId).endCount, 1);
    EXPECT_TRUE(log.empty()) << "but name a shape that is gone";
}

TEST_F(ScenePhysics, ContactHandlerDestroyingBodiesLeavesTheRestOfTheDispatchSound)
{
    Recorder* floor = Make(0, 0.0f, 0.0f);
    Physics::AddBox(floor->body, {0.0f, 0.0f, 0.0f, 1280.0f, 32.0f}, "Floor");
    Recorder* left = Make(1, -200.0f, -100.0f);
    Physics::AddCircle(left->body, {}, 16.0f, "Ball");
    Recorder* right = Make(1, 200.0f, -100.0f);
    Physics::AddCircle(right->body, {}, 16.0f, "Ball");
    // Both balls land in the same step; whoever hears of it first destroys both balls' bodies.
    const auto destroyBalls = [&](Recorder&) {
        Physics::DestroyBody(left->body);
        Physics::DestroyBody(right->body);
    };
    floor->onBegin = destroyBalls;
    left->onBegin = destroyBalls;
    right->onBegin = destroyBalls;

    ASSERT_TRUE(StepUntil(Kind::ContactBegin));
    // Two events in one step are the point of this test: the second is still waiting when the
    // first handler destroys the shapes it names.
    ASSERT_EQ(b2World_GetContactEvents(data.worldId).beginCount, 2);
    const std::vector<Call> calls = Calls(Kind::ContactBegin);
    ASSERT_EQ(calls.size(), 2u) << "both sides of the first event, none of the second";
    // The floor may be either side of the pair, so the two calls are told apart by their receiver
    // and not by their place.
    const Call& byFloor = calls[0].receiver == floor ? calls[0] : calls[1];
    const Call& byBall = calls[0].receiver == floor ? calls[1] : calls[0];
    EXPECT_EQ(byFloor.receiver, floor);
    EXPECT_EQ(byFloor.info.ownTag, "Floor");
    EXPECT_EQ(byFloor.info.otherTag, "Ball");
    EXPECT_EQ(byBall.info.other, floor);
    EXPECT_EQ(byBall.info.ownTag, "Ball") << "taken before the first handler freed it";
    EXPECT_EQ(byBall.info.otherTag, "Floor");

    log.clear();
    // The bodies went away during the dispatch, so their end events can only turn up in a later
    // step.
    for (int i = 0; i < 3; ++i)
    {
        scene.StepPhysics();
    }
    EXPECT_TRUE(log.empty()) << "the destroyed bodies' end events are skipped";
}

TEST_F(ScenePhysics, SensorHandlerDestroyingTheVisitorsBodyStillTellsTheVisitor)
{
    Recorder* ball = Make(1, 64.0f, 0.0f);
    Physics::AddCircle(ball->body, {}, 16.0f, "Ball");
    b2Body_SetGravityScale(ball->body, 0.0f);
    Recorder* trigger = Make(0, 0.0f, 0.0f);
    Physics::AddSensorBox(trigger->body, {0.0f, 0.0f, 0.0f, 200.0f, 200.0f}, "Trigger");
    // Only the body goes and the visitor stays in the scene, unlike with RemoveActor, so it is
    // still called. Its tag has to be read before this handler runs, because the shape is gone
    // afterwards.
    trigger->onBegin = [&](Recorder&) { Physics::DestroyBody(ball->body); };

    scene.StepPhysics();
    const std::vector<Call> calls = Calls(Kind::SensorBegin);
    ASSERT_EQ(calls.size(), 2u) << "both actors are still in the scene";
    EXPECT_EQ(calls[1].receiver, ball);
    EXPECT_EQ(calls[1].info.ownTag, "Ball");
    EXPECT_EQ(calls[1].info.otherTag, "Trigger");
    // Matches AxisNormal, which gives zero as soon as one of the two shapes is no longer valid.
    EXPECT_TRUE(NormalIs(calls[1], {0.0f, 0.0f})) << "no direction from a body that is gone";
}

TEST_F(ScenePhysics, ExitDestroysTheWorldAfterItsActorsAndEntryMakesANewOne)
{
    // An actor that notes, as it is deleted, whether its body and the world were still there.
    struct Witness : Actor
    {
        // The results go through pointers to the test's locals, because the witness itself is
        // deleted by the time they are checked.
        GameData* context = nullptr;
        bool* bodyAlive = nullptr;
        bool* worldAlive = nullptr;
        Witness(GameData* context, bool* bodyAlive, bool* worldAlive)
            : Actor(nullptr), context(context), bodyAlive(bodyAlive), worldAlive(worldAlive)
        {}
        // Runs before the destructor of Actor, so it sees the body before the base class could
        // release it.
        ~Witness() override
        {
            *bodyAlive = b2Body_IsValid(body);
            *worldAlive = b2World_IsValid(context->worldId);
        }
    };
    // Both start as false, so the check after the exit also fails if the witness was never
    // deleted.
    bool bodyAlive = false;
    bool worldAlive = false;
    auto* witness = new Witness(&data, &bodyAlive, &worldAlive);
    scene.AddActor(witness);
    witness->body = Physics::CreateBody(data.worldId, 1, {}, witness, false);
    Physics::AddCircle(witness->body, {}, 16.0f, "Witness");
    // Copies of both ids: the exit deletes the witness and resets data.worldId, but the old ids
    // are needed to ask Box2D whether they are still valid.
    const b2BodyId body = witness->body;
    const b2WorldId first = data.worldId;
    ASSERT_TRUE(b2World_IsValid(first));

    scene.OnExit();
    EXPECT_TRUE(bodyAlive && worldAlive) << "actors go first, through their own body destruction";
    EXPECT_EQ(data.worldId, b2_nullWorldId);
    EXPECT_FALSE(b2World_IsValid(first));
    EXPECT_FALSE(b2Body_IsValid(body));
    scene.StepPhysics();  // without a world: nothing

    scene.OnEnter();
    EXPECT_TRUE(b2World_IsValid(data.worldId));
    // A Box2D id holds a generation besides its slot, so the new world differs from the old one
    // even if it takes the same slot.
    EXPECT_FALSE(data.worldId == first);

    // A scene that never entered owns no world: leaving it keeps the current one.
    Scene bystander(&data);
    // Both scenes share one GameData, so seeing a valid world there is not enough reason to
    // destroy it: a scene must do so only for a world it created on entry.
    bystander.OnExit();
    EXPECT_TRUE(b2World_IsValid(data.worldId));
}
