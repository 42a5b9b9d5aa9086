#pragma once

// Shared by the glue's own .cpp files only: the one place besides them that sees Box2D.

#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Physics/PhysicsTypes.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace PhysicsGlue
{

struct WorldRecord;
struct BodyRecord;

/// Kept in a fixture's 2.4 user data.
struct ShapeRecord
{
    b2Fixture* fixture = nullptr;
    BodyRecord* body = nullptr;
    b2ShapeId id;
    void* userData = nullptr;  ///< the game's record; not owned here, except as releaseUserData says
    /// Set by the Physics:: helpers on the ShapeUserData they attach: b2DestroyWorld frees what is still
    /// attached then. Cleared by b2Shape_SetUserData, since the new data is its caller's.
    void (*releaseUserData)(void* userData) = nullptr;
    b2ShapeType type = b2_polygonShape;
    b2Polygon polygon;     ///< as created, without 2.4's polygon skin (polygons)
    b2Circle circle;       ///< circles
    b2Capsule capsule;     ///< capsules; 2.4 holds them as a thin rounded core box
    b3Filter filter;       ///< full width; 2.4 gets the low 16 bits
    float density = 1.0f;  ///< kg per square metre; 2.4's fixture holds 0 (see UpdateBodyMass)
    bool enableContactEvents = true;
    bool enableSensorEvents = false;
};

/// Kept in a body's 2.4 user data.
struct BodyRecord
{
    b2Body* body = nullptr;
    WorldRecord* world = nullptr;
    b2BodyId id;
    void* userData = nullptr;  ///< the owner actor; not owned
};

/// Kept in a joint's 2.4 user data.
struct JointRecord
{
    b2Joint* joint = nullptr;
    WorldRecord* world = nullptr;
    b2JointId id;
    void* userData = nullptr;
};

/// Copies ids into event lists while 2.4 runs (game code never runs inside a step), filters sensor pairs
/// and releases records of objects 2.4 destroys along with a body.
class WorldListener final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener
{
public:
    explicit WorldListener(WorldRecord* world) : world(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    WorldRecord* world = nullptr;
};

struct EventLists
{
    std::vector<b2ContactBeginTouchEvent> contactBegin;
    std::vector<b2ContactEndTouchEvent> contactEnd;
    std::vector<b2SensorBeginTouchEvent> sensorBegin;
    std::vector<b2SensorEndTouchEvent> sensorEnd;

    void Clear();
};

struct WorldRecord
{
    std::unique_ptr<b2World> world;
    std::unique_ptr<WorldListener> listener;
    b2WorldId id;
    bool splitSubSteps = false;
    bool stepping = false;
    int rayCasts = 0;      ///< under way: their callbacks may read the world but not change it
    EventLists published;  ///< what the last step produced; read by the dispatch
    EventLists pending;    ///< raised outside a step; published by the next one
};

/// False, after an assert, while the world steps or a ray cast walks its tree: a change then cannot
/// happen in a sound game (2.4 aborts, or the walk reads freed nodes), so it is refused.
inline bool IsWritable(const WorldRecord* world)
{
    const bool isUnlocked = !world->world->IsLocked() && world->rayCasts == 0;
    SKARN_ASSERT(isUnlocked);
    return isUnlocked;
}

WorldRecord* GetWorld(b2WorldId id);
BodyRecord* GetBody(b2BodyId id);
ShapeRecord* GetShape(b2ShapeId id);
JointRecord* GetJoint(b2JointId id);

/// Registers a new record and gives it its id (the record's id field is filled in).
BodyRecord* AddBody(std::unique_ptr<BodyRecord> record, WorldRecord* world);
ShapeRecord* AddShape(std::unique_ptr<ShapeRecord> record, BodyRecord* body);
JointRecord* AddJoint(std::unique_ptr<JointRecord> record, WorldRecord* world);
/// Frees the slot and the record; the id reads invalid from now on.
void ReleaseBody(BodyRecord* record);
void ReleaseShape(ShapeRecord* record);
void ReleaseJoint(JointRecord* record);

// 2.4's user-data getters are not const though they change nothing.
inline BodyRecord* BodyOf(const b2Body* body)
{
    return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}
inline ShapeRecord* ShapeOf(const b2Fixture* fixture)
{
    return reinterpret_cast<ShapeRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline JointRecord* JointOf(const b2Joint* joint)
{
    return reinterpret_cast<JointRecord*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

/// 2.4 aborts on a non-finite position, angle, velocity or size: values pass through these first.
inline float Finite(float value, float fallback = 0.0f) { return std::isfinite(value) ? value : fallback; }
inline Vec2 Finite(Vec2 v) { return {Finite(v.x), Finite(v.y)}; }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Vec2 Rotate(b3Rot q, Vec2 v) { return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y}; }
inline Vec2 TransformPoint(const b3Transform& xf, Vec2 v) { return xf.p + Rotate(xf.q, v); }

/// The body while it may be changed; null for an invalid id, or (asserting) while its world is locked.
b2Body* WritableBody(b2BodyId bodyId);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline b3Rot FromB2(const b2Rot& q) { return {q.c, q.s}; }
inline float AngleOf(b3Rot q) { return b2Atan2(q.s, q.c); }
inline b2Transform ToB2(const b3Transform& xf)
{
    b2Transform out;
    out.p = ToB2(xf.p);
    out.q.Set(AngleOf(xf.q));
    return out;
}
inline b3Transform FromB2(const b2Transform& xf) { return {FromB2(xf.p), FromB2(xf.q)}; }

/// The body's mass from its shapes' densities. 2.4's fixtures carry density 0: its own mass reset knows
/// nothing of capsule ends and aborts on float rounding (a small shape far from the body's origin). Call it
/// whenever 2.4 may have reset the mass (fixture created or destroyed, type, fixed rotation, density).
void UpdateBodyMass(BodyRecord* body);

/// Tight box of one shape in world space.
b3AABB ComputeShapeAABB(const ShapeRecord* shape, const b2Transform& xf);

/// First hit of a ray with a shape, as 2.4's b2Fixture::RayCast, but with rounded polygons and capsules
/// met at their rounded surface (2.4's own cast meets only the core).
bool RayCastShape(const ShapeRecord* shape, const b2RayCastInput& input, b2RayCastOutput* output);

}
