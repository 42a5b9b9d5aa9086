#pragma once

#include <SFML/Graphics/Color.hpp>

// The player's colours, one set for every picture of him: his state sheets, the walk and run
// sheets, and the pieces he leaves behind.
namespace Gen::PlayerPalette
{
inline const sf::Color Suit(96, 170, 196);
/// The suit on his far side and in shadow; also his hair.
inline const sf::Color SuitShade(52, 100, 124);
inline const sf::Color Skin(236, 206, 176);
inline const sf::Color Steel(214, 224, 234);
inline const sf::Color SteelEdge(118, 130, 144);
/// The blade's guard and his belt.
inline const sf::Color Guard(204, 162, 64);
}
