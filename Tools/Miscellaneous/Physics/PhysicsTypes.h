#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <cstdint>
#include <limits>

// Value types of the physics interface, part of Physics.h (which states the naming rule). Everything here
// is in Box2D units: metres, radians, y up. These headers never include Box2D: only the physics glue does.

// Value ids of physics objects. An id holds a slot (index1 = slot + 1, 0 is null) and the slot's
// generation when it was made, so an id of a destroyed object never reads valid again.

struct b2WorldId
{
    uint16_t index1 = 0;
    uint16_t generation = 0;
};

struct b2BodyId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

struct b2ShapeId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

struct b2JointId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

inline constexpr b2WorldId b2_nullWorldId{};
inline constexpr b2BodyId b2_nullBodyId{};
inline constexpr b2ShapeId b2_nullShapeId{};
inline constexpr b2JointId b2_nullJointId{};

/// Same object (index, world and generation); says nothing about validity.
constexpr bool operator==(b2WorldId a, b2WorldId b)
{
    return a.index1 == b.index1 && a.generation == b.generation;
}
constexpr bool operator==(b2BodyId a, b2BodyId b)
{
    return a.index1 == b.index1 && a.world0 == b.world0 && a.generation == b.generation;
}
constexpr bool operator==(b2ShapeId a, b2ShapeId b)
{
    return a.index1 == b.index1 && a.world0 == b.world0 && a.generation == b.generation;
}
constexpr bool operator==(b2JointId a, b2JointId b)
{
    return a.index1 == b.index1 && a.world0 == b.world0 && a.generation == b.generation;
}

/// Rotation as cosine and sine (in that order). Build it with b2MakeRot, never by braces from an angle.
struct b3Rot
{
    float c = 1.0f;
    float s = 0.0f;
};

struct b3Transform
{
    Vec2 p;
    b3Rot q;
};

struct b3AABB
{
    Vec2 lowerBound;
    Vec2 upperBound;
};

enum b3BodyType
{
    b3_staticBody = 0,
    b3_kinematicBody = 1,
    b3_dynamicBody = 2,
};

enum b2ShapeType
{
    b2_circleShape,
    b2_capsuleShape,
    b2_polygonShape,
};

/// 64 bits here; only the low 16 reach the simulation (the game uses bits 0x1 to 0x80).
struct b3Filter
{
    uint64_t categoryBits = 0x1;
    uint64_t maskBits = std::numeric_limits<uint64_t>::max();
    int groupIndex = 0;
};

/// What a query (ray cast) is: it meets a shape when each side's mask accepts the other's category.
struct b2QueryFilter
{
    uint64_t categoryBits = 0x1;
    uint64_t maskBits = std::numeric_limits<uint64_t>::max();
};

/// What a new world is made from (metres, y up).
struct b2WorldDef
{
    Vec2 gravity{0.0f, -10.0f};
    bool enableSleep = true;
    /// b2World_Step runs its sub-steps as that many whole steps of timeStep / subStepCount (steadier
    /// stiff springs, about three times the cost) instead of one step with them as position iterations.
    bool splitSubSteps = false;
};

struct b3BodyDef
{
    b3BodyType type = b3_staticBody;
    Vec2 position;
    b3Rot rotation;
    Vec2 linearVelocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    void* userData = nullptr;  ///< not owned
    bool enableSleep = true;
    bool isAwake = true;
    bool fixedRotation = false;
    bool isBullet = false;
    bool isEnabled = true;
};

struct b2ShapeDef
{
    void* userData = nullptr;  ///< not owned
    float friction = 0.6f;
    float restitution = 0.0f;
    float density = 1.0f;
    b3Filter filter;
    bool isSensor = false;
    bool enableContactEvents = true;
    bool enableSensorEvents = false;
};

inline constexpr int b2_maxPolygonVertexCount = 8;

/// Convex points in counter-clockwise order, welded and without collinear points; count 0 when degenerate.
struct b2Hull
{
    Vec2 points[b2_maxPolygonVertexCount];
    int count = 0;
};

/// A convex polygon in its body's frame, rounded by radius.
struct b2Polygon
{
    Vec2 vertices[b2_maxPolygonVertexCount];
    Vec2 normals[b2_maxPolygonVertexCount];
    Vec2 centroid;
    float radius = 0.0f;
    int count = 0;
};

struct b2Circle
{
    Vec2 center;
    float radius = 0.0f;
};

struct b2Capsule
{
    Vec2 center1;
    Vec2 center2;
    float radius = 0.0f;
};

/// A spring when enableSpring is on (hertz 0: no force); the limit keeps the length in [minLength, maxLength];
/// without either it holds the bodies at length.
struct b3DistanceJointDef
{
    b2BodyId bodyIdA;
    b2BodyId bodyIdB;
    Vec2 localAnchorA;
    Vec2 localAnchorB;
    float length = 1.0f;
    bool enableSpring = false;
    float hertz = 0.0f;
    float dampingRatio = 0.0f;
    bool enableLimit = false;
    float minLength = 0.0f;
    float maxLength = std::numeric_limits<float>::max();
    bool collideConnected = false;
    void* userData = nullptr;  ///< not owned
};

