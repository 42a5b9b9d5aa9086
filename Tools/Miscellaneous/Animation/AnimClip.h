#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <string>
#include <vector>

// One frame of a sprite sheet: source rectangle and pivot in pixels, duration in seconds.
struct AnimFrame
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float duration = 0.1f;
    Vec2 pivot;
};

struct AnimClip
{
    std::string name;
    Vec2 start;
    std::vector<AnimFrame> frames;
};
