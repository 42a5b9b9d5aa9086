#pragma once

#include "Miscellaneous/Physics/PhysicsTypes.h"

// Box2D 3's C functions, carried out on Box2D 2.4 by the glue (the only code that includes Box2D). Part
// of Physics.h, which says how names are spelt, which units apply and what an invalid id does.

b2WorldDef b2DefaultWorldDef();
b3BodyDef b2DefaultBodyDef();
b2ShapeDef b2DefaultShapeDef();
b3Filter b2DefaultFilter();
b2QueryFilter b2DefaultQueryFilter();
b3DistanceJointDef b2DefaultDistanceJointDef();
b3RevoluteJointDef b2DefaultRevoluteJointDef();
/// Every callback does nothing; only drawShapes is on.
b2DebugDraw b2DefaultDebugDraw();

b3Rot b2MakeRot(float radians);
/// In [-pi, pi].
float b2Rot_GetAngle(b3Rot q);

// World.
/// The null id (and an error in the log) for a gravity that is not finite.
b2WorldId b2CreateWorld(const b2WorldDef* def);
/// Destroys every body, shape and joint of the world with it; their ids read invalid afterwards. The
/// ShapeUserData of shapes made by the Physics:: helpers goes with them.
void b2DestroyWorld(b2WorldId worldId);
bool b2World_IsValid(b2WorldId worldId);
/// Collects this step's events (and those raised since the last step, such as a destroyed body's end
/// events); the previous step's event arrays are released.
void b2World_Step(b2WorldId worldId, float timeStep, int subStepCount);
/// Keeps the old gravity when the new one is not finite.
void b2World_SetGravity(b2WorldId worldId, Vec2 gravity);
Vec2 b2World_GetGravity(b2WorldId worldId);
void b2World_EnableSleeping(b2WorldId worldId, bool flag);
b2ContactEvents b2World_GetContactEvents(b2WorldId worldId);
b2SensorEvents b2World_GetSensorEvents(b2WorldId worldId);
/// Calls fcn for the shapes along origin .. origin + translation that pass the filter; a zero-length ray
/// meets nothing. fcn may read the world but not change it.
void b2World_CastRay(b2WorldId worldId, Vec2 origin, Vec2 translation, b2QueryFilter filter,
                     b2CastResultFcn* fcn, void* context);
void b2World_Draw(b2WorldId worldId, b2DebugDraw* draw);

// Body.
/// The null id when the world is invalid.
b2BodyId b2CreateBody(b2WorldId worldId, const b3BodyDef* def);
/// Destroys its shapes and the joints attached to it. Touching shapes produce end events, published by
/// the next step.
void b2DestroyBody(b2BodyId bodyId);
bool b2Body_IsValid(b2BodyId bodyId);
b2WorldId b2Body_GetWorld(b2BodyId bodyId);
b3BodyType b2Body_GetType(b2BodyId bodyId);
void b2Body_SetType(b2BodyId bodyId, b3BodyType type);
Vec2 b2Body_GetPosition(b2BodyId bodyId);
b3Rot b2Body_GetRotation(b2BodyId bodyId);
b3Transform b2Body_GetTransform(b2BodyId bodyId);
void b2Body_SetTransform(b2BodyId bodyId, Vec2 position, b3Rot rotation);
Vec2 b2Body_GetLocalPoint(b2BodyId bodyId, Vec2 worldPoint);
Vec2 b2Body_GetWorldPoint(b2BodyId bodyId, Vec2 localPoint);
Vec2 b2Body_GetWorldCenterOfMass(b2BodyId bodyId);
Vec2 b2Body_GetLinearVelocity(b2BodyId bodyId);
void b2Body_SetLinearVelocity(b2BodyId bodyId, Vec2 velocity);
float b2Body_GetAngularVelocity(b2BodyId bodyId);
/// Nothing for a fixed-rotation body (which also starts without the spin its definition gives).
void b2Body_SetAngularVelocity(b2BodyId bodyId, float angularVelocity);
void b2Body_ApplyForce(b2BodyId bodyId, Vec2 force, Vec2 point, bool wake);
void b2Body_ApplyForceToCenter(b2BodyId bodyId, Vec2 force, bool wake);
void b2Body_ApplyLinearImpulse(b2BodyId bodyId, Vec2 impulse, Vec2 point, bool wake);
void b2Body_ApplyLinearImpulseToCenter(b2BodyId bodyId, Vec2 impulse, bool wake);
void b2Body_SetLinearDamping(b2BodyId bodyId, float linearDamping);
void b2Body_SetAngularDamping(b2BodyId bodyId, float angularDamping);
bool b2Body_IsEnabled(b2BodyId bodyId);
/// Disabling ends its contacts (end events published by the next step).
void b2Body_Disable(b2BodyId bodyId);
void b2Body_Enable(b2BodyId bodyId);
bool b2Body_IsFixedRotation(b2BodyId bodyId);
void b2Body_SetFixedRotation(b2BodyId bodyId, bool flag);
float b2Body_GetGravityScale(b2BodyId bodyId);
void b2Body_SetGravityScale(b2BodyId bodyId, float gravityScale);
/// kg; capsules count with their rounded ends.
float b2Body_GetMass(b2BodyId bodyId);
/// Recomputes the mass from the shapes' densities.
void b2Body_ApplyMassFromShapes(b2BodyId bodyId);
void b2Body_SetUserData(b2BodyId bodyId, void* userData);
void* b2Body_GetUserData(b2BodyId bodyId);
int b2Body_GetShapeCount(b2BodyId bodyId);
/// Fills at most capacity ids; returns how many were written.
int b2Body_GetShapes(b2BodyId bodyId, b2ShapeId* shapeArray, int capacity);
/// The tight box around its shapes (no collision skin); {position, position} without shapes.
b3AABB b2Body_ComputeAABB(b2BodyId bodyId);

