// Shapes and geometry of the physics interface (PhysicsApi.h).

#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsInternal.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsGlue;

namespace
{

constexpr float LinearSlop = b2_linearSlop;  // metres

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
/// Absolute value, at least minimum; NaN becomes minimum.
float AtLeast(float value, float minimum)
{
    const float a = std::fabs(value);
    return a >= minimum ? a : minimum;
}

float PolygonArea(const Vec2* points, int count)
{
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        area += Cross(points[i], points[(i + 1) % count]);
    }
    return 0.5f * area;
}

Vec2 PolygonCentroid(const Vec2* points, int count)
{
    // Relative to the first point for precision.
    const Vec2 origin = points[0];
    Vec2 c;
    float area = 0.0f;
    for (int i = 1; i < count - 1; ++i)
    {
        const Vec2 e1 = points[i] - origin;
        const Vec2 e2 = points[i + 1] - origin;
        const float a = 0.5f * Cross(e1, e2);
        c += (e1 + e2) * (a / 3.0f);
        area += a;
    }
    return area > 0.0f ? origin + c / area : origin;
}

/// The 2.4 polygon for a hull: its core and skin.
void MakeCoreShape(const b2Hull& hull, float radius, b2PolygonShape& shape);

b2Fixture* WritableFixture(b2ShapeId shapeId)
{
    ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && IsWritable(shape->body->world) ? shape->fixture : nullptr;
}

b2Filter Narrow(const b3Filter& filter)
{
    b2Filter f;
    f.categoryBits = static_cast<uint16>(filter.categoryBits & 0xFFFF);
    f.maskBits = static_cast<uint16>(filter.maskBits & 0xFFFF);
    f.groupIndex = static_cast<int16>(filter.groupIndex);
    return f;
}

/// Creates the fixture and registers its record; the record's geometry is filled by the caller.
b2ShapeId AddFixture(b2BodyId bodyId, const b2ShapeDef* def, const b2Shape& shape,
                     std::unique_ptr<ShapeRecord> record)
{
    BodyRecord* body = GetBody(bodyId);
    const b2ShapeDef d = def != nullptr ? *def : b2ShapeDef{};
    record->userData = d.userData;
    record->filter = d.filter;
    record->enableContactEvents = d.enableContactEvents;
    record->enableSensorEvents = d.enableSensorEvents;
    record->density = std::max(Finite(d.density, 1.0f), 0.0f);
    ShapeRecord* raw = AddShape(std::move(record), body);

    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = std::max(Finite(d.friction, 0.6f), 0.0f);
    fd.restitution = std::max(Finite(d.restitution, 0.0f), 0.0f);
    fd.density = 0.0f;  // the glue sets the mass
    fd.isSensor = d.isSensor;
    fd.filter = Narrow(d.filter);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(raw);
    raw->fixture = body->body->CreateFixture(&fd);
    UpdateBodyMass(body);
    return raw->id;
}

// Box2D 3's capsule mass: a box between the centres and two half discs.
b2MassData CapsuleMass(const b2Capsule& capsule, float density)
{
    const float r = capsule.radius;
    const float rr = r * r;
    const Vec2 p1 = capsule.center1;
    const Vec2 p2 = capsule.center2;
    const float length = (p2 - p1).Length();
    const float circleMass = density * Physics::Pi * rr;
    const float boxMass = density * (2.0f * r * length);
    const Vec2 center = (p1 + p2) * 0.5f;
    const float lc = 4.0f * r / (3.0f * Physics::Pi);
    const float h = 0.5f * length;
    const float circleInertia = circleMass * (0.5f * rr + h * h + 2.0f * h * lc);
    const float boxInertia = boxMass * (4.0f * rr + length * length) / 12.0f;
    b2MassData md;
    md.mass = circleMass + boxMass;
    md.center = ToB2(center);
    md.I = circleInertia + boxInertia + md.mass * Dot(center, center);  // about the body origin, as 2.4 wants
    return md;
}

