#include "States/Menu/TypewriterText.h"

#include <algorithm>
#include <cmath>

namespace
{
// A thousandth of a character: sums of frame times rounded in float still type the last character
// on time.
constexpr float Slack = 1e-3f;

int Due(float elapsed)
{
    const float due = std::floor(elapsed * TypewriterText::CharactersPerSecond + Slack);
    return due > 0.0f ? static_cast<int>(std::min(due, 1e9f)) : 0;
}
}

std::string TypewriterText::Reveal(float dt)
{
    const int length = static_cast<int>(text.size());
    if (Due(elapsed) < length && std::isfinite(dt))
    {
        elapsed += dt;
    }
    visible = std::min(Due(elapsed), length);
    return text.substr(0, static_cast<size_t>(visible));
}

void TypewriterText::Reset()
{
    elapsed = 0.0f;
    visible = 0;
}
