/*
 * Paints a scene's card and feeds input to the settings overlay. The constructor prepares the
 * title once, DrawCard then paints from back to front (background, grid, band with its two rules,
 * title), and Draw hands the same target to the settings afterwards so that they land on top.
 * Event handling is static and needs no card: it works on the GameData passed in, while Draw asks
 * GetGameData for it.
 */
#include "States/SceneTitleCard.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Settings/Settings.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>

namespace
{
constexpr float Width = static_cast<float>(FrameWidth);  // pixels
constexpr float Height = static_cast<float>(FrameHeight);
constexpr float GridStep = 120.0f;
}

SceneTitleCard::SceneTitleCard(const std::string& name, sf::Color background, sf::Color accent)
    : background(background), accent(accent)
{
    title.setFont(FontTable()[0]);
    title.setString(name);
    title.setCharacterSize(150);
    title.setFillColor(sf::Color::White);
    title.setOutlineColor(sf::Color(0, 0, 0, 200));
    title.setOutlineThickness(6.0f);
}

void SceneTitleCard::Draw(sf::RenderTarget& target)
{
    DrawCard(target);
    if (Settings* settings = GetGameData()->settings)
    {
        settings->Draw(target);
    }
}

void SceneTitleCard::DrawCard(sf::RenderTarget& target)
{
    target.setView(target.getDefaultView());
    // Clearing wipes whatever the target held, so a host must draw its own things after the card.
    target.clear(background);

    // A faint grid, so the picture's tiles are easy to follow while it breaks up.
    sf::Color line = accent;
    // The line colour is a copy, so fading it to 40 of 255 leaves the accent opaque for the rules
    // below.
    line.a = 40;
    sf::VertexArray grid(sf::Lines);
    // Starts one step in and stops short of the far edge, so no line lies on the border: a 1920
    // pixel width gets 15 lines, at 120 to 1800.
    for (float x = GridStep; x < Width; x += GridStep)
    {
        grid.append(sf::Vertex({x, 0.0f}, line));
        grid.append(sf::Vertex({x, Height}, line));
    }
    for (float y = GridStep; y < Height; y += GridStep)
    {
        grid.append(sf::Vertex({0.0f, y}, line));
        grid.append(sf::Vertex({Width, y}, line));
    }
    target.draw(grid);

    sf::RectangleShape band({Width, 260.0f});
    // The band is centred by half its 260 pixels. In a 1080 pixel frame it spans 410 to 670, with
    // the 8 pixel rules touching it at 402 and 670.
    band.setPosition(0.0f, Height * 0.5f - 130.0f);
    band.setFillColor(sf::Color(accent.r, accent.g, accent.b, 90));
    target.draw(band);
    sf::RectangleShape rule({Width, 8.0f});
    rule.setFillColor(accent);
    rule.setPosition(0.0f, Height * 0.5f - 138.0f);
    target.draw(rule);
    rule.setPosition(0.0f, Height * 0.5f + 130.0f);
    target.draw(rule);

    // Text bounds rarely start at zero, so left and top go into the origin too; without them the
    // name would sit off centre. Measuring on each draw keeps a changed title centred.
    const sf::FloatRect bounds = title.getLocalBounds();
    title.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    title.setPosition(Width * 0.5f, Height * 0.5f);
    target.draw(title);
}

void SceneTitleCard::HandleSettingsEvent(GameData& data, const sf::Event& event)
{
    Settings* settings = data.settings;
    if (!settings || !data.window)
    {
        return;
    }
    // Tested before the open check, because Escape must also work while the overlay is closed. It
    // returns either way, so the overlay's own key handler never receives Escape.
    if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape)
    {
        if (settings->open)
        {
            settings->Close();
        }
        else
        {
            settings->open = true;
            settings->tab = 0;
            settings->selectedSlider = 0;
        }
        return;
    }
    if (!settings->open)
    {
        return;
    }
    const sf::View& view = data.window->getDefaultView();
    if (event.type == sf::Event::KeyPressed)
    {
        settings->OnKeyPressed(event.key.code);
    }
    else if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
    {
        // Mapping undoes window scaling: in a window made at 1920x1080 and shrunk to 960x540,
        // pixel (480, 270) becomes (960, 540).
        const sf::Vector2f point =
            data.window->mapPixelToCoords({event.mouseButton.x, event.mouseButton.y}, view);
        settings->OnMouseButtonPressed({point.x, point.y});
    }
    else if (event.type == sf::Event::MouseMoved)
    {
        const sf::Vector2f point =
            data.window->mapPixelToCoords({event.mouseMove.x, event.mouseMove.y}, view);
        settings->OnMouseMoved({point.x, point.y});
    }
}
