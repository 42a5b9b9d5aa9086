/*
 * Builds bodies, shapes, joints and ropes and casts rays for callers that think in pixels and
 * degrees, converting on the way into Box2D. The Add calls share one path: MakeShapeUserData
 * allocates a record, ShapeDef attaches it to the definition, and Finish hands it to the shape or
 * deletes it. BuildRope combines these with CreateBody and the two joint makers. DestroyBody and
 * DestroyShape free the records before the shapes themselves go.
 */
#include "Miscellaneous/Physics/Physics.h"

#include "Miscellaneous/Physics/PhysicsInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

constexpr uint64_t AllBits = std::numeric_limits<uint64_t>::max();
constexpr uint64_t RopeCategory = 0x40;

// The cast restores the type so that the destructor runs, tag string included; deleting through a
// void pointer would not do that.
void DeleteShapeUserData(void* userData) { delete static_cast<ShapeUserData*>(userData); }

/// The shape with its record, or nothing (and no record) when the shape was refused.
b2ShapeId Finish(b2ShapeId shape, ShapeUserData* userData, bool contactEvents)
{
    PhysicsGlue::ShapeRecord* record = PhysicsGlue::GetShape(shape);
    if (record == nullptr)
    {
        delete userData;
        return b2_nullShapeId;
    }
    record->releaseUserData = DeleteShapeUserData;
    if (contactEvents)
    {
        b2Shape_EnableContactEvents(shape, true);
    }
    // Set on solid shapes as well as sensors, since both sides of an overlap take part in sensor
    // events.
    b2Shape_EnableSensorEvents(shape, true);
    b2Shape_SetRestitution(shape, 0.0f);
    return shape;
}

b2ShapeDef ShapeDef(ShapeUserData* userData)
{
    b2ShapeDef def = b2DefaultShapeDef();
    // A starting value; BuildRope sets its own density on each segment afterwards.
    def.density = 1.0f;
    def.userData = userData;
    return def;
}

/// A rect's box (pixels and screen degrees) turned about its own centre; b2MakeOffsetBox keeps the sides
/// at least its minimum.
b2ShapeId AddRectBox(b2BodyId body, const b2ShapeDef& def, const PhysicsRect& rect, float degrees)
{
    // The box maker takes half sides, so a 100 x 40 rect passes the metre equivalents of 50 and
    // 20. rect.x and rect.y are the box's centre in the body's frame, not a corner.
    const b2Polygon box =
        b2MakeOffsetBox(0.5f * Physics::ToMeters(rect.width), 0.5f * Physics::ToMeters(rect.height),
                        Physics::ToMeters(Vec2{rect.x, rect.y}), b2MakeRot(Physics::ToRadians(degrees)));
    return b2CreatePolygonShape(body, &def, &box);
}

// Passed through the cast as the context pointer: the ignore list goes in and the nearest hit
// comes out. The list is borrowed and may be null.
struct ClosestRay
{
    const std::vector<b2BodyId>* ignore = nullptr;
    RayHit hit;
};

// Sensors and ignored bodies pass; anything else clips the ray, so the last record is the closest hit.
float RayCastClosestCallback(b2ShapeId shape, Vec2 point, Vec2 normal, float fraction, void* context)
{
    auto* ray = static_cast<ClosestRay*>(context);
    if (b2Shape_IsSensor(shape))
    {
        // -1 tells Box2D to skip this shape and carry on with the ray at its present length.
        return -1.0f;
    }
    const b2BodyId body = b2Shape_GetBody(shape);
    if (ray->ignore != nullptr &&
        std::any_of(ray->ignore->begin(), ray->ignore->end(), [body](b2BodyId b) { return b == body; }))
    {
        return -1.0f;
    }
    ray->hit.hit = true;
    ray->hit.point = point;
    ray->hit.normal = normal;
    ray->hit.userData = static_cast<ShapeUserData*>(b2Shape_GetUserData(shape));
    ray->hit.body = body;
    // Shapes may be reported in any order. After a hit at fraction 0.6 the ray ends there, so a
    // later report at 0.3 can replace the record but one at 0.8 cannot arrive.
    return fraction;
}

