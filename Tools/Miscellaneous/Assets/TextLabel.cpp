/*
 * Lays out a text and its drop shadow as a pair that shares string, font, size and origin. Setup
 * stores the origin factors, but only SetString turns them into an origin, so call it after each
 * Setup. SetPosition then places both texts.
 */
#include "Miscellaneous/Assets/TextLabel.h"

#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/RenderTarget.hpp>

TextLabel::TextLabel(int fontIndex, Vec2 originFactors, sf::Color colour, unsigned size)
{
    Setup(fontIndex, originFactors, colour, size);
}

void TextLabel::Setup(int fontIndex, Vec2 factors, sf::Color colour, unsigned size)
{
    const sf::Font& font = FontTable()[static_cast<size_t>(fontIndex)];
    text.setFont(font);
    text.setFillColor(colour);
    text.setCharacterSize(size);
    shadowText.setFont(font);
    shadowText.setCharacterSize(size);
    // shadowColour is copied here, so a later change to it shows only after another Setup.
    shadowText.setFillColor(shadowColour);
    originFactors = factors;
}

void TextLabel::SetString(const std::string& s)
{
    // Texts are UTF-8 in the sources and files, so accented French letters survive.
    const sf::String unicode = sf::String::fromUtf8(s.begin(), s.end());
    text.setString(unicode);
    shadowText.setString(unicode);
    const sf::FloatRect bounds = text.getLocalBounds();
    // A 200 x 40 text with factors (0.5, 0.5) gets origin (100, 20), its middle.
    const sf::Vector2f origin(bounds.width * originFactors.x, bounds.height * originFactors.y);
    text.setOrigin(origin);
    shadowText.setOrigin(origin);
}

void TextLabel::SetPosition(Vec2 position)
{
    text.setPosition(position.x, position.y);
    shadowText.setPosition(position.x + shadowOffset.x, position.y + shadowOffset.y);
}

void TextLabel::Draw(sf::RenderTarget& target) const
{
    if (shadowEnabled)
    {
        target.draw(shadowText);
    }
    target.draw(text);
}
