// b2World_Draw: walks bodies, shapes and joints itself (2.4's b2Draw hands over world vertices and
// cannot tell a capsule from a box) and calls the callbacks with local geometry and a transform.

#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsInternal.h"

#include <cstdio>

using namespace PhysicsGlue;

namespace
{

// Do-nothing callbacks with the signatures b2DebugDraw expects. b2DefaultDebugDraw installs them,
// so the drawing code can call through a pointer without testing it for null first.
void EmptyPolygon(const Vec2*, int, b2HexColor, void*) {}
void EmptySolidPolygon(b3Transform, const Vec2*, int, float, b2HexColor, void*) {}
void EmptyCircle(Vec2, float, b2HexColor, void*) {}
void EmptySolidCircle(b3Transform, float, b2HexColor, void*) {}
void EmptySolidCapsule(Vec2, Vec2, float, b2HexColor, void*) {}
void EmptySegment(Vec2, Vec2, b2HexColor, void*) {}
void EmptyTransform(b3Transform, void*) {}
void EmptyPoint(Vec2, float, b2HexColor, void*) {}
void EmptyString(Vec2, const char*, b2HexColor, void*) {}

// The sensor test comes before the body type, so a sensor on a static body is wheat and not pale
// green. Dynamic bodies take the default branch.
b2HexColor ShapeColor(const b2Body* body, const b2Fixture* fixture)
{
    if (fixture->IsSensor())
    {
        return b2_colorWheat;
    }
    switch (body->GetType())
    {
    case b2_staticBody:
        return b2_colorPaleGreen;
    case b2_kinematicBody:
        return b2_colorRoyalBlue;
    default:
        return b2_colorPink;
    }
}

// Reads the geometry kept in the shape record, not the Box2D fixture, which is how a capsule stays
// a capsule here. It calls the callbacks unchecked, so draw must be the filled-in copy
// b2World_Draw makes. A type outside the three cases draws nothing.
void DrawShape(const ShapeRecord* shape, const b3Transform& xf, b2HexColor color, b2DebugDraw* draw)
{
    switch (shape->type)
    {
    case b2_polygonShape:
        // The vertices stay in body space and point into the record; the callback has to apply xf
        // itself.
        draw->DrawSolidPolygonFcn(xf, shape->polygon.vertices, shape->polygon.count, shape->polygon.radius,
                                  color, draw->context);
        break;
    case b2_circleShape:
        // The transform is moved to the circle's centre but keeps the body's rotation, so a
        // callback can still show spin. For an unrotated body at (2, 3) and a local centre of (1,
        // 0), it receives position (3, 3).
        draw->DrawSolidCircleFcn({TransformPoint(xf, shape->circle.center), xf.q}, shape->circle.radius,
                                 color, draw->context);
        break;
    case b2_capsuleShape:
        // This callback takes no transform, so both centres are converted to world space first.
        draw->DrawSolidCapsuleFcn(TransformPoint(xf, shape->capsule.center1),
                                  TransformPoint(xf, shape->capsule.center2), shape->capsule.radius, color,
                                  draw->context);
        break;
    }
}

}

// Sets the callbacks only; the draw flags and context keep the values b2DebugDraw gives them
// itself.
b2DebugDraw b2DefaultDebugDraw()
{
    b2DebugDraw draw;
    draw.DrawPolygonFcn = EmptyPolygon;
    draw.DrawSolidPolygonFcn = EmptySolidPolygon;
    draw.DrawCircleFcn = EmptyCircle;
    draw.DrawSolidCircleFcn = EmptySolidCircle;
    draw.DrawSolidCapsuleFcn = EmptySolidCapsule;
    draw.DrawSegmentFcn = EmptySegment;
    draw.DrawTransformFcn = EmptyTransform;
    draw.DrawPointFcn = EmptyPoint;
    draw.DrawStringFcn = EmptyString;
    return draw;
}

