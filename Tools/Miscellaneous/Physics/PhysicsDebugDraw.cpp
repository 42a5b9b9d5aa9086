/*
 * Draws physics shapes, segments, axes and points into the SFML render target that arrives as the
 * untyped context pointer; with a null context nothing is drawn. Geometry comes in metres and
 * passes through Pixels or Physics::ToPixels on the way to SFML, while outline thickness and point
 * size are already in pixels. The callbacks keep no state between calls, so each one builds its
 * SFML object, draws it at once and drops it.
 */
#include "Miscellaneous/Physics/PhysicsDebugDraw.h"

#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cmath>

namespace
{

// Out of 255, so a filled shape is about a quarter opaque and what lies beneath it stays visible.
constexpr sf::Uint8 FillAlpha = 60;
constexpr int CirclePoints = 30;
constexpr float AxisLength = 0.4f;  // metres

// Unpacks a colour held as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. The opacity comes
// from the caller alone.
sf::Color Colour(b2HexColor color, sf::Uint8 alpha)
{
    const auto hex = static_cast<uint32_t>(color);
    return {static_cast<sf::Uint8>((hex >> 16) & 0xFF), static_cast<sf::Uint8>((hex >> 8) & 0xFF),
            static_cast<sf::Uint8>(hex & 0xFF), alpha};
}

sf::Vector2f Pixels(Vec2 metres)
{
    const Vec2 p = Physics::ToPixels(metres);
    return {p.x, p.y};
}

void Line(sf::RenderTarget& target, Vec2 from, Vec2 to, sf::Color colour)
{
    const sf::Vertex line[2] = {sf::Vertex(Pixels(from), colour), sf::Vertex(Pixels(to), colour)};
    target.draw(line, 2, sf::Lines);
}

// A circle of radius metres centred on a point in metres; a negative thickness draws the outline inside.
sf::CircleShape Circle(Vec2 centre, float radius, sf::Color fill, sf::Color outline, float thickness)
{
    const float r = Physics::ToPixels(radius);
    sf::CircleShape circle(r, CirclePoints);
    // SFML places a circle by the top left corner of its box; moving the origin to (r, r) makes
    // the position below mean the centre.
    circle.setOrigin(r, r);
    circle.setPosition(Pixels(centre));
    circle.setFillColor(fill);
    circle.setOutlineColor(outline);
    circle.setOutlineThickness(thickness);
    return circle;
}
}

void DebugDrawPolygon(const Vec2* vertices, int vertexCount, b2HexColor color, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr || vertices == nullptr || vertexCount < 2)
    {
        return;
    }
    sf::ConvexShape shape(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const sf::Vector2f p = Pixels(vertices[i]);
        // Floor rather than a cast, which would round towards zero: 10.7 becomes 10 and -0.3
        // becomes -1, so both sides of zero round the same way.
        shape.setPoint(static_cast<size_t>(i), {std::floor(p.x), std::floor(p.y)});
    }
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineColor(Colour(color, 255));
    shape.setOutlineThickness(-1.0f);
    target->draw(shape);
}

void DebugDrawSolidPolygon(b3Transform transform, const Vec2* vertices, int vertexCount, float radius,
                           b2HexColor color, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr || vertices == nullptr || vertexCount < 2)
    {
        return;
    }
    sf::ConvexShape shape(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        shape.setPoint(static_cast<size_t>(i), Pixels(vertices[i]));
    }
    // The points stay local and unrotated; SFML turns them about the shape's origin, left at (0,
    // 0), and then moves that origin to transform.p.
    shape.setPosition(Pixels(transform.p));
    shape.setRotation(Physics::ToScreenDegrees(b2Rot_GetAngle(transform.q)));
    shape.setFillColor(Colour(color, FillAlpha));
    shape.setOutlineColor(Colour(color, 255));
    shape.setOutlineThickness(-1.0f);
    target->draw(shape);
}

void DebugDrawCircle(Vec2 center, float radius, b2HexColor color, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr)
    {
        return;
    }
    target->draw(Circle(center, radius, sf::Color::Transparent, Colour(color, 255), -1.0f));
}

void DebugDrawSolidCircle(b3Transform transform, float radius, b2HexColor color, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr)
    {
        return;
    }
    // The positive thickness puts this outline outside the radius, unlike the one in
    // DebugDrawCircle.
    target->draw(Circle(transform.p, radius, Colour(color, FillAlpha), Colour(color, 255), 1.0f));
    Line(*target, transform.p, transform.p + Vec2{radius, 0.0f}, Colour(color, 255));
}

void DebugDrawSegment(Vec2 p1, Vec2 p2, b2HexColor color, void* context)
{
    if (auto* target = static_cast<sf::RenderTarget*>(context))
    {
        Line(*target, p1, p2, Colour(color, 255));
    }
}

void DebugDrawTransform(b3Transform transform, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr)
    {
        return;
    }
    // The axes are the columns of the rotation matrix, so no angle is needed. For a quarter turn
    // (c = 0, s = 1) x becomes (0, 1) and y becomes (-1, 0).
    const Vec2 xAxis{transform.q.c, transform.q.s};
    const Vec2 yAxis{-transform.q.s, transform.q.c};
    Line(*target, transform.p, transform.p + xAxis * AxisLength, sf::Color::Red);
    Line(*target, transform.p, transform.p + yAxis * AxisLength, sf::Color::Green);
}

void DebugDrawPoint(Vec2 p, float size, b2HexColor color, void* context)
{
    auto* target = static_cast<sf::RenderTarget*>(context);
    if (target == nullptr)
    {
        return;
    }
    sf::RectangleShape square({size, size});
    // Centres the square on the point: size 4 at pixel (100, 50) covers 98 to 102 across and 48 to
    // 52 down.
    square.setOrigin(size * 0.5f, size * 0.5f);
    square.setPosition(Pixels(p));
    square.setFillColor(Colour(color, 255));
    target->draw(square);
}