struct b3RevoluteJointDef
{
    b2BodyId bodyIdA;
    b2BodyId bodyIdB;
    Vec2 localAnchorA;
    Vec2 localAnchorB;
    float referenceAngle = 0.0f;
    bool enableLimit = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool collideConnected = false;
    void* userData = nullptr;  ///< not owned
};

struct b3Manifold
{
    Vec2 normal;  ///< unit, from shape A toward shape B
    int pointCount = 0;
};

struct b2ContactBeginTouchEvent
{
    b2ShapeId shapeIdA;
    b2ShapeId shapeIdB;
    b3Manifold manifold;
};

struct b2ContactEndTouchEvent
{
    b2ShapeId shapeIdA;
    b2ShapeId shapeIdB;
};

/// Never produced: hit events are not enabled in this game.
struct b2ContactHitEvent
{
    b2ShapeId shapeIdA;
    b2ShapeId shapeIdB;
    Vec2 point;
    Vec2 normal;
    float approachSpeed = 0.0f;
};

/// The arrays stay valid until the world's next step or its destruction. Shape ids may already be
/// invalid (a destroyed body's end events): whoever dispatches checks them with b2Shape_IsValid.
struct b2ContactEvents
{
    const b2ContactBeginTouchEvent* beginEvents = nullptr;
    const b2ContactEndTouchEvent* endEvents = nullptr;
    const b2ContactHitEvent* hitEvents = nullptr;
    int beginCount = 0;
    int endCount = 0;
    int hitCount = 0;
};

struct b2SensorBeginTouchEvent
{
    b2ShapeId sensorShapeId;
    b2ShapeId visitorShapeId;
};

struct b2SensorEndTouchEvent
{
    b2ShapeId sensorShapeId;
    b2ShapeId visitorShapeId;
};

/// Same lifetime and validity rules as b2ContactEvents.
struct b2SensorEvents
{
    const b2SensorBeginTouchEvent* beginEvents = nullptr;
    const b2SensorEndTouchEvent* endEvents = nullptr;
    int beginCount = 0;
    int endCount = 0;
};

/// Called for each shape a ray meets: return -1 to skip the shape, 0 to stop, the fraction to clip the
/// ray there, 1 to go on unclipped. Point and normal in world metres.
using b2CastResultFcn = float(b2ShapeId shapeId, Vec2 point, Vec2 normal, float fraction, void* context);

/// 0xRRGGBB.
enum b2HexColor : uint32_t
{
    b2_colorBlack = 0x000000,
    b2_colorWhite = 0xFFFFFF,
    b2_colorRed = 0xFF0000,
    b2_colorGreen = 0x00FF00,
    b2_colorGray = 0x808080,
    b2_colorPaleGreen = 0x98FB98,
    b2_colorRoyalBlue = 0x4169E1,
    b2_colorPink = 0xFFC0CB,
    b2_colorWheat = 0xF5DEB3,
    b2_colorDarkSeaGreen = 0x8FBC8F,
};

/// How b2World_Draw shows a world: shapes with their local geometry and transform, so a callback can
/// place them itself. context is handed back unchanged to every callback.
struct b2DebugDraw
{
    void (*DrawPolygonFcn)(const Vec2* vertices, int vertexCount, b2HexColor color, void* context) = nullptr;
    void (*DrawSolidPolygonFcn)(b3Transform transform, const Vec2* vertices, int vertexCount, float radius,
                                b2HexColor color, void* context) = nullptr;
    void (*DrawCircleFcn)(Vec2 center, float radius, b2HexColor color, void* context) = nullptr;
    void (*DrawSolidCircleFcn)(b3Transform transform, float radius, b2HexColor color,
                               void* context) = nullptr;
    void (*DrawSolidCapsuleFcn)(Vec2 p1, Vec2 p2, float radius, b2HexColor color, void* context) = nullptr;
    void (*DrawSegmentFcn)(Vec2 p1, Vec2 p2, b2HexColor color, void* context) = nullptr;
    void (*DrawTransformFcn)(b3Transform transform, void* context) = nullptr;
    void (*DrawPointFcn)(Vec2 p, float size, b2HexColor color, void* context) = nullptr;
    void (*DrawStringFcn)(Vec2 p, const char* s, b2HexColor color, void* context) = nullptr;
    bool drawShapes = true;
    bool drawJoints = false;
    bool drawMass = false;
    /// Not owned. SFML callbacks: the sf::RenderTarget* drawn into, not GameData*, as a scene draws anywhere.
    void* context = nullptr;
};