// Draws in three passes, shapes, then joints, then mass, each behind its own flag, so a callback
// that paints at once puts the later passes on top. An id that no longer resolves, or a null draw,
// draws nothing.
void b2World_Draw(b2WorldId worldId, b2DebugDraw* draw)
{
    WorldRecord* world = GetWorld(worldId);
    if (world == nullptr || draw == nullptr)
    {
        return;
    }
    const b2DebugDraw empty = b2DefaultDebugDraw();
    // The null pointers are replaced in a copy, which leaves the caller's struct as it was.
    b2DebugDraw d = *draw;  // a missing callback draws nothing
    d.DrawPolygonFcn = d.DrawPolygonFcn != nullptr ? d.DrawPolygonFcn : empty.DrawPolygonFcn;
    d.DrawSolidPolygonFcn =
        d.DrawSolidPolygonFcn != nullptr ? d.DrawSolidPolygonFcn : empty.DrawSolidPolygonFcn;
    d.DrawCircleFcn = d.DrawCircleFcn != nullptr ? d.DrawCircleFcn : empty.DrawCircleFcn;
    d.DrawSolidCircleFcn = d.DrawSolidCircleFcn != nullptr ? d.DrawSolidCircleFcn : empty.DrawSolidCircleFcn;
    d.DrawSolidCapsuleFcn =
        d.DrawSolidCapsuleFcn != nullptr ? d.DrawSolidCapsuleFcn : empty.DrawSolidCapsuleFcn;
    d.DrawSegmentFcn = d.DrawSegmentFcn != nullptr ? d.DrawSegmentFcn : empty.DrawSegmentFcn;
    d.DrawTransformFcn = d.DrawTransformFcn != nullptr ? d.DrawTransformFcn : empty.DrawTransformFcn;
    d.DrawPointFcn = d.DrawPointFcn != nullptr ? d.DrawPointFcn : empty.DrawPointFcn;
    d.DrawStringFcn = d.DrawStringFcn != nullptr ? d.DrawStringFcn : empty.DrawStringFcn;

    b2World* w = world->world.get();
    if (d.drawShapes)
    {
        for (const b2Body* b = w->GetBodyList(); b != nullptr; b = b->GetNext())
        {
            // Box2D keeps a disabled body in the world's list but out of collision and simulation,
            // so it has to be skipped by hand.
            if (!b->IsEnabled())
            {
                continue;
            }
            const b3Transform xf = FromB2(b->GetTransform());
            for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
            {
                // A fixture without a record has no geometry for DrawShape to read.
                if (const ShapeRecord* shape = ShapeOf(f))
                {
                    DrawShape(shape, xf, ShapeColor(b, f), &d);
                }
            }
        }
    }
    if (d.drawJoints)
    {
        for (b2Joint* j = w->GetJointList(); j != nullptr; j = j->GetNext())
        {
            // GetPosition is the body's origin, not its centre of mass. The three segments form a
            // path from origin A through both anchors to origin B; where a joint pins the anchors
            // together, a visible middle segment shows how far they have drifted apart.
            const Vec2 originA = FromB2(j->GetBodyA()->GetPosition());
            const Vec2 originB = FromB2(j->GetBodyB()->GetPosition());
            const Vec2 anchorA = FromB2(j->GetAnchorA());
            const Vec2 anchorB = FromB2(j->GetAnchorB());
            d.DrawSegmentFcn(originA, anchorA, b2_colorDarkSeaGreen, d.context);
            d.DrawSegmentFcn(anchorA, anchorB, b2_colorDarkSeaGreen, d.context);
            d.DrawSegmentFcn(originB, anchorB, b2_colorDarkSeaGreen, d.context);
        }
    }
    if (d.drawMass)
    {
        for (const b2Body* b = w->GetBodyList(); b != nullptr; b = b->GetNext())
        {
            // Static and kinematic bodies have zero mass in Box2D, so a label would tell nothing.
            if (!b->IsEnabled() || b->GetType() != b2_dynamicBody)
            {
                continue;
            }
            // Centre of mass combined with the body's rotation: the axes appear where the body
            // balances, which can differ from its origin.
            const b3Transform center{FromB2(b->GetWorldCenter()), FromB2(b->GetTransform().q)};
            d.DrawTransformFcn(center, d.context);
            // Reused for each body and gone after the loop, so a callback that draws later must
            // copy the text. A mass of 1.5 becomes "1.50" after two spaces; snprintf cuts anything
            // beyond 31 characters.
            char text[32];
            std::snprintf(text, sizeof text, "  %.2f", b->GetMass());
            d.DrawStringFcn(center.p, text, b2_colorWhite, d.context);
        }
    }
}
