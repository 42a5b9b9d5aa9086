#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}

// A text with an optional drop shadow, in one of the seven global fonts, with its origin given as
// fractions of the text's size. The owner places and draws it.
struct TextLabel
{
    sf::Text text;
    Vec2 originFactors;
    Vec2 shadowOffset;  ///< pixels, relative to text
    sf::Text shadowText;
    sf::Color shadowColour = sf::Color::Black;
    bool shadowEnabled = false;

    TextLabel(int fontIndex, Vec2 originFactors, sf::Color colour, unsigned size);

    void Setup(int fontIndex, Vec2 originFactors, sf::Color colour, unsigned size);
    /// Takes UTF-8 and sets both texts, then the origin from the new bounds.
    void SetString(const std::string& s);
    /// Puts text at position and the shadow at position + shadowOffset.
    void SetPosition(Vec2 position);
    /// Shadow first when enabled, then the text, with default render states.
    void Draw(sf::RenderTarget& target) const;
};