/// Distance from p to a convex polygon (0 inside); count 2 is a segment.
float DistanceToCore(Vec2 p, const Vec2* v, int count)
{
    bool inside = count >= 3;
    float best = std::numeric_limits<float>::max();
    const int edges = count == 2 ? 1 : count;
    for (int i = 0; i < edges; ++i)
    {
        const Vec2 a = v[i];
        const Vec2 b = v[(i + 1) % count];
        const Vec2 e = b - a;
        if (Cross(e, p - a) < 0.0f)
        {
            inside = false;
        }
        const float ee = Dot(e, e);
        const float t = ee > 0.0f ? std::clamp(Dot(p - a, e) / ee, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + e * t)).Length());
    }
    return inside ? 0.0f : best;
}

// A convex polygon rounded by radius (count 2: a capsule). Its outline is made of the edges pushed out by
// the radius and of circles around the vertices: the first of those the ray meets is the entry point.
bool RayCastRounded(const Vec2* v, int count, float radius, const b2Transform& xf,
                    const b2RayCastInput& input, b2RayCastOutput* output)
{
    const Vec2 p1 = FromB2(b2MulT(xf, input.p1));
    const Vec2 d = FromB2(b2MulT(xf.q, input.p2 - input.p1));
    if (DistanceToCore(p1, v, count) <= radius)
    {
        return false;
    }
    float best = input.maxFraction;
    bool hit = false;
    Vec2 normal;
    for (int i = 0; i < count; ++i)
    {
        const Vec2 a = v[i];
        const Vec2 e = v[(i + 1) % count] - a;
        const float length = e.Length();
        if (length <= 0.0f)
        {
            continue;
        }
        const Vec2 n{e.y / length, -e.x / length};  // outward for counter-clockwise vertices
        const float separation = Dot(n, p1 - a) - radius;
        const float approach = Dot(n, d);
        if (separation < 0.0f || approach >= 0.0f)
        {
            continue;
        }
        const float t = separation / -approach;
        const float along = Dot(p1 + d * t - a, e) / length;
        if (t <= best && along >= 0.0f && along <= length)
        {
            best = t;
            hit = true;
            normal = n;
        }
    }
    const float dd = Dot(d, d);
    for (int i = 0; i < count && dd > 0.0f; ++i)
    {
        const Vec2 m = p1 - v[i];
        const float b = Dot(m, d);
        const float c = Dot(m, m) - radius * radius;
        const float discriminant = b * b - dd * c;
        if (c <= 0.0f || discriminant < 0.0f)
        {
            continue;
        }
        const float t = (-b - std::sqrt(discriminant)) / dd;
        if (t >= 0.0f && t <= best)
        {
            best = t;
            hit = true;
            normal = m + d * t;
            normal.Normalize();
        }
    }
    if (!hit)
    {
        return false;
    }
    output->fraction = best;
    output->normal = b2Mul(xf.q, ToB2(normal));
    return true;
}

// The convex polygon as made, by clipping the ray against each edge's half plane (2.4's own algorithm,
// here on the outline rather than on the core 2.4 holds).
bool RayCastPolygon(const b2Polygon& polygon, const b2Transform& xf, const b2RayCastInput& input,
                    b2RayCastOutput* output)
{
    const Vec2 p1 = FromB2(b2MulT(xf, input.p1));
    const Vec2 d = FromB2(b2MulT(xf.q, input.p2 - input.p1));
    float lower = 0.0f;
    float upper = input.maxFraction;
    int entered = -1;
    for (int i = 0; i < polygon.count; ++i)
    {
        const float numerator = Dot(polygon.normals[i], polygon.vertices[i] - p1);
        const float denominator = Dot(polygon.normals[i], d);
        if (denominator == 0.0f)
        {
            if (numerator < 0.0f)
            {
                return false;
            }
            continue;
        }
        if (denominator < 0.0f && numerator < lower * denominator)
        {
            lower = numerator / denominator;
            entered = i;
        }
        else if (denominator > 0.0f && numerator < upper * denominator)
        {
            upper = numerator / denominator;
        }
        if (upper < lower)
        {
            return false;
        }
    }
    if (entered < 0)
    {
        return false;
    }
    output->fraction = lower;
    output->normal = b2Mul(xf.q, ToB2(polygon.normals[entered]));
    return true;
}

