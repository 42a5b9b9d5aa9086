/*
 * Draws a lamp on a post whose look depends on a single counter. Interact raises activations, and
 * Draw derives the bulb's and the pips' colours from it each time. Positions all follow from the
 * foot of the post through LampCentre and PipCentre, so moving the actor moves every part
 * together.
 */
#include "Arena/SignalLamp.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace
{
const sf::Color Steel(112, 118, 132);
const sf::Color Ink(18, 18, 24);
constexpr float Outline = 4.0f;  // pixels
}

SignalLamp::SignalLamp(GameData* data, Vec2 position) : Interactable(data, position)
{
    // Behind the fighters and the floors, and deeper than the blood mask reaches (-9): blood does
    // not settle on it.
    depth = -10.0f;
}

std::string SignalLamp::GetTypeName() { return "SignalLamp"; }

// Y grows downward, so height is subtracted: a foot at 1000 puts the centre at 666 and the bulb's
// lower edge at 700, right on the post's top.
Vec2 SignalLamp::LampCentre() const { return {position.x, position.y - PostHeight - LampRadius}; }

Vec2 SignalLamp::PipCentre(int i) const
{
    // Four pips and three gaps make a row of 96 pixels, centred under the lamp: the pip centres
    // lie at -39, -13, 13 and 39 from its x.
    const float row = Pips * PipSize + (Pips - 1) * PipGap;
    const Vec2 lamp = LampCentre();
    return {lamp.x - row * 0.5f + PipSize * 0.5f + static_cast<float>(i) * (PipSize + PipGap),
            lamp.y + PipsDrop + PipSize * 0.5f};
}

void SignalLamp::Draw(sf::RenderTarget& target)
{
    sf::RectangleShape post({PostWidth, PostHeight});
    post.setOrigin(PostWidth * 0.5f, PostHeight);
    post.setPosition(position.x, position.y);
    post.setFillColor(Steel);
    post.setOutlineColor(Ink);
    post.setOutlineThickness(-Outline);
    target.draw(post);

    // A plate behind the pips, so they read against the sky.
    const float row = Pips * PipSize + (Pips - 1) * PipGap;
    const Vec2 first = PipCentre(0);
    sf::RectangleShape plate({row + 2.0f * PipGap, PipSize + 2.0f * PipGap});
    // Steps from the first pip's centre to its corner, then one gap further out, which leaves an
    // even margin around the row.
    plate.setPosition(first.x - PipSize * 0.5f - PipGap, first.y - PipSize * 0.5f - PipGap);
    plate.setFillColor(Ink);
    target.draw(plate);
    for (int i = 0; i < Pips; ++i)
    {
        const Vec2 centre = PipCentre(i);
        sf::RectangleShape pip({PipSize, PipSize});
        pip.setOrigin(PipSize * 0.5f, PipSize * 0.5f);
        pip.setPosition(centre.x, centre.y);
        // Pips light from the left, two activations lighting pips 0 and 1; past four the row just
        // stays full while the counter goes on.
        pip.setFillColor(i < activations ? LitColour : DarkColour);
        target.draw(pip);
    }

    const Vec2 lamp = LampCentre();
    sf::CircleShape bulb(LampRadius, 40);
    bulb.setOrigin(LampRadius, LampRadius);
    bulb.setPosition(lamp.x, lamp.y);
    bulb.setFillColor(activations > 0 ? LitColour : DarkColour);
    bulb.setOutlineColor(Ink);
    // This outline grows outward, unlike the post's, and covers the post's top edge because the
    // bulb is drawn last.
    bulb.setOutlineThickness(Outline);
    target.draw(bulb);
}

void SignalLamp::Interact() { ++activations; }
