#pragma once

#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

// What the end-to-end tests read from the menu's picture.

inline const sf::Color MenuBackground(28, 30, 62);

/// Share of the tile cells (away from the title band) whose centre shows the menu's background.
inline double MenuShare(const sf::Image& shot) { return TileCellShare(shot, MenuBackground); }

/// Once the start-up switch has finished the menu fills the screen.
inline bool MenuFillsTheScreen(const sf::Image& shot) { return MenuShare(shot) > 0.99; }
