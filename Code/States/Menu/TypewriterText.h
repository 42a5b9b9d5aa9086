#pragma once

#include <string>
#include <utility>

// One page of the credits, typed out one character every 1/18 s.
class TypewriterText
{
public:
    static constexpr float CharactersPerSecond = 18.0f;

    std::string text;
    float elapsed = 0.0f;  ///< seconds of typing so far
    int visible = 0;       ///< characters shown

    TypewriterText() = default;
    explicit TypewriterText(std::string text) : text(std::move(text)) {}

    /// Types on for dt seconds (nothing more once every character is due) and returns what shows.
    std::string Reveal(float dt);
    /// Back to an empty page.
    void Reset();
    [[nodiscard]] bool FullyShown() const { return visible >= static_cast<int>(text.size()); }
};
