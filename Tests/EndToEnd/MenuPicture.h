#pragma once

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>

// What the end-to-end tests read from the menu's picture.

inline const sf::Color MenuBackground(28, 30, 62);

/// Share of the tile cells (away from the title band) whose centre shows the menu's background.
inline double MenuShare(const sf::Image& shot)
{
    int cells = 0;
    int matching = 0;
    for (int row = 0; row < 48; ++row)
    {
        const float y = static_cast<float>(row) * 22.5f + 11.25f;
        if (y > 390.0f && y < 690.0f)
        {
            continue;
        }
        for (int column = 0; column < 48; ++column)
        {
            const sf::Color c =
                shot.getPixel(static_cast<unsigned>(column * 40 + 20), static_cast<unsigned>(y));
            ++cells;
            matching += (std::abs(c.r - MenuBackground.r) <= 6 && std::abs(c.g - MenuBackground.g) <= 6 &&
                         std::abs(c.b - MenuBackground.b) <= 6)
                            ? 1
                            : 0;
        }
    }
    return static_cast<double>(matching) / cells;
}

/// Once the start-up switch has finished the menu fills the screen.
inline bool MenuFillsTheScreen(const sf::Image& shot) { return MenuShare(shot) > 0.99; }
