// Bodies of the physics interface (PhysicsApi.h).

#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsInternal.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsGlue;

namespace
{

// Values outside the three named kinds fall to static, the kind that neither moves nor reacts.
// This overload converts only body types; vectors go through PhysicsGlue::ToB2, which the calls
// below spell out in full.
b2BodyType ToB2(b3BodyType type)
{
    switch (type)
    {
    case b3_dynamicBody:
        return b2_dynamicBody;
    case b3_kinematicBody:
        return b2_kinematicBody;
    default:
        return b2_staticBody;
    }
}

b3BodyType FromB2(b2BodyType type)
{
    switch (type)
    {
    case b2_dynamicBody:
        return b3_dynamicBody;
    case b2_kinematicBody:
        return b3_kinematicBody;
    default:
        return b3_staticBody;
    }
}

// Lookup behind the getters. It does not ask IsWritable, so reading stays possible while the world
// steps or a ray cast walks it. The const result keeps getters from calling 2.4's mutators by
// accident.
const b2Body* Readable(b2BodyId bodyId)
{
    BodyRecord* body = GetBody(bodyId);
    return body != nullptr ? body->body : nullptr;
}

}

namespace PhysicsGlue
{

// The gate for functions that change a 2.4 body: null both for an id that GetBody rejects and for
// a world that may not change now, so callers need just one null test. Use it, not Readable, in
// any new setter.
b2Body* WritableBody(b2BodyId bodyId)
{
    BodyRecord* body = GetBody(bodyId);
    return body != nullptr && IsWritable(body->world) ? body->body : nullptr;
}

}

b3BodyDef b2DefaultBodyDef() { return b3BodyDef{}; }

// A null def means the defaults. Unusable numbers are replaced here so that a body still comes
// into being, whereas the setters below mostly refuse them and keep the old value.
b2BodyId b2CreateBody(b2WorldId worldId, const b3BodyDef* def)
{
    WorldRecord* world = GetWorld(worldId);
    if (world == nullptr || !IsWritable(world))
    {
        return b2_nullBodyId;
    }
    const b3BodyDef d = def != nullptr ? *def : b3BodyDef{};
    b2BodyDef bd;
    bd.type = ToB2(d.type);
    bd.position = PhysicsGlue::ToB2(Finite(d.position));
    bd.angle = Finite(AngleOf(d.rotation));
    bd.linearVelocity = PhysicsGlue::ToB2(Finite(d.linearVelocity));
    // A body that cannot turn has no spin to start with; 2.4 would keep turning it at this speed.
    bd.angularVelocity = d.fixedRotation ? 0.0f : Finite(d.angularVelocity);
    // 2.4 aborts on negative damping too.
    bd.linearDamping = std::max(Finite(d.linearDamping), 0.0f);
    // Finite has to run inside std::max: std::max(NaN, 0.0f) compares false and hands the NaN
    // back. A damping of -0.5 becomes 0.
    bd.angularDamping = std::max(Finite(d.angularDamping), 0.0f);
    // The fallback is 1, ordinary gravity, because a scale of 0 would leave the body floating.
    bd.gravityScale = Finite(d.gravityScale, 1.0f);
    bd.allowSleep = d.enableSleep;
    bd.awake = d.isAwake;
    bd.fixedRotation = d.fixedRotation;
    bd.bullet = d.isBullet;
    bd.enabled = d.isEnabled;

    auto record = std::make_unique<BodyRecord>();
    // The game's pointer is kept in the record because 2.4's own user data slot is needed for the
    // way back from the b2Body to its record.
    record->userData = d.userData;
    // The record must exist before the 2.4 body, since CreateBody copies the definition, including
    // the record's address. Ownership moves to AddBody here; the raw pointer only borrows.
    BodyRecord* body = AddBody(std::move(record), world);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body);
    body->body = world->world->CreateBody(&bd);
    return body->id;
}

void b2DestroyBody(b2BodyId bodyId)
{
    // Looks up the record itself instead of using WritableBody, because the record is needed again
    // for the release at the end.
    BodyRecord* body = GetBody(bodyId);
    if (body == nullptr || !IsWritable(body->world))
    {
        return;
    }
    // 2.4 ends the contacts (the listener queues end events while the shape records still exist), then
    // says goodbye to each joint and fixture, which releases their records.
    body->world->world->DestroyBody(body->body);
    // Comes last: the call above reads the world and the 2.4 body from this record, and its
    // callbacks run while the record still exists.
    ReleaseBody(body);
}

bool b2Body_IsValid(b2BodyId bodyId) { return GetBody(bodyId) != nullptr; }