// Shape geometry.
/// Count 0 for fewer than 3 usable points (welded, collinear or too many discarded).
b2Hull b2ComputeHull(const Vec2* points, int count);
/// Count 0 when the hull is.
b2Polygon b2MakePolygon(const b2Hull* hull, float radius);
b2Polygon b2MakeBox(float halfWidth, float halfHeight);
b2Polygon b2MakeOffsetBox(float halfWidth, float halfHeight, Vec2 center, b3Rot rotation);
b2Polygon b2MakeRoundedBox(float halfWidth, float halfHeight, float radius);

// Shape. Creation returns the null id for an invalid body or degenerate geometry.
b2ShapeId b2CreatePolygonShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Polygon* polygon);
b2ShapeId b2CreateCircleShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Circle* circle);
/// The null id for a radius that is not finite.
b2ShapeId b2CreateCapsuleShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Capsule* capsule);
/// The shape's user data is the caller's to release. The body's mass is always updated (2.4 insists).
void b2DestroyShape(b2ShapeId shapeId, bool updateBodyMass);
bool b2Shape_IsValid(b2ShapeId shapeId);
b2ShapeType b2Shape_GetType(b2ShapeId shapeId);
b2BodyId b2Shape_GetBody(b2ShapeId shapeId);
bool b2Shape_IsSensor(b2ShapeId shapeId);
/// The new data is the caller's: the world will not free it, nor the data it replaces.
void b2Shape_SetUserData(b2ShapeId shapeId, void* userData);
void* b2Shape_GetUserData(b2ShapeId shapeId);
b3Filter b2Shape_GetFilter(b2ShapeId shapeId);
/// Takes effect for the next step's contacts.
void b2Shape_SetFilter(b2ShapeId shapeId, b3Filter filter);
void b2Shape_EnableContactEvents(b2ShapeId shapeId, bool flag);
bool b2Shape_AreContactEventsEnabled(b2ShapeId shapeId);
void b2Shape_EnableSensorEvents(b2ShapeId shapeId, bool flag);
bool b2Shape_AreSensorEventsEnabled(b2ShapeId shapeId);
void b2Shape_SetFriction(b2ShapeId shapeId, float friction);
float b2Shape_GetFriction(b2ShapeId shapeId);
void b2Shape_SetRestitution(b2ShapeId shapeId, float restitution);
float b2Shape_GetRestitution(b2ShapeId shapeId);
void b2Shape_SetDensity(b2ShapeId shapeId, float density, bool updateBodyMass);
float b2Shape_GetDensity(b2ShapeId shapeId);
/// Geometry in the body's frame, as created (no collision skin).
b2Polygon b2Shape_GetPolygon(b2ShapeId shapeId);
b2Circle b2Shape_GetCircle(b2ShapeId shapeId);
b2Capsule b2Shape_GetCapsule(b2ShapeId shapeId);
/// New geometry for a polygon shape, in the body's frame; the id, filter, sensor and event flags and user
/// data stay, and so does the body's mass. Contacts follow from the next step. Nothing for a circle or a
/// degenerate polygon.
void b2Shape_SetPolygon(b2ShapeId shapeId, const b2Polygon* polygon);

// Joint. Creation returns the null id when a body is invalid or the bodies are in different worlds.
b2JointId b2CreateDistanceJoint(b2WorldId worldId, const b3DistanceJointDef* def);
b2JointId b2CreateRevoluteJoint(b2WorldId worldId, const b3RevoluteJointDef* def);
void b2DestroyJoint(b2JointId jointId);
bool b2Joint_IsValid(b2JointId jointId);
b2BodyId b2Joint_GetBodyA(b2JointId jointId);
b2BodyId b2Joint_GetBodyB(b2JointId jointId);
float b2DistanceJoint_GetLength(b2JointId jointId);
float b2DistanceJoint_GetMinLength(b2JointId jointId);
float b2DistanceJoint_GetMaxLength(b2JointId jointId);
/// Current distance between the two anchors.
float b2DistanceJoint_GetCurrentLength(b2JointId jointId);
float b2RevoluteJoint_GetLowerLimit(b2JointId jointId);
float b2RevoluteJoint_GetUpperLimit(b2JointId jointId);
