#include "Miscellaneous/Screens/ScreenFlash.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

ScreenFlash::ScreenFlash(GameData* data) : gameData(data)
{
    rectangle.setSize({0.0f, 0.0f});
    rectangle.setFillColor(sf::Color(0, 0, 0, 0));
}

void ScreenFlash::Update(float dt)
{
    if (!active)
    {
        return;
    }
    // An active flash starts at full colour and fades out over FadeTime, then switches itself off.
    elapsed += dt;
    alpha = std::max(0.0f, 1.0f - elapsed / FadeTime);
    if (alpha <= 0.0f)
    {
        active = false;
    }
}

void ScreenFlash::Draw(sf::RenderTarget& target)
{
    if (!active)
    {
        return;
    }
    sf::Color fill = colour;
    fill.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * alpha);
    // It covers whatever view the scene has set when the flash is drawn.
    const sf::View& view = target.getView();
    position = {view.getCenter().x - view.getSize().x * 0.5f, view.getCenter().y - view.getSize().y * 0.5f};
    rectangle.setSize(view.getSize());
    rectangle.setPosition(position.x, position.y);
    rectangle.setFillColor(fill);
    target.draw(rectangle);
}
