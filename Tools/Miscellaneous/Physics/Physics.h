#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsDebugDraw.h"
#include "Miscellaneous/Physics/PhysicsTypes.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Actor;

// Physics for the game: the one header to include (the headers above are its parts).
//
// Box2D 2.4.1 runs underneath and only the glue's own .cpp files see it. The game is written against
// Box2D 3's C interface instead: value ids with generations, event lists read after each step, capsules,
// ray casts with a callback, debug drawing through callbacks.
//
// Which prefix a name carries:
// - b2: Box2D 3's own name, kept as is (b2CreateWorld, b2Body_GetPosition, b2ShapeDef, b2BodyId,
//   b2_nullBodyId, b2Polygon ...). 2.4 has no symbol of these names.
// - b3: a Box2D 3 name that 2.4 already uses for something else, so it cannot be b2 here: b3Rot,
//   b3Transform, b3AABB, b3Filter, b3BodyDef, b3BodyType (b3_staticBody, b3_kinematicBody,
//   b3_dynamicBody), b3DistanceJointDef, b3RevoluteJointDef, b3Manifold. Nothing else is b3.
// - Vectors are the game's Vec2 (Box2D 3's b2Vec2 is taken by 2.4 too).
// - The Physics namespace: the game's helpers below (screen units) and PhysicsUnits.h's conversions.
// A new function takes Box2D 3's name and signature, with the b3 spelling for the types listed above.
//
// Units: b2 functions use Box2D's (metres, radians counter-clockwise, y up); Physics:: helpers use the
// screen's (pixels, degrees clockwise, y down), converted in PhysicsUnits.h and nowhere else.
// Ids: objects live in process-wide slot tables. A call with an invalid or stale id does nothing and
// returns a null id, zero or false: that is the contract, not an error. Destroying a world invalidates the
// ids of all its objects. Changing a world while it steps or while a ray cast walks it cannot happen in
// a sound game: it asserts and changes nothing.

// The game's way into physics: bodies, shapes, joints and ropes made from screen units.

/// The user data of every shape made here. Belongs to its shape: Physics::DestroyBody and
/// Physics::DestroyShape delete it, and b2DestroyWorld deletes what bodies still alive leave behind.
/// b2DestroyBody and b2DestroyShape leave it to their caller.
struct ShapeUserData
{
    Actor* actor = nullptr;  ///< the body's owner; not owned
    std::string tag;         ///< the shape's role ("Enemy", "Platform" ...), compared by value
};

/// Pixels and degrees: a body's position, or a shape's centre relative to its body.
struct PhysicsRect
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// What a rope is built from. Pixels unless said otherwise.
struct RopeBuildParams
{
    Vec2 anchorA;                  ///< the top of the rope
    bool hasSecondAnchor = false;  ///< otherwise the rope hangs straight down from anchorA
    Vec2 anchorB;
    int linkCount = 2;  ///< segments; at most MaxRopeSegments are built
    float linkDistance = 32.0f;
    int shapeKind =
        0;  ///< 0 capsules on distance springs, 1 rounded boxes on hinges, 2 capsules on stiff hinges
    float flexibility = 0.5f;  ///< 0 stiff .. 1 loose
    float density = 1.0f;
    float thickness = 0.0f;  ///< <= 0: automatic
    float slack = 0.0f;      ///< extra length spread over the springs of kind 0, mostly in the middle
    bool collideConnected = false;
};

struct RopeBodies
{
    std::vector<b2BodyId> segments;  ///< from the start to the end
    std::vector<b2JointId> joints;   ///< joint i links segments i and i + 1
};

struct RayHit
{
    bool hit = false;
    Vec2 point;                         ///< metres, y up
    ShapeUserData* userData = nullptr;  ///< of the hit shape; not owned, may be null
    Vec2 normal;                        ///< y up
    b2BodyId body;
};