/// Rest length of each of the rope's n - 1 links (pixels): u each, slack spread toward the middle.
std::vector<float> RopeRestLengths(int n, float u, float slack, bool spreadSlack)
{
    // n counts segments and must be at least 1, or the size would wrap; a single segment gives an
    // empty list.
    std::vector<float> lengths(static_cast<size_t>(n - 1), u);
    // Only inner links take slack, so a rope needs at least three links' worth of segments.
    if (!spreadSlack || !(slack > 0.0f) || !std::isfinite(slack) || n < 3)
    {
        // A NaN slack ends here as well, because the negated comparison is true for it.
        return lengths;
    }
    std::vector<float> weights(lengths.size(), 0.0f);
    float sum = 0.0f;
    // The first and last links keep weight 0. With n = 6 the inner weights are 0.6875, 2 and
    // 0.6875, so a slack of 27 is shared out as 5.5, 16 and 5.5.
    for (int j = 1; j < n - 2; ++j)
    {
        const float x = 1.0f - std::fabs(static_cast<float>(j) / static_cast<float>(n - 2) * 2.0f - 1.0f);
        weights[static_cast<size_t>(j)] = x * x * 1.75f + 0.25f;
        sum += weights[static_cast<size_t>(j)];
    }
    // Three segments have two links, both at an end, so no weight was added and the division below
    // would be by 0.
    if (sum <= 0.0f)
    {
        return lengths;
    }
    for (size_t j = 0; j < lengths.size(); ++j)
    {
        lengths[j] += weights[j] / sum * slack;
    }
    return lengths;
}

}