b2WorldId b2Body_GetWorld(b2BodyId bodyId)
{
    BodyRecord* body = GetBody(bodyId);
    return body != nullptr ? body->world->id : b2_nullWorldId;
}

// An invalid id also reads as static; ask b2Body_IsValid where the difference matters.
b3BodyType b2Body_GetType(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? FromB2(body->GetType()) : b3_staticBody;
}

void b2Body_SetType(b2BodyId bodyId, b3BodyType type)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetType(ToB2(type));
        // When the type changes, 2.4 recomputes the mass from its own fixtures, so the glue's
        // figure, which counts the round ends of capsules, has to be put back afterwards.
        UpdateBodyMass(BodyOf(body));
    }
}

// The body's origin, which differs from b2Body_GetWorldCenterOfMass when the shapes are not
// balanced around it.
Vec2 b2Body_GetPosition(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetPosition()) : Vec2{};
}

// Through the transform: 2.4's GetAngle is not wrapped to [-pi, pi].
b3Rot b2Body_GetRotation(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetTransform().q) : b3Rot{};
}

b3Transform b2Body_GetTransform(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetTransform()) : b3Transform{};
}

// A teleport: the velocities stay as they were. If either the position or the angle is not finite,
// neither is applied.
void b2Body_SetTransform(b2BodyId bodyId, Vec2 position, b3Rot rotation)
{
    const float angle = AngleOf(rotation);
    if (!IsFinite(position) || !std::isfinite(angle))
    {
        return;
    }
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetTransform(PhysicsGlue::ToB2(position), angle);
    }
}

// Undoes the body's translation, then its rotation. For a body at (2, 0) turned 90 degrees
// counter-clockwise, the world point (2, 1) is (1, 0) locally; b2Body_GetWorldPoint takes it back.
Vec2 b2Body_GetLocalPoint(b2BodyId bodyId, Vec2 worldPoint)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetLocalPoint(PhysicsGlue::ToB2(worldPoint))) : Vec2{};
}

Vec2 b2Body_GetWorldPoint(b2BodyId bodyId, Vec2 localPoint)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetWorldPoint(PhysicsGlue::ToB2(localPoint))) : Vec2{};
}

Vec2 b2Body_GetWorldCenterOfMass(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetWorldCenter()) : Vec2{};
}

Vec2 b2Body_GetLinearVelocity(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? PhysicsGlue::FromB2(body->GetLinearVelocity()) : Vec2{};
}

void b2Body_SetLinearVelocity(b2BodyId bodyId, Vec2 velocity)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && IsFinite(velocity))
    {
        body->SetLinearVelocity(PhysicsGlue::ToB2(velocity));
    }
}

float b2Body_GetAngularVelocity(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? body->GetAngularVelocity() : 0.0f;
}

void b2Body_SetAngularVelocity(b2BodyId bodyId, float angularVelocity)
{
    // 2.4 would turn a fixed-rotation body at that speed for ever.
    b2Body* body = WritableBody(bodyId);
    // Tests the flag as it is now, so a body that is to be freed and spun needs
    // b2Body_SetFixedRotation(id, false) first.
    if (body != nullptr && !body->IsFixedRotation() && std::isfinite(angularVelocity))
    {
        body->SetAngularVelocity(angularVelocity);
    }
}

// The point is in world metres, and its offset from the centre of mass adds torque: a force of (0,
// 10) applied 2 m to the right gives 20 N m. With wake false, 2.4 drops the force on a sleeping
// body.
void b2Body_ApplyForce(b2BodyId bodyId, Vec2 force, Vec2 point, bool wake)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && IsFinite(force) && IsFinite(point))
    {
        body->ApplyForce(PhysicsGlue::ToB2(force), PhysicsGlue::ToB2(point), wake);
    }
}

void b2Body_ApplyForceToCenter(b2BodyId bodyId, Vec2 force, bool wake)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && IsFinite(force))
    {
        body->ApplyForceToCenter(PhysicsGlue::ToB2(force), wake);
    }
}

void b2Body_ApplyLinearImpulse(b2BodyId bodyId, Vec2 impulse, Vec2 point, bool wake)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && IsFinite(impulse) && IsFinite(point))
    {
        body->ApplyLinearImpulse(PhysicsGlue::ToB2(impulse), PhysicsGlue::ToB2(point), wake);
    }
}

// Changes the velocity at once, without spin: an impulse of 6 along x adds 3 m/s to a body of 2
// kg. A force instead acts over the next step.
void b2Body_ApplyLinearImpulseToCenter(b2BodyId bodyId, Vec2 impulse, bool wake)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && IsFinite(impulse))
    {
        body->ApplyLinearImpulseToCenter(PhysicsGlue::ToB2(impulse), wake);
    }
}

