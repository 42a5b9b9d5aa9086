#pragma once

#include "Miscellaneous/Physics/PhysicsTypes.h"

// The physics debug view drawn with SFML: callbacks for a b2DebugDraw record, drawn by b2World_Draw.
// context must be the sf::RenderTarget* to draw into (cast to that type before it becomes void*), with
// the view already set; points arrive in metres and are drawn in pixels.

/// Outline only, vertices in world metres (each pixel coordinate rounded down).
void DebugDrawPolygon(const Vec2* vertices, int vertexCount, b2HexColor color, void* context);
/// Local vertices placed by the transform; the rounding radius is not drawn.
void DebugDrawSolidPolygon(b3Transform transform, const Vec2* vertices, int vertexCount, float radius,
                           b2HexColor color, void* context);
void DebugDrawCircle(Vec2 center, float radius, b2HexColor color, void* context);
/// With a line to the point one radius along world x.
void DebugDrawSolidCircle(b3Transform transform, float radius, b2HexColor color, void* context);
void DebugDrawSegment(Vec2 p1, Vec2 p2, b2HexColor color, void* context);
/// The transform's x axis in red and y axis in green, 0.4 m each.
void DebugDrawTransform(b3Transform transform, void* context);
/// A size x size pixel square.
void DebugDrawPoint(Vec2 p, float size, b2HexColor color, void* context);
