#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <cmath>
#include <string>

// The scene's physics world: made on entry, destroyed on exit, stepped at a fixed rate, and the
// contact and sensor events of each step handed to the actors (who calls OnContactBegin,
// OnSensorBegin and the rest).

namespace
{
constexpr float PhysicsTimeStep = 1.0f / 60.0f;  // seconds, whatever the frame time

// One side of a physics event. Copied out of the shape's user data before any handler runs: a
// handler that destroys a body frees the records of its shapes.
struct EventSide
{
    Actor* actor = nullptr;  // borrowed; null for a shape without user data
    std::string tag;
};

EventSide SideOf(b2ShapeId shape)
{
    const auto* data = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
    if (!data)
    {
        return {};
    }
    return {data->actor, data->tag};
}

ContactInfo SeenBy(const EventSide& own, const EventSide& other, Vec2 normal)
{
    return {other.actor, normal, own.tag, other.tag};
}

using ContactHandler = void (Actor::*)(ContactInfo);

// A contact pair: A's actor first with the normal as given, then B's with it negated.
void DeliverContact(const EventSide& a, const EventSide& b, Vec2 normalFromA, ContactHandler handler)
{
    if (a.actor)
    {
        (a.actor->*handler)(SeenBy(a, b, normalFromA));
    }
    if (b.actor)
    {
        (b.actor->*handler)(SeenBy(b, a, -normalFromA));
    }
}

bool BothValid(b2ShapeId a, b2ShapeId b) { return b2Shape_IsValid(a) && b2Shape_IsValid(b); }
}

void Scene::CreatePhysicsWorld()
{
    if (!gameData)
    {
        return;
    }
    // A fresh world on every entry; the scene's exit destroys it again.
    const b2WorldId world = b2CreateWorld(&gameData->worldDef);
    b2World_EnableSleeping(world, false);
    LogLine("Physics World created", LogLevel::Success, false);
    gameData->worldId = world;
    physicsWorld = world;
}

void Scene::DestroyPhysicsWorld()
{
    // Only the world this scene made: a scene that never entered leaves the current one alone.
    b2DestroyWorld(physicsWorld);
    if (gameData && gameData->worldId == physicsWorld)
    {
        gameData->worldId = b2_nullWorldId;
    }
    physicsWorld = b2_nullWorldId;
}

void Scene::StepPhysics()
{
    if (!gameData || !b2World_IsValid(gameData->worldId))
    {
        return;
    }
    const b2WorldId world = gameData->worldId;
    b2World_Step(world, PhysicsTimeStep, gameData->subSteps);
    DispatchContactEvents(world);
    DispatchSensorEvents(world);
}

Vec2 Scene::AxisNormal(b2ShapeId a, b2ShapeId b)
{
    if (!BothValid(a, b))
    {
        return {0.0f, 0.0f};
    }
    const Vec2 d = b2Body_GetPosition(b2Shape_GetBody(b)) - b2Body_GetPosition(b2Shape_GetBody(a));
    if (std::fabs(d.x) >= std::fabs(d.y))
    {
        return {d.x >= 0.0f ? 1.0f : -1.0f, 0.0f};
    }
    return {0.0f, d.y >= 0.0f ? 1.0f : -1.0f};
}

// The event arrays stay as they are while handlers run: whatever a handler destroys raises its end
// events for the next step. An event is dropped when a shape of it is gone by the time it comes up.
void Scene::DispatchContactEvents(b2WorldId world)
{
    const b2ContactEvents events = b2World_GetContactEvents(world);
    for (int i = 0; i < events.beginCount; ++i)
    {
        const b2ContactBeginTouchEvent& event = events.beginEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB), event.manifold.normal,
                           &Actor::OnContactBegin);
        }
    }
    for (int i = 0; i < events.endCount; ++i)
    {
        const b2ContactEndTouchEvent& event = events.endEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB),
                           AxisNormal(event.shapeIdA, event.shapeIdB), &Actor::OnContactEnd);
        }
    }
    for (int i = 0; i < events.hitCount; ++i)
    {
        const b2ContactHitEvent& event = events.hitEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB), event.normal,
                           &Actor::OnContactHit);
        }
    }
}

// The sensor's actor first, then the visitor's; each normal points from the receiver's body toward
// the other's, taken when that call is made.
void Scene::DispatchSensorEvents(b2WorldId world)
{
    const b2SensorEvents events = b2World_GetSensorEvents(world);
    for (int i = 0; i < events.beginCount; ++i)
    {
        const b2ShapeId sensorShape = events.beginEvents[i].sensorShapeId;
        const b2ShapeId visitorShape = events.beginEvents[i].visitorShapeId;
        if (!BothValid(sensorShape, visitorShape))
        {
            continue;
        }
        const EventSide sensor = SideOf(sensorShape);
        const EventSide visitor = SideOf(visitorShape);
        if (sensor.actor)
        {
            sensor.actor->OnSensorBegin(SeenBy(sensor, visitor, AxisNormal(sensorShape, visitorShape)));
        }
        // A trigger may take the visitor (or itself) out of the scene: then the visitor hears nothing.
        if (sensor.actor && visitor.actor && HasActor(sensor.actor) && HasActor(visitor.actor))
        {
            visitor.actor->OnSensorBegin(SeenBy(visitor, sensor, AxisNormal(visitorShape, sensorShape)));
        }
    }
    for (int i = 0; i < events.endCount; ++i)
    {
        const b2ShapeId sensorShape = events.endEvents[i].sensorShapeId;
        const b2ShapeId visitorShape = events.endEvents[i].visitorShapeId;
        if (!BothValid(sensorShape, visitorShape))
        {
            continue;
        }
        const EventSide sensor = SideOf(sensorShape);
        const EventSide visitor = SideOf(visitorShape);
        if (sensor.actor)
        {
            sensor.actor->OnSensorEnd(SeenBy(sensor, visitor, AxisNormal(sensorShape, visitorShape)));
        }
        if (visitor.actor)
        {
            visitor.actor->OnSensorEnd(SeenBy(visitor, sensor, AxisNormal(visitorShape, sensorShape)));
        }
    }
}

bool Scene::HasActor(Actor* actor) const { return actors && actors->Contains(actor); }