namespace Physics
{

b2BodyId CreateBody(b2WorldId world, int kind, const PhysicsRect& placement, Actor* owner, bool fixedRotation)
{
    b3BodyDef def = b2DefaultBodyDef();
    // Kind 1 is dynamic and 2 kinematic; any other number gives a static body.
    def.type = kind == 1 ? b3_dynamicBody : kind == 2 ? b3_kinematicBody : b3_staticBody;
    def.fixedRotation = fixedRotation;
    def.position = ToMeters(Vec2{placement.x, placement.y});
    def.rotation = b2MakeRot(ToRadians(placement.angle));
    // MakeShapeUserData reads this pointer back as an Actor, so nothing else may be stored in the
    // body's user data.
    def.userData = owner;
    return b2CreateBody(world, &def);
}

// The caller owns the result until it goes to Finish. The actor is copied from the body at this
// moment, so the body needs its owner set beforehand.
ShapeUserData* MakeShapeUserData(b2BodyId body, std::string tag)
{
    auto* userData = new ShapeUserData;
    userData->actor = static_cast<Actor*>(b2Body_GetUserData(body));
    userData->tag = std::move(tag);
    return userData;
}

b2ShapeId AddBox(b2BodyId body, const PhysicsRect& rect, std::string tag)
{
    // Checked before anything is allocated, so the early return has nothing to free.
    if (!b2Body_IsValid(body))
    {
        return b2_nullShapeId;
    }
    ShapeUserData* userData = MakeShapeUserData(body, std::move(tag));
    const b2ShapeId shape = AddRectBox(body, ShapeDef(userData), rect, rect.angle);
    return Finish(shape, userData, true);
}

b2ShapeId AddCircle(b2BodyId body, const PhysicsRect& offset, float radius, std::string tag)
{
    if (!b2Body_IsValid(body))
    {
        return b2_nullShapeId;
    }
    ShapeUserData* userData = MakeShapeUserData(body, std::move(tag));
    const b2ShapeDef def = ShapeDef(userData);
    // Only the offset's x and y matter for a circle; its angle and size are not read.
    const b2Circle circle{ToMeters(Vec2{offset.x, offset.y}), ToMeters(radius)};
    return Finish(b2CreateCircleShape(body, &def, &circle), userData, true);
}

b2ShapeId AddCapsule(b2BodyId body, const PhysicsRect& rect, float radius, std::string tag)
{
    // An undefined radius is refused as the glue refuses an infinite one, rather than taken as "fit".
    if (!b2Body_IsValid(body) || std::isnan(radius))
    {
        return b2_nullShapeId;
    }
    // Only the rect's size is used, with its sign dropped: the capsule is centred on the body's
    // origin and lies along one of the body's axes.
    const float hw = std::fabs(ToMeters(rect.width)) * 0.5f;
    const float hh = std::fabs(ToMeters(rect.height)) * 0.5f;
    // Without a positive radius the capsule fits the rect: 20 x 60 pixels give a radius of 10 and
    // centres 20 either side of the middle, so the caps end at 30.
    const float r = radius > 0.0f ? ToMeters(radius) : std::max(std::min(hw, hh), 0.001f);
    b2Capsule capsule{{}, {}, r};
    // The longer side sets the direction; equal sides count as horizontal.
    if (hw >= hh)
    {
        // A radius as large as the half side would bring the two centres together or swap them;
        // the floor of 0.001 m keeps them apart.
        const float a = std::max(hw - r, 0.001f);
        capsule.center1 = {-a, 0.0f};
        capsule.center2 = {a, 0.0f};
    }
    else
    {
        const float a = std::max(hh - r, 0.001f);
        capsule.center1 = {0.0f, -a};
        capsule.center2 = {0.0f, a};
    }
    ShapeUserData* userData = MakeShapeUserData(body, std::move(tag));
    b2ShapeDef def = ShapeDef(userData);
    // Capsules start with every filter bit set; callers narrow this afterwards with the filter
    // setters, as BuildRope does.
    def.filter.categoryBits = AllBits;
    def.filter.maskBits = AllBits;
    return Finish(b2CreateCapsuleShape(body, &def, &capsule), userData, true);
}

b2ShapeId AddSensorBox(b2BodyId body, const PhysicsRect& rect, std::string tag)
{
    if (!b2Body_IsValid(body))
    {
        return b2_nullShapeId;
    }
    ShapeUserData* userData = MakeShapeUserData(body, std::move(tag));
    b2ShapeDef def = ShapeDef(userData);
    def.isSensor = true;
    // The box stays aligned with the body's axes; rect.angle is not applied here, whereas AddBox
    // does apply it.
    const b2ShapeId shape = AddRectBox(body, def, rect, 0.0f);
    return Finish(shape, userData, false);
}

void SetCategoryBits(b2ShapeId shape, uint64_t bits)
{
    // The whole filter is read, changed and written back so that its other fields survive.
    b3Filter filter = b2Shape_GetFilter(shape);
    filter.categoryBits = bits;
    b2Shape_SetFilter(shape, filter);
}

void SetMaskBits(b2ShapeId shape, uint64_t bits)
{
    b3Filter filter = b2Shape_GetFilter(shape);
    filter.maskBits = bits;
    b2Shape_SetFilter(shape, filter);
}

void ClearMaskBits(b2ShapeId shape, uint64_t bits)
{
    b3Filter filter = b2Shape_GetFilter(shape);
    // A mask of 0x43 with bits 0x40 becomes 0x03; bits already clear stay clear.
    filter.maskBits &= ~bits;
    b2Shape_SetFilter(shape, filter);
}

b2JointId CreateDistanceJoint(b2BodyId a, b2BodyId b, Vec2 anchorA, Vec2 anchorB, bool collideConnected,
                              float hertz, float dampingRatio, bool enableLimit, float minLength,
                              float maxLength, float length)
{
    const b2WorldId world = b2Body_GetWorld(a);
    // A joint can only tie two bodies of one world, so a mixed pair is refused along with invalid
    // ids.
    if (!b2Body_IsValid(a) || !b2Body_IsValid(b) || !b2World_IsValid(world) || !(b2Body_GetWorld(b) == world))
    {
        return b2_nullJointId;
    }
    const Vec2 worldA = ToMeters(anchorA);
    const Vec2 worldB = ToMeters(anchorB);
    b3DistanceJointDef def = b2DefaultDistanceJointDef();
    def.bodyIdA = a;
    def.bodyIdB = b;
    // The anchors arrive as world points and are fixed to each body at its present pose, so both
    // bodies must be in place before the call.
    def.localAnchorA = b2Body_GetLocalPoint(a, worldA);
    def.localAnchorB = b2Body_GetLocalPoint(b, worldB);
    def.enableSpring = true;
    def.hertz = hertz;
    def.dampingRatio = dampingRatio;
    def.enableLimit = enableLimit;
    // A length that is not positive means the distance between the anchors right now.
    def.length = length > 0.0f ? ToMeters(length) : (worldB - worldA).Length();
    if (enableLimit)
    {
        def.minLength = ToMeters(minLength);
        def.maxLength = ToMeters(maxLength);
    }
    else
    {
        // A spring free to stretch and compress: equal bounds would make the joint rigid.
        def.minLength = 0.0f;
        def.maxLength = std::numeric_limits<float>::max();
    }
    def.collideConnected = collideConnected;
    return b2CreateDistanceJoint(world, &def);
}

b2JointId CreateRevoluteJoint(b2BodyId a, b2BodyId b, Vec2 anchor, bool collideConnected, float lowerDegrees,
                              float upperDegrees)
{
    const b2WorldId world = b2Body_GetWorld(a);
    if (!b2Body_IsValid(a) || !b2Body_IsValid(b) || !b2World_IsValid(world) || !(b2Body_GetWorld(b) == world))
    {
        return b2_nullJointId;
    }
    const Vec2 worldAnchor = ToMeters(anchor);
    b3RevoluteJointDef def = b2DefaultRevoluteJointDef();
    def.bodyIdA = a;
    def.bodyIdB = b;
    def.localAnchorA = b2Body_GetLocalPoint(a, worldAnchor);
    def.localAnchorB = b2Body_GetLocalPoint(b, worldAnchor);
    // Takes the present relative angle as zero for the limits. With a at 10 degrees and b at 30
    // the reference is 20, so limits of -10 and 10 allow relative angles from 10 to 30.
    def.referenceAngle = b2Rot_GetAngle(b2Body_GetRotation(b)) - b2Rot_GetAngle(b2Body_GetRotation(a));
    def.enableLimit = true;
    def.lowerAngle = DegreesToRadians(lowerDegrees);
    def.upperAngle = DegreesToRadians(upperDegrees);
    def.collideConnected = collideConnected;
    return b2CreateRevoluteJoint(world, &def);
}

// Lays dynamic segments end to end from anchorA, then joins each one to the segment before it.
// anchorBody only supplies the world: no joint to it is made here, so attaching the rope is up to
// the caller. An invalid body or world gives an empty result.
RopeBodies BuildRope(b2BodyId anchorBody, const RopeBuildParams& p, Actor* owner)
{
    RopeBodies rope;
    const b2WorldId world = b2Body_GetWorld(anchorBody);
    if (!b2Body_IsValid(anchorBody) || !b2World_IsValid(world))
    {
        return rope;
    }
    const int n = std::clamp(p.linkCount, 1, MaxRopeSegments);
    const float flex = std::isfinite(p.flexibility) ? std::clamp(p.flexibility, 0.0f, 1.0f) : 0.0f;
    const float density = std::isfinite(p.density) ? std::max(p.density, 0.001f) : 1.0f;
    // A quarter of the link distance but at least 6 pixels: 40 gives 10, and 16 gives 6 rather
    // than 4.
    const float automatic = std::isfinite(p.linkDistance) ? std::max(p.linkDistance * 0.25f, 6.0f) : 6.0f;
    const float thickness = p.thickness > 0.0f && std::isfinite(p.thickness) ? p.thickness : automatic;

    const Vec2 start = p.anchorA;
    const Vec2 end =
        p.hasSecondAnchor ? p.anchorB : start + Vec2{0.0f, static_cast<float>(n) * p.linkDistance};
    Vec2 direction = end - start;
    float length = direction.Length();
    // Written as a negated comparison so that a NaN length also takes this branch.
    if (!(length > 0.001f) || !std::isfinite(length))
    {
        // Nowhere to go (or a line that cannot be walked): hang straight down.
        direction = {0.0f, 1.0f};
        const float straight = std::fabs(static_cast<float>(n) * p.linkDistance);
        length = straight > 0.001f && std::isfinite(straight) ? straight : 0.001f;
    }
    else
    {
        direction = direction / length;
    }
    // The span decides the segment length, not linkDistance: anchors 200 pixels apart with 10
    // links give 20 pixels each.
    const float u = length / static_cast<float>(n);
    const float angle = RadiansToDegrees(std::atan2(direction.y, direction.x));

    for (int i = 0; i < n; ++i)
    {
        // The half puts each body in the middle of its stretch: with u = 20 the centres lie 10,
        // 30, 50 pixels along.
        const Vec2 centre = start + direction * ((static_cast<float>(i) + 0.5f) * u);
        const b2BodyId body = CreateBody(world, 1, {centre.x, centre.y, angle, 0.0f, 0.0f}, owner, false);
        b2ShapeId shape;
        if (p.shapeKind == 1)
        {
            const float hx = ToMeters(u) * 0.5f;
            const float hy = ToMeters(thickness) * 0.5f;
            const float corner = thickness * 0.25f > 0.0f ? ToMeters(thickness * 0.25f)
                                                          : std::max(std::min(hx, hy) * 0.25f, 0.001f);
            ShapeUserData* userData = MakeShapeUserData(body, "");
            b2ShapeDef def = ShapeDef(userData);
            def.filter.categoryBits = AllBits;
            def.filter.maskBits = AllBits;
            const b2Polygon box = b2MakeRoundedBox(hx, hy, corner);
            shape = Finish(b2CreatePolygonShape(body, &def, &box), userData, true);
            b2Shape_SetFriction(shape, 0.7f);
        }
        else
        {
            shape = AddCapsule(body, {0.0f, 0.0f, 0.0f, u, thickness}, thickness * 0.5f, "");
            b2Shape_SetFriction(shape, p.shapeKind == 2 ? 0.9f : 0.6f);
            if (p.shapeKind != 2)
            {
                // A spring rope left alone would stretch as it swings; owners may damp it their way.
                b2Body_SetLinearDamping(body, (1.0f - flex) * 0.18f + 0.18f);
                // Flexibility 0 gives 0.36 linear and 0.80 angular damping; flexibility 1 gives
                // 0.18 and 0.55.
                b2Body_SetAngularDamping(body, (1.0f - flex) * 0.25f + 0.55f);
            }
        }
        b2Shape_SetRestitution(shape, 0.0f);
        // The last argument recomputes the body's mass at once, replacing the one from the default
        // density.
        b2Shape_SetDensity(shape, density, true);
        // Segments pass through each other (and blood and limbs) and meet everything else.
        SetCategoryBits(shape, RopeCategory);
        SetMaskBits(shape, AllBits & ~RopeCategory);
        rope.segments.push_back(body);
    }
    if (n < 2)
    {
        return rope;
    }

    // Runs from 10 degrees at flexibility 0 to 90 at flexibility 1; kind 2 uses a quarter of it,
    // 2.5 to 22.5.
    const float limit = flex * 80.0f + 10.0f;  // degrees
    // A stiff rope gets 54 Hz and a fully flexible one 18, with damping ratios of 0.98 and 0.9.
    const float hertz = (1.0f - flex) * 36.0f + 18.0f;
    const float dampingRatio = (1.0f - flex) * 0.08f + 0.9f;
    // Kinds 1 and 2 are hinged where segments meet; other kinds are held centre to centre by
    // springs.
    const bool springs = p.shapeKind != 1 && p.shapeKind != 2;
    const std::vector<float> restLengths = RopeRestLengths(n, u, p.slack, springs);
    for (int i = 1; i < n; ++i)
    {
        const b2BodyId a = rope.segments[static_cast<size_t>(i - 1)];
        const b2BodyId b = rope.segments[static_cast<size_t>(i)];
        b2JointId joint;
        if (springs)
        {
            const float rest = restLengths[static_cast<size_t>(i - 1)];
            // The limits keep the spring close to its rest length: for a rest of 100 pixels the
            // minimum is 99.2 and the maximum 100.6 at flexibility 0 or 102.6 at flexibility 1.
            joint = CreateDistanceJoint(
                a, b, ToPixels(b2Body_GetPosition(a)), ToPixels(b2Body_GetPosition(b)), p.collideConnected,
                hertz, dampingRatio, true, rest * 0.992f, rest * (flex * 0.02f + 1.006f), rest);
        }
        else
        {
            const float range = p.shapeKind == 1 ? limit : limit / 4.0f;
            // The hinge sits on the shared edge: with u = 20 and i = 1 it is at 20, between the
            // centres at 10 and 30.
            const Vec2 anchor = start + direction * (static_cast<float>(i) * u);
            joint = CreateRevoluteJoint(a, b, anchor, p.collideConnected, -range, range);
        }
        // A refused joint is stored as a null id, so joint k still belongs to segments k and k +
        // 1.
        rope.joints.push_back(joint);
    }
    return rope;
}

void SetTransform(b2BodyId body, Vec2 pixels, float degrees)
{
    b2Body_SetTransform(body, ToMeters(pixels), b2MakeRot(ToRadians(degrees)));
}

void SetPosition(b2BodyId body, Vec2 pixels)
{
    if (b2Body_IsValid(body))
    {
        // The present rotation is passed back in, so only the position changes.
        b2Body_SetTransform(body, ToMeters(pixels), b2Body_GetRotation(body));
    }
}

void DestroyBody(b2BodyId body)
{
    // Checked before the user data goes, so a refused destroy leaves the body whole.
    const PhysicsGlue::BodyRecord* record = PhysicsGlue::GetBody(body);
    if (record == nullptr || !PhysicsGlue::IsWritable(record->world))
    {
        return;
    }
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    // The returned count bounds the loop, so only ids that were written are used.
    const int count = b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    for (int i = 0; i < count; ++i)
    {
        delete static_cast<ShapeUserData*>(b2Shape_GetUserData(shapes[static_cast<size_t>(i)]));
        // Cleared so that no later reader of the shape, DeleteShapeUserData included, gets the
        // freed pointer.
        b2Shape_SetUserData(shapes[static_cast<size_t>(i)], nullptr);
    }
    b2DestroyBody(body);
}

void DestroyShape(b2ShapeId shape, bool updateMass)
{
    // Checked before the user data goes, so a refused destroy leaves the shape whole.
    const PhysicsGlue::ShapeRecord* record = PhysicsGlue::GetShape(shape);
    if (record == nullptr || !PhysicsGlue::IsWritable(record->body->world))
    {
        return;
    }
    delete static_cast<ShapeUserData*>(b2Shape_GetUserData(shape));
    b2Shape_SetUserData(shape, nullptr);
    // Passing false for updateMass puts off the mass computation, useful when several shapes of
    // one body go in a row.
    b2DestroyShape(shape, updateMass);
}

// translation is the offset from origin to the ray's end, not the end point itself. The hit point
// stays in metres, unlike the two inputs, which are in pixels.
bool RayCast(b2WorldId world, Vec2 origin, Vec2 translation, RayHit* out, const uint64_t* mask,
             const std::vector<b2BodyId>* ignore, RayDebug* debug)
{
    b2QueryFilter filter;
    filter.categoryBits = AllBits;
    // A null mask means everything, whereas a pointer to 0 matches no shape.
    filter.maskBits = mask != nullptr ? *mask : AllBits;
    ClosestRay ray;
    ray.ignore = ignore;
    b2World_CastRay(world, ToMeters(origin), ToMeters(translation), filter, RayCastClosestCallback, &ray);

    if (debug != nullptr)
    {
        const sf::Color colour = ray.hit.hit ? sf::Color::Red : sf::Color::Green;
        // The debug line stops at the hit, or runs the full length on a miss.
        const Vec2 end = ray.hit.hit ? ToPixels(ray.hit.point) : origin + translation;
        debug->line[0] = sf::Vertex({origin.x, origin.y}, colour);
        debug->line[1] = sf::Vertex({end.x, end.y}, colour);
        debug->marker.setPointCount(30);
        if (ray.hit.hit)
        {
            constexpr float MarkerRadius = 5.0f;  // pixels
            debug->marker.setRadius(MarkerRadius);
            debug->marker.setOrigin(MarkerRadius, MarkerRadius);
            debug->marker.setPosition(end.x, end.y);
            debug->marker.setFillColor(sf::Color::Red);
            // In metres, while the marker above is placed in pixels. A miss leaves the previous
            // value.
            debug->hitPoint = ray.hit.point;
        }
        else
        {
            // Shrinks and blanks the marker so that an earlier hit does not stay visible.
            debug->marker.setRadius(0.0f);
            debug->marker.setFillColor(sf::Color::Transparent);
        }
    }
    if (!ray.hit.hit)
    {
        // out is not written on a miss, so the caller's earlier contents remain.
        return false;
    }
    if (out != nullptr)
    {
        *out = ray.hit;
    }
    return true;
}

}

// Measures from +y, which is down on screen: (0, 1) gives 0, (1, 0) gives -90 and (-1, 0) gives
// 90. A zero vector gives -90, because atan2 returns 0 for it.
float DirectionToAngle(Vec2 direction)
{
    float degrees = Physics::RadiansToDegrees(std::atan2(direction.y, direction.x)) - 90.0f;
    while (degrees > 180.0f)
    {
        degrees -= 360.0f;
    }
    // (-1, -1) starts at -135 - 90 = -225 and becomes 135. Exactly -180, from (0, -1), is left as
    // it is.
    while (degrees < -180.0f)
    {
        degrees += 360.0f;
    }
    return degrees;
}
