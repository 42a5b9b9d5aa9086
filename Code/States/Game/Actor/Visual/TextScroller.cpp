#include "States/Game/Actor/Visual/TextScroller.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Rest = 2.0f;  // seconds at either end
constexpr float Step = 0.5f;  // seconds per character
}

std::string TextScroller::Window(const std::string& text, float dt)
{
    const int length = static_cast<int>(text.size());
    if (length <= Width)
    {
        return text;
    }
    const int last = length - Width;
    if (!std::isfinite(dt) || dt < 0.0f)
    {
        dt = 0.0f;
    }

    if (offset == 0 || offset == last)
    {
        pauseTimer += dt;
    }
    else
    {
        stepTimer += dt;
    }
    // At most one move per call, whatever the frame time.
    while (pauseTimer > Rest)
    {
        pauseTimer -= Rest;
        if (pauseTimer < Rest)
        {
            offset = offset == last ? 0 : offset + 1;
        }
    }
    while (stepTimer > Step)
    {
        stepTimer -= Step;
        if (stepTimer < Step)
        {
            ++offset;
        }
    }

    // A scroller handed a shorter text than before starts inside it again.
    offset = std::clamp(offset, 0, last);
    return text.substr(static_cast<size_t>(offset), static_cast<size_t>(Width));
}
