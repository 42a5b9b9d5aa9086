#include "Arena/ArenaSky.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Scene.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

namespace
{
const sf::Color Top(28, 34, 56);
const sf::Color Bottom(72, 80, 108);
}

ArenaSky::ArenaSky(GameData* data) : Actor(data)
{
    // The back layer's view never follows the camera: the sky stays where the screen is.
    layer = Scene::BackLayer;
    parallaxX = true;
    parallaxY = true;
}

std::string ArenaSky::GetTypeName() { return "ArenaSky"; }

void ArenaSky::Draw(sf::RenderTarget& target)
{
    // A frame's width and height beyond every side, for a camera zoomed out or turned by a kick.
    const float w = static_cast<float>(FrameWidth);
    const float h = static_cast<float>(FrameHeight);
    sf::VertexArray sky(sf::Quads, 12);
    const auto band = [&](size_t first, float top, float bottom, sf::Color upper, sf::Color lower) {
        sky[first] = sf::Vertex({-w, top}, upper);
        sky[first + 1] = sf::Vertex({w * 2.0f, top}, upper);
        sky[first + 2] = sf::Vertex({w * 2.0f, bottom}, lower);
        sky[first + 3] = sf::Vertex({-w, bottom}, lower);
    };
    band(0, -h, 0.0f, Top, Top);
    band(4, 0.0f, h, Top, Bottom);
    band(8, h, h * 2.0f, Bottom, Bottom);
    target.draw(sky);
}
