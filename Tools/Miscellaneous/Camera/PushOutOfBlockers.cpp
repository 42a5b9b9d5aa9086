/*
 * Walks the boxes once, moving the centre by the smallest push that separates the view from each
 * active box it overlaps. A later push can move the view back onto an earlier box, which is not
 * tested again.
 */
#include "Miscellaneous/Camera/PushOutOfBlockers.h"

#include <cmath>

Vec2 PushOutOfBlockers(Vec2 centre, Vec2 viewSize, std::span<const BlockerBox> blockers)
{
    for (const BlockerBox& blocker : blockers)
    {
        if (!blocker.active)
        {
            continue;
        }
        // Computed inside the loop because an earlier box may have moved the centre.
        const float viewLeft = centre.x - viewSize.x * 0.5f;
        const float viewTop = centre.y - viewSize.y * 0.5f;
        const float viewRight = viewLeft + viewSize.x;
        const float viewBottom = viewTop + viewSize.y;
        const float left = blocker.bounds.left;
        const float top = blocker.bounds.top;
        const float right = left + blocker.bounds.width;
        const float bottom = top + blocker.bounds.height;

        // Open intervals: rectangles that only touch do not overlap.
        if (!(viewLeft < right && left < viewRight && viewTop < bottom && top < viewBottom))
        {
            continue;
        }

        // The shorter way out on each axis; ties go right and down.
        float dx = right - viewLeft;
        // With viewLeft 0, viewRight 1920 and a box from 1900 to 2000, right gives 2000 and left
        // gives 20, so dx becomes -20.
        if (dx > viewRight - left)
        {
            dx = -(viewRight - left);
        }
        float dy = bottom - viewTop;
        if (dy > viewBottom - top)
        {
            dy = -(viewBottom - top);
        }

        if (blocker.blockX && (!blocker.blockY || std::fabs(dy) > std::fabs(dx)))
        {
            centre.x += dx;
        }
        else if (blocker.blockY)
        {
            centre.y += dy;
        }
    }
    return centre;
}