void b2Body_SetLinearDamping(b2BodyId bodyId, float linearDamping)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetLinearDamping(std::max(Finite(linearDamping), 0.0f));
    }
}

void b2Body_SetAngularDamping(b2BodyId bodyId, float angularDamping)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetAngularDamping(std::max(Finite(angularDamping), 0.0f));
    }
}

bool b2Body_IsEnabled(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr && body->IsEnabled();
}

void b2Body_Disable(b2BodyId bodyId)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        // 2.4 keeps the fixtures and joints and removes only the collision proxies and contacts,
        // so b2Body_Enable can bring the body back; its contacts then form in the next step.
        body->SetEnabled(false);
    }
}

void b2Body_Enable(b2BodyId bodyId)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetEnabled(true);
    }
}

bool b2Body_IsFixedRotation(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr && body->IsFixedRotation();
}

void b2Body_SetFixedRotation(b2BodyId bodyId, bool flag)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        body->SetFixedRotation(flag);
        // Changing the flag clears the spin and makes 2.4 recompute mass and inertia, so the
        // glue's mass must be applied again, as in b2Body_SetType.
        UpdateBodyMass(BodyOf(body));
    }
}

// An invalid id gives 1, the default scale, not 0.
float b2Body_GetGravityScale(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? body->GetGravityScale() : 1.0f;
}

void b2Body_SetGravityScale(b2BodyId bodyId, float gravityScale)
{
    b2Body* body = WritableBody(bodyId);
    if (body != nullptr && std::isfinite(gravityScale))
    {
        body->SetGravityScale(gravityScale);
    }
}

float b2Body_GetMass(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    return body != nullptr ? body->GetMass() : 0.0f;
}

void b2Body_ApplyMassFromShapes(b2BodyId bodyId)
{
    if (b2Body* body = WritableBody(bodyId))
    {
        UpdateBodyMass(BodyOf(body));
    }
}

// Touches only the record and no 2.4 state, so it needs no writable world. The old pointer is not
// freed.
void b2Body_SetUserData(b2BodyId bodyId, void* userData)
{
    if (BodyRecord* body = GetBody(bodyId))
    {
        body->userData = userData;
    }
}

void* b2Body_GetUserData(b2BodyId bodyId)
{
    BodyRecord* body = GetBody(bodyId);
    return body != nullptr ? body->userData : nullptr;
}

// Counts fixtures, while b2Body_GetShapes passes over those without a record. Size the array by
// this count, but loop over the number that b2Body_GetShapes returns.
int b2Body_GetShapeCount(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    int count = 0;
    for (const b2Fixture* f = body != nullptr ? body->GetFixtureList() : nullptr; f != nullptr;
         f = f->GetNext())
    {
        ++count;
    }
    return count;
}

// With three shapes and a capacity of 2, two ids are written and 2 is returned; a capacity of 0
// leaves the array untouched. 2.4 puts new fixtures at the head of its list, so the newest shape
// comes first.
int b2Body_GetShapes(b2BodyId bodyId, b2ShapeId* shapeArray, int capacity)
{
    const b2Body* body = Readable(bodyId);
    int count = 0;
    for (const b2Fixture* f = body != nullptr ? body->GetFixtureList() : nullptr;
         f != nullptr && count < capacity; f = f->GetNext())
    {
        if (const ShapeRecord* shape = ShapeOf(f))
        {
            shapeArray[count++] = shape->id;
        }
    }
    return count;
}

b3AABB b2Body_ComputeAABB(b2BodyId bodyId)
{
    const b2Body* body = Readable(bodyId);
    if (body == nullptr)
    {
        return {};
    }
    const Vec2 p = PhysicsGlue::FromB2(body->GetPosition());
    b3AABB box{p, p};
    // The first shape replaces the starting box instead of growing it, or the body's origin would
    // always be included. A body at (0, 0) with one shape from (3, 1) to (5, 2) gives just that
    // box.
    bool first = true;
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        const ShapeRecord* shape = ShapeOf(f);
        if (shape == nullptr)
        {
            continue;
        }
        const b3AABB s = ComputeShapeAABB(shape, body->GetTransform());
        if (first)
        {
            box = s;
            first = false;
            continue;
        }
        // Each axis grows on its own: (3, 1)-(5, 2) joined with (4, 0)-(6, 1) gives (3, 0)-(6, 2).
        box.lowerBound = {std::min(box.lowerBound.x, s.lowerBound.x),
                          std::min(box.lowerBound.y, s.lowerBound.y)};
        box.upperBound = {std::max(box.upperBound.x, s.upperBound.x),
                          std::max(box.upperBound.y, s.upperBound.y)};
    }
    return box;
}
