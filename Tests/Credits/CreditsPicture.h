#pragma once

#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>

// What the tests read from the credits roll on a 1920x1080 screen: the black corners outside its
// curved screen, the grid behind every page, the game's logo (its ember shadow) and the white text
// of a page, low on the screen while it is typed and in the middle once typed.
namespace CreditsPicture
{
inline bool Black(sf::Color c) { return c.r + c.g + c.b < 12; }
inline bool GridBlue(sf::Color c) { return c.b >= 24 && c.b >= c.r + 12; }
inline bool Ember(sf::Color c) { return c.r > 150 && c.g < 110 && c.b < 100; }
/// The page's text: near white, well above the grey of the sine waves.
inline bool Bright(sf::Color c)
{
    const int low = std::min({c.r, c.g, c.b});
    const int high = std::max({c.r, c.g, c.b});
    return c.r + c.g + c.b > 400 && high - low < 90;
}

/// The four corners outside the tube are black.
inline bool CurvedCorners(const sf::Image& shot)
{
    for (const int x : {2, 1917})
    {
        for (const int y : {2, 1077})
        {
            if (CountPixels(shot, {x < 960 ? x : x - 14, y < 540 ? y : y - 6, 15, 7}, Black) < 15 * 7)
            {
                return false;
            }
        }
    }
    return true;
}

/// The roll is up: its curved screen over the faint grid, whatever page it shows.
inline bool RollShown(const sf::Image& shot)
{
    return CurvedCorners(shot) && CountPixels(shot, {200, 100, 1520, 880}, GridBlue) > 20000;
}

/// The game's logo in place of the first page.
inline bool GameLogoShown(const sf::Image& shot)
{
    return RollShown(shot) && CountPixels(shot, {300, 300, 1320, 300}, Ember) > 5000;
}

/// A page of names being typed: low on the screen, its heading above the first names, nothing in
/// the middle (a one-line page has no second line).
inline bool NamesTypedLow(const sf::Image& shot)
{
    return RollShown(shot) && CountPixels(shot, {400, 690, 1120, 90}, Bright) > 300 &&
           CountPixels(shot, {400, 840, 1120, 100}, Bright) > 300 &&
           CountPixels(shot, {400, 250, 1120, 350}, Bright) < 50;
}

/// Text in the middle of the screen without a logo's ember: a typed page (or the maker's logo).
inline bool TextCentred(const sf::Image& shot)
{
    return RollShown(shot) && CountPixels(shot, {400, 300, 1120, 300}, Bright) > 1500 &&
           CountPixels(shot, {300, 200, 1320, 700}, Ember) < 200;
}
}
