#pragma once

#include <string>

// The scrolling window of a name too long for its column: it rests 2 s at its start, moves one
// character every 0.5 s, rests 2 s at its end and jumps back to its start.
struct TextScroller
{
    static constexpr int Width = 9;  ///< characters shown at once

    float stepTimer = 0.0f;   ///< seconds toward the next one-character step
    float pauseTimer = 0.0f;  ///< seconds rested at the start or the end
    int offset = 0;           ///< index of the first visible character

    /// The visible part of text after dt more seconds; a text of Width characters or fewer comes back
    /// whole and leaves the scroller as it is.
    std::string Window(const std::string& text, float dt);
};