/// What a cast looked like, for drawing: a line (pixels) and a marker on the hit.
struct RayDebug
{
    std::array<sf::Vertex, 2> line;  ///< green; red with a hit
    sf::CircleShape marker;          ///< red disc of radius 5 on the hit; radius 0 without one
    Vec2 hitPoint;                   ///< metres; set with a hit
};

namespace Physics
{

/// kind 1 dynamic, 2 kinematic, anything else static; the owner becomes the body's user data. The null id
/// when the world is invalid.
b2BodyId CreateBody(b2WorldId world, int kind, const PhysicsRect& placement, Actor* owner,
                    bool fixedRotation);
/// A new record with the body's owner; the caller hands it to a shape.
ShapeUserData* MakeShapeUserData(b2BodyId body, std::string tag);

// Shapes: density 1, restitution 0, contact and sensor events on, user data {owner, tag}. The null id for an
// invalid body. Box sides are taken as absolute values, at least 0.64 px.
/// width x height turned by angle about its own centre at (x, y).
b2ShapeId AddBox(b2BodyId body, const PhysicsRect& rect, std::string tag);
/// Centred at (x, y); size and angle unused.
b2ShapeId AddCircle(b2BodyId body, const PhysicsRect& offset, float radius, std::string tag);
/// Centred on the body along the longer side of width x height; radius <= 0 fits the shorter side, and an
/// infinite or NaN one is refused. Filter category and mask: all bits.
b2ShapeId AddCapsule(b2BodyId body, const PhysicsRect& rect, float radius, std::string tag);
/// Axis-aligned sensor centred at (x, y); contact events stay as the default definition has them.
b2ShapeId AddSensorBox(b2BodyId body, const PhysicsRect& rect, std::string tag);

void SetCategoryBits(b2ShapeId shape, uint64_t bits);
void SetMaskBits(b2ShapeId shape, uint64_t bits);
void ClearMaskBits(b2ShapeId shape, uint64_t bits);

/// Anchors and lengths in pixels; length <= 0 takes the anchors' distance. Without the limit the spring has
/// no length bounds. The null id for invalid bodies or bodies of different worlds.
b2JointId CreateDistanceJoint(b2BodyId a, b2BodyId b, Vec2 anchorA, Vec2 anchorB, bool collideConnected,
                              float hertz, float dampingRatio, bool enableLimit, float minLength,
                              float maxLength, float length);
/// Anchor in pixels; limits in degrees, converted without a sign change.
b2JointId CreateRevoluteJoint(b2BodyId a, b2BodyId b, Vec2 anchor, bool collideConnected, float lowerDegrees,
                              float upperDegrees);
/// More segments than this stall the world for seconds and are never meant.
inline constexpr int MaxRopeSegments = 2000;
/// Empty for an invalid anchor body (which only names the world; the rope's owner attaches the ends).
/// Segments are in category 0x40 and ignore each other.
RopeBodies BuildRope(b2BodyId anchorBody, const RopeBuildParams& params, Actor* owner);

void SetTransform(b2BodyId body, Vec2 pixels, float degrees);
/// Keeps the rotation; nothing for an invalid body.
void SetPosition(b2BodyId body, Vec2 pixels);
/// Deletes the ShapeUserData of each of its shapes, then the body.
void DestroyBody(b2BodyId body);
/// Deletes the shape's ShapeUserData, then the shape; nothing for an invalid id.
void DestroyShape(b2ShapeId shape, bool updateMass);

/// The closest non-sensor hit along origin .. origin + translation (pixels), skipping the ignored bodies;
/// mask null means all bits. out is written only on a hit; debug (optional) receives the drawing.
bool RayCast(b2WorldId world, Vec2 origin, Vec2 translation, RayHit* out, const uint64_t* mask,
             const std::vector<b2BodyId>* ignore, RayDebug* debug);

}

/// Screen degrees of a direction (screen axes) measured from straight down: (0, 1) gives 0, (1, 0) -90;
/// in [-180, 180].
float DirectionToAngle(Vec2 direction);
