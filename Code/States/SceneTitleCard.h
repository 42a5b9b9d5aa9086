#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}
struct GameData;

// A full-frame card with a scene's name on a plain themed background: what a scene shows until
// its own screen is built, so a glance (or a screenshot) tells which scene is live.
class SceneTitleCard
{
public:
    sf::Color background;
    sf::Color accent;
    sf::Text title;

    SceneTitleCard(const std::string& name, sf::Color background, sf::Color accent);

    /// Covers the whole frame-sized target, in its default view, then the settings overlay when open.
    void Draw(sf::RenderTarget& target);
    /// The card alone, for a host that draws its own things between the card and the overlay.
    void DrawCard(sf::RenderTarget& target);

    /// Escape opens and closes the settings overlay; while it is open it gets the other keys, left
    /// presses and mouse moves, mapped from window pixels through the window's default view.
    static void HandleSettingsEvent(GameData& data, const sf::Event& event);
};
