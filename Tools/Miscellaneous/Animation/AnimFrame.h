#pragma once

// One frame of a sprite sheet, as the animation tool writes it and every reader loads it: the
// source rectangle in sheet pixels, the display time in seconds and the pivot in pixels from the
// frame's top-left corner (the sprite's origin while the frame shows).
struct AnimFrame
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float duration = 0.1f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};