/// The hull with each edge moved inward by depth (metres). Count 0 when the hull is too thin for that (an
/// edge would turn over or points would weld).
b2Hull InsetHull(const b2Hull& hull, float depth)
{
    const int n = hull.count;
    Vec2 normals[b2_maxPolygonVertexCount];
    for (int i = 0; i < n; ++i)
    {
        const Vec2 e = hull.points[(i + 1) % n] - hull.points[i];
        normals[i] = {e.y, -e.x};
        normals[i].Normalize();
    }
    Vec2 core[b2_maxPolygonVertexCount];
    for (int i = 0; i < n; ++i)
    {
        // Where the two moved edges that meet at this corner cross.
        const Vec2 a = normals[(i + n - 1) % n];
        const Vec2 b = normals[i];
        const float spread = 1.0f + Dot(a, b);
        if (!(spread > 1e-3f))
        {
            return {};
        }
        core[i] = hull.points[i] - (a + b) * (depth / spread);
    }
    for (int i = 0; i < n; ++i)
    {
        const Vec2 edge = hull.points[(i + 1) % n] - hull.points[i];
        if (Dot(core[(i + 1) % n] - core[i], edge) <= 0.0f)
        {
            return {};
        }
    }
    const b2Hull inset = b2ComputeHull(core, n);
    return inset.count == n ? inset : b2Hull{};
}

}

namespace PhysicsGlue
{

void UpdateBodyMass(BodyRecord* body)
{
    b2Body* b = body->body;
    if (b->GetType() != b2_dynamicBody)
    {
        return;
    }
    b2MassData total;
    total.mass = 0.0f;
    total.center.SetZero();
    total.I = 0.0f;
    for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        const ShapeRecord* shape = ShapeOf(f);
        if (shape == nullptr || shape->density <= 0.0f)
        {
            continue;
        }
        b2MassData md;
        if (shape->type == b2_capsuleShape)
        {
            md = CapsuleMass(shape->capsule, shape->density);
        }
        else if (shape->type == b2_polygonShape)
        {
            // From the polygon as made: 2.4 holds a plain polygon's core, a skin smaller.
            b2PolygonShape outline;
            b2Vec2 points[b2_maxPolygonVertexCount];
            for (int i = 0; i < shape->polygon.count; ++i)
            {
                points[i] = ToB2(shape->polygon.vertices[i]);
            }
            outline.Set(points, shape->polygon.count);
            outline.ComputeMass(&md, shape->density);
        }
        else
        {
            f->GetShape()->ComputeMass(&md, shape->density);
        }
        total.mass += md.mass;
        total.center += md.mass * md.center;
        total.I += md.I;
    }
    if (total.mass > 0.0f && std::isfinite(total.mass))
    {
        total.center *= 1.0f / total.mass;
    }
    if (!(total.mass > 0.0f) || !std::isfinite(total.mass) || !total.center.IsValid())
    {
        // No density, or sizes beyond float: 2.4's fallback of 1 kg at the origin without rotation.
        total.mass = 0.0f;
        total.center.SetZero();
        total.I = 0.0f;
    }
    // 2.4 takes the inertia about the origin and aborts unless the part about the centre stays positive
    // after its own subtraction: drop rotation rather than risk that on a shape far off its origin.
    const float centroidInertia = total.I - total.mass * b2Dot(total.center, total.center);
    if (!std::isfinite(total.I) || !(centroidInertia > 1e-6f * total.I))
    {
        total.I = 0.0f;
    }
    b->SetMassData(&total);
}

