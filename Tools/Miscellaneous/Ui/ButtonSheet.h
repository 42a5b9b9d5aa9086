#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class Font;
}

/// Makes sure "<path>.png" exists: when it cannot be loaded, writes a placeholder sheet of three
/// bands of frameSize (red normal, blue hover, green pressed), each with label centred in black,
/// so a menu works before its artwork exists. Creates the missing parent folders first (throws
/// std::filesystem::filesystem_error when that fails). An existing file is never touched. Needs a
/// GL context for the label.
void EnsureButtonSheet(const std::string& path, const std::string& label, const sf::Font& font,
                       sf::Vector2u frameSize);
