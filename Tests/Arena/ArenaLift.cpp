#include "Arena/ArenaLift.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace
{
const sf::Color FrameColour(74, 80, 94);
const sf::Color Ink(18, 18, 24);
constexpr float Outline = 4.0f;  // pixels

void Box(sf::RenderTarget& target, float left, float top, float width, float height, sf::Color fill)
{
    sf::RectangleShape box({width, height});
    box.setPosition(left, top);
    box.setFillColor(fill);
    box.setOutlineColor(Ink);
    box.setOutlineThickness(-Outline);
    target.draw(box);
}
}

ArenaLift::ArenaLift(GameData* data, Vec2 position) : Lift(data, {position.x, position.y - Lift::FloorTop})
{
    // Behind the fighters and the floors, and deeper than the blood mask reaches (-9): blood does
    // not settle on it.
    depth = -10.0f;
    // The player comes from the left, and the door waits shut for an activation.
    doorOnRight = false;
    elapsed = animTime;
}

float ArenaLift::Sill() const { return position.y + Lift::FloorTop; }

std::string ArenaLift::GetTypeName() { return "ArenaLift"; }

float ArenaLift::Openness() const
{
    // The lift's timing runs from its first update, but nothing opened the door before an activation.
    if (!used || animTime <= 0.0f)
    {
        return 0.0f;
    }
    const float t = std::clamp(elapsed / animTime, 0.0f, 1.0f);
    return direction == 0 ? t : 1.0f - t;
}

Vec2 ArenaLift::LightCentre() const { return {position.x, Sill() - Height - LightRadius - 10.0f}; }

void ArenaLift::Draw(sf::RenderTarget& target)
{
    const float left = position.x - Width * 0.5f;
    const float top = Sill() - Height;
    Box(target, left, top, Width, Height, FrameColour);
    const float doorLeft = left + Frame;
    const float doorTop = top + Frame;
    const float doorWidth = Width - 2.0f * Frame;
    const float doorHeight = Height - Frame;
    Box(target, doorLeft, doorTop, doorWidth, doorHeight, CabinColour);

    // Each leaf slides into the frame on its side.
    const float leaf = doorWidth * 0.5f * (1.0f - Openness());
    if (leaf > 1.0f)
    {
        Box(target, doorLeft, doorTop, leaf, doorHeight, DoorColour);
        Box(target, doorLeft + doorWidth - leaf, doorTop, leaf, doorHeight, DoorColour);
    }

    const Vec2 light = LightCentre();
    sf::CircleShape lamp(LightRadius, 30);
    lamp.setOrigin(LightRadius, LightRadius);
    lamp.setPosition(light.x, light.y);
    lamp.setFillColor(used ? OpenLight : ShutLight);
    lamp.setOutlineColor(Ink);
    lamp.setOutlineThickness(Outline);
    target.draw(lamp);
}