b3AABB ComputeShapeAABB(const ShapeRecord* shape, const b2Transform& xf)
{
    const b3Transform t = FromB2(xf);
    auto point = [&t](Vec2 local) { return TransformPoint(t, local); };
    Vec2 lower;
    Vec2 upper;
    float radius = 0.0f;
    auto grow = [&lower, &upper](Vec2 p) {
        lower = {std::min(lower.x, p.x), std::min(lower.y, p.y)};
        upper = {std::max(upper.x, p.x), std::max(upper.y, p.y)};
    };
    switch (shape->type)
    {
    case b2_circleShape:
        lower = upper = point(shape->circle.center);
        radius = shape->circle.radius;
        break;
    case b2_capsuleShape:
        lower = upper = point(shape->capsule.center1);
        grow(point(shape->capsule.center2));
        radius = shape->capsule.radius;
        break;
    case b2_polygonShape:
        lower = upper = point(shape->polygon.vertices[0]);
        for (int i = 1; i < shape->polygon.count; ++i)
        {
            grow(point(shape->polygon.vertices[i]));
        }
        radius = shape->polygon.radius;
        break;
    }
    return {{lower.x - radius, lower.y - radius}, {upper.x + radius, upper.y + radius}};
}

bool RayCastShape(const ShapeRecord* shape, const b2RayCastInput& input, b2RayCastOutput* output)
{
    const b2Transform& xf = shape->fixture->GetBody()->GetTransform();
    if (shape->type == b2_capsuleShape)
    {
        const Vec2 centres[2] = {shape->capsule.center1, shape->capsule.center2};
        return RayCastRounded(centres, 2, shape->capsule.radius, xf, input, output);
    }
    if (shape->type == b2_polygonShape && shape->polygon.radius > 0.0f)
    {
        return RayCastRounded(shape->polygon.vertices, shape->polygon.count, shape->polygon.radius, xf, input,
                              output);
    }
    if (shape->type == b2_polygonShape)
    {
        return RayCastPolygon(shape->polygon, xf, input, output);
    }
    return shape->fixture->RayCast(output, input, 0);
}

}

b2ShapeDef b2DefaultShapeDef() { return b2ShapeDef{}; }

b3Filter b2DefaultFilter() { return b3Filter{}; }

// Monotone chain; points closer than the linear slop are welded and nearly collinear points dropped, so
// 2.4 (which aborts on such polygons) always receives a sound one.
b2Hull b2ComputeHull(const Vec2* points, int count)
{
    b2Hull hull;
    if (points == nullptr || count < 3 || count > b2_maxPolygonVertexCount)
    {
        return hull;
    }
    Vec2 welded[b2_maxPolygonVertexCount];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite(points[i]))
        {
            continue;
        }
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
        {
            const Vec2 d = points[i] - welded[j];
            unique = Dot(d, d) >= LinearSlop * LinearSlop;
        }
        if (unique)
        {
            welded[n++] = points[i];
        }
    }
    if (n < 3)
    {
        return hull;
    }
    // At most eight points: an insertion sort by x, then y.
    for (int i = 1; i < n; ++i)
    {
        const Vec2 p = welded[i];
        int j = i;
        for (; j > 0 && (p.x < welded[j - 1].x || (p.x == welded[j - 1].x && p.y < welded[j - 1].y)); --j)
        {
            welded[j] = welded[j - 1];
        }
        welded[j] = p;
    }
    Vec2 chain[2 * b2_maxPolygonVertexCount];
    int k = 0;
    for (int i = 0; i < n; ++i)
    {
        while (k >= 2 && Cross(chain[k - 1] - chain[k - 2], welded[i] - chain[k - 2]) <= 0.0f)
        {
            --k;
        }
        chain[k++] = welded[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i)
    {
        while (k >= lower && Cross(chain[k - 1] - chain[k - 2], welded[i] - chain[k - 2]) <= 0.0f)
        {
            --k;
        }
        chain[k++] = welded[i];
    }
    int m = k - 1;  // the last point repeats the first
    bool removed = true;
    while (removed && m >= 3)
    {
        removed = false;
        for (int i = 0; i < m; ++i)
        {
            const Vec2 prev = chain[(i + m - 1) % m];
            const Vec2 next = chain[(i + 1) % m];
            const Vec2 e = next - prev;
            const float length = e.Length();
            if (length <= 0.0f || std::fabs(Cross(e, chain[i] - prev)) / length <= LinearSlop)
            {
                std::copy(chain + i + 1, chain + m, chain + i);
                --m;
                removed = true;
                break;
            }
        }
    }
    if (m < 3 || PolygonArea(chain, m) <= LinearSlop * LinearSlop)
    {
        return hull;
    }
    std::copy(chain, chain + m, hull.points);
    hull.count = m;
    return hull;
}

