#pragma once

#include "States/Menu/MenuButtonLook.h"
#include "States/Menu/MenuLayout.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <vector>

// What the tests read from the menu's picture (a 1920x1080 frame or screen): the slate of its
// panel's top and bottom bars and of its left column, sampled where the panel stays whatever way
// it leans (at most 29 pixels across and 17 up or down) and clear of the title and the buttons.

inline const sf::Color MenuSlate(20, 36, 52);

inline const std::vector<sf::Vector2u>& MenuSamplePoints()
{
    static const std::vector<sf::Vector2u> points = [] {
        std::vector<sf::Vector2u> list;
        for (unsigned x = 60; x <= 1860; x += 60)
        {
            list.push_back({x, 40});
            list.push_back({x, 1040});
        }
        for (unsigned x = 60; x <= 420; x += 60)
        {
            for (const unsigned y : {270u, 300u, 330u, 880u, 920u, 960u})
            {
                list.push_back({x, y});
            }
        }
        return list;
    }();
    return points;
}

/// Share of the sample points that show the panel's slate.
inline double MenuShare(const sf::Image& shot)
{
    int matching = 0;
    for (const sf::Vector2u& point : MenuSamplePoints())
    {
        matching += Near(shot.getPixel(point.x, point.y), MenuSlate) ? 1 : 0;
    }
    return static_cast<double>(matching) / static_cast<double>(MenuSamplePoints().size());
}

/// A button's plate in each of its states, read where its fill shows (clear of the label and rim).
inline bool ButtonAtRest(sf::Color c) { return Near(c, MenuButtonLook::NormalFill, 10); }
inline bool ButtonLit(sf::Color c) { return Near(c, MenuButtonLook::HoverFill, 10); }
inline bool ButtonPressed(sf::Color c) { return Near(c, MenuButtonLook::PressedFill, 10); }

/// Once the start-up switch has finished the menu fills the screen.
inline bool MenuFillsTheScreen(const sf::Image& shot) { return MenuShare(shot) > 0.99; }

/// The screen point (dx, dy) pixels into button i, the mouse standing on that very point: the
/// button stands at 0.45 x its layout point plus the lean, (mouse - centre) x 0.03.
inline sf::Vector2i MenuButtonPoint(int i, float dx, float dy)
{
    const Vec2 corner = MenuLayout::ButtonPoints[static_cast<size_t>(i)] * MenuLayout::PanelScale;
    const float k = MenuLayout::LeanFactor;
    const Vec2 centre = MenuLayout::ScreenCentre;
    return {static_cast<int>(std::lround((corner.x + dx - centre.x * k) / (1.0f - k))),
            static_cast<int>(std::lround((corner.y + dy - centre.y * k) / (1.0f - k)))};
}
