#pragma once

#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Core/Vec2.h"

#include <string>
#include <vector>

// A named run of frames cut from one sheet by the animation tool.
struct AnimClip
{
    std::string name;
    Vec2 start;  ///< pixels in the sheet
    std::vector<AnimFrame> frames;
};