b2Polygon b2MakePolygon(const b2Hull* hull, float radius)
{
    b2Polygon polygon;
    if (hull == nullptr || hull->count < 3 || hull->count > b2_maxPolygonVertexCount)
    {
        return polygon;
    }
    polygon.count = hull->count;
    polygon.radius = std::fabs(Finite(radius));
    for (int i = 0; i < hull->count; ++i)
    {
        polygon.vertices[i] = hull->points[i];
        const Vec2 e = hull->points[(i + 1) % hull->count] - hull->points[i];
        Vec2 n{e.y, -e.x};
        n.Normalize();
        polygon.normals[i] = n;
    }
    polygon.centroid = PolygonCentroid(polygon.vertices, polygon.count);
    return polygon;
}

b2Polygon b2MakeOffsetBox(float halfWidth, float halfHeight, Vec2 center, b3Rot rotation)
{
    const float hx = AtLeast(halfWidth, LinearSlop);
    const float hy = AtLeast(halfHeight, LinearSlop);
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    const Vec2 normals[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    b2Polygon polygon;
    polygon.count = 4;
    for (int i = 0; i < 4; ++i)
    {
        polygon.vertices[i] = center + Rotate(rotation, corners[i]);
        polygon.normals[i] = Rotate(rotation, normals[i]);
    }
    polygon.centroid = center;
    return polygon;
}

b2Polygon b2MakeBox(float halfWidth, float halfHeight)
{
    return b2MakeOffsetBox(halfWidth, halfHeight, {}, {});
}

b2Polygon b2MakeRoundedBox(float halfWidth, float halfHeight, float radius)
{
    b2Polygon polygon = b2MakeBox(halfWidth, halfHeight);
    polygon.radius = std::fabs(Finite(radius));
    return polygon;
}

b2ShapeId b2CreatePolygonShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Polygon* polygon)
{
    if (WritableBody(bodyId) == nullptr || polygon == nullptr || polygon->count < 3 ||
        polygon->count > b2_maxPolygonVertexCount)
    {
        return b2_nullShapeId;
    }
    // Checked again here: a polygon built by hand may be degenerate.
    const b2Hull hull = b2ComputeHull(polygon->vertices, polygon->count);
    if (hull.count < 3)
    {
        return b2_nullShapeId;
    }
    const float radius = std::fabs(Finite(polygon->radius));
    b2PolygonShape shape;
    MakeCoreShape(hull, radius, shape);

    auto record = std::make_unique<ShapeRecord>();
    record->type = b2_polygonShape;
    record->polygon = b2MakePolygon(&hull, radius);
    return AddFixture(bodyId, def, shape, std::move(record));
}

void b2Shape_SetPolygon(b2ShapeId shapeId, const b2Polygon* polygon)
{
    b2Fixture* fixture = WritableFixture(shapeId);
    if (fixture == nullptr || polygon == nullptr || polygon->count < 3 ||
        polygon->count > b2_maxPolygonVertexCount || fixture->GetType() != b2Shape::e_polygon)
    {
        return;
    }
    const b2Hull hull = b2ComputeHull(polygon->vertices, polygon->count);
    if (hull.count < 3)
    {
        return;
    }
    const float radius = std::fabs(Finite(polygon->radius));
    MakeCoreShape(hull, radius, *static_cast<b2PolygonShape*>(fixture->GetShape()));
    ShapeRecord* shape = ShapeOf(fixture);
    shape->type = b2_polygonShape;
    shape->polygon = b2MakePolygon(&hull, radius);
    // Setting the same transform again moves the shape's broad-phase proxy to its new box, so the next
    // step finds the pairs it now overlaps.
    b2Body* body = fixture->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

namespace
{

void MakeCoreShape(const b2Hull& hull, float radius, b2PolygonShape& shape)
{
    // 2.4 wants a skin around every polygon and lets resting shapes overlap by up to the linear slop
    // before it pushes them apart. A rounded polygon's radius is its skin. A plain one gets a skin reaching
    // a quarter of the slop beyond its outline, the rest inside: shapes set down touching stay where they
    // are, and shapes that land rest at most half the slop (0.16 px) into each other. A polygon too thin
    // to hold the whole skin inside gets a thinner one.
    b2Hull core = hull;
    float skin = radius;
    if (radius == 0.0f)
    {
        constexpr float Outside = 0.25f * b2_linearSlop;  // metres
        skin = Outside;
        for (const float tried : {b2_polygonRadius, 0.5f * b2_polygonRadius})
        {
            const b2Hull inset = InsetHull(hull, tried - Outside);
            if (inset.count > 0)
            {
                core = inset;
                skin = tried;
                break;
            }
        }
    }
    b2Vec2 points[b2_maxPolygonVertexCount];
    for (int i = 0; i < core.count; ++i)
    {
        points[i] = ToB2(core.points[i]);
    }
    shape.Set(points, core.count);
    shape.m_radius = skin;
}

}

b2ShapeId b2CreateCircleShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Circle* circle)
{
    // An infinite radius has no mass or bounds 2.4 can work with (NaN takes the smallest radius).
    if (WritableBody(bodyId) == nullptr || circle == nullptr || !IsFinite(circle->center) ||
        std::isinf(circle->radius))
    {
        return b2_nullShapeId;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(circle->center);
    shape.m_radius = AtLeast(circle->radius, LinearSlop);

    auto record = std::make_unique<ShapeRecord>();
    record->type = b2_circleShape;
    record->circle = {circle->center, shape.m_radius};
    return AddFixture(bodyId, def, shape, std::move(record));
}

// 2.4 has no capsule: a thin core box (half thickness e) rounded by r - e collides at the right outline.
// A capsule shorter than its core's thickness is a circle to within e. A radius that is not finite is
// refused: infinite has no mass or bounds, and NaN no meaning.
b2ShapeId b2CreateCapsuleShape(b2BodyId bodyId, const b2ShapeDef* def, const b2Capsule* capsule)
{
    if (WritableBody(bodyId) == nullptr || capsule == nullptr || !IsFinite(capsule->center1) ||
        !IsFinite(capsule->center2) || !std::isfinite(capsule->radius))
    {
        return b2_nullShapeId;
    }
    const float r = AtLeast(capsule->radius, LinearSlop);
    const Vec2 axis = capsule->center2 - capsule->center1;
    const float halfLength = 0.5f * axis.Length();
    const Vec2 center = (capsule->center1 + capsule->center2) * 0.5f;
    // At least half the slop, so the core's corners are never close enough for 2.4 to weld them.
    const float e = std::max(std::min(0.005f, 0.5f * r), 0.5f * LinearSlop);

    auto record = std::make_unique<ShapeRecord>();
    record->type = b2_capsuleShape;
    record->capsule = {capsule->center1, capsule->center2, r};
    if (halfLength < e)
    {
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = r;
        return AddFixture(bodyId, def, shape, std::move(record));
    }
    b2PolygonShape shape;
    shape.SetAsBox(halfLength, e, ToB2(center), b2Atan2(axis.y, axis.x));
    shape.m_radius = std::max(r - e, 0.0f);
    return AddFixture(bodyId, def, shape, std::move(record));
}

void b2DestroyShape(b2ShapeId shapeId, bool updateBodyMass)
{
    ShapeRecord* shape = GetShape(shapeId);
    if (WritableFixture(shapeId) == nullptr)
    {
        return;
    }
    BodyRecord* body = shape->body;
    // 2.4 ends the contacts first (queued while the record exists) and resets the mass whatever
    // updateBodyMass says, so the capsule correction follows in any case; it does not call the
    // destruction listener here.
    body->body->DestroyFixture(shape->fixture);
    ReleaseShape(shape);
    UpdateBodyMass(body);
}

bool b2Shape_IsValid(b2ShapeId shapeId) { return GetShape(shapeId) != nullptr; }

b2ShapeType b2Shape_GetType(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->type : b2_polygonShape;
}

b2BodyId b2Shape_GetBody(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->body->id : b2_nullBodyId;
}

bool b2Shape_IsSensor(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->fixture->IsSensor();
}

void b2Shape_SetUserData(b2ShapeId shapeId, void* userData)
{
    if (ShapeRecord* shape = GetShape(shapeId))
    {
        shape->userData = userData;
        shape->releaseUserData = nullptr;
    }
}

void* b2Shape_GetUserData(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->userData : nullptr;
}

b3Filter b2Shape_GetFilter(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->filter : b3Filter{};
}

void b2Shape_SetFilter(b2ShapeId shapeId, b3Filter filter)
{
    if (b2Fixture* fixture = WritableFixture(shapeId))
    {
        ShapeOf(fixture)->filter = filter;
        fixture->SetFilterData(Narrow(filter));
    }
}

void b2Shape_EnableContactEvents(b2ShapeId shapeId, bool flag)
{
    if (ShapeRecord* shape = GetShape(shapeId))
    {
        shape->enableContactEvents = flag;
    }
}

bool b2Shape_AreContactEventsEnabled(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->enableContactEvents;
}

void b2Shape_EnableSensorEvents(b2ShapeId shapeId, bool flag)
{
    if (ShapeRecord* shape = GetShape(shapeId))
    {
        shape->enableSensorEvents = flag;
    }
}

bool b2Shape_AreSensorEventsEnabled(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->enableSensorEvents;
}

void b2Shape_SetFriction(b2ShapeId shapeId, float friction)
{
    if (b2Fixture* fixture = WritableFixture(shapeId))
    {
        fixture->SetFriction(std::max(Finite(friction, 0.6f), 0.0f));
    }
}

float b2Shape_GetFriction(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->fixture->GetFriction() : 0.0f;
}

void b2Shape_SetRestitution(b2ShapeId shapeId, float restitution)
{
    if (b2Fixture* fixture = WritableFixture(shapeId))
    {
        fixture->SetRestitution(std::max(Finite(restitution, 0.0f), 0.0f));
    }
}

float b2Shape_GetRestitution(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->fixture->GetRestitution() : 0.0f;
}

void b2Shape_SetDensity(b2ShapeId shapeId, float density, bool updateBodyMass)
{
    b2Fixture* fixture = WritableFixture(shapeId);
    if (fixture == nullptr)
    {
        return;
    }
    ShapeRecord* shape = ShapeOf(fixture);
    shape->density = std::max(Finite(density, 1.0f), 0.0f);
    if (updateBodyMass)
    {
        UpdateBodyMass(shape->body);
    }
}

float b2Shape_GetDensity(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr ? shape->density : 0.0f;
}

b2Polygon b2Shape_GetPolygon(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->type == b2_polygonShape ? shape->polygon : b2Polygon{};
}

b2Circle b2Shape_GetCircle(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->type == b2_circleShape ? shape->circle : b2Circle{};
}

b2Capsule b2Shape_GetCapsule(b2ShapeId shapeId)
{
    const ShapeRecord* shape = GetShape(shapeId);
    return shape != nullptr && shape->type == b2_capsuleShape ? shape->capsule : b2Capsule{};
}
