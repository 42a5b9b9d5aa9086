#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"

#include <cmath>

Vec2 Scene::ApplyCameraBlockers(Vec2 centre)
{
    if (!cameraBlockersEnabled || !camera || !cameraBlockers)
    {
        return centre;
    }

    cameraBlockers->Clear();
    for (size_t i = 0; actors && i < actors->count; ++i)
    {
        if (auto* blocker = dynamic_cast<CameraBlocker*>(actors->items[i]))
        {
            cameraBlockers->Add(blocker);
        }
    }

    const float w = camera->view.getSize().x;
    const float h = camera->view.getSize().y;
    for (CameraBlocker* blocker : *cameraBlockers)
    {
        if (!blocker->active)
        {
            continue;
        }
        const float viewLeft = centre.x - w * 0.5f;
        const float viewTop = centre.y - h * 0.5f;
        const float viewRight = viewLeft + w;
        const float viewBottom = viewTop + h;
        const sf::FloatRect bounds = blocker->GetBounds();
        const float left = bounds.left;
        const float top = bounds.top;
        const float right = left + bounds.width;
        const float bottom = top + bounds.height;

        // Open intervals: rectangles that only touch do not overlap.
        if (!(viewLeft < right && left < viewRight && viewTop < bottom && top < viewBottom))
        {
            continue;
        }

        // The shorter way out on each axis; ties go right and down.
        float dx = right - viewLeft;
        if (dx > viewRight - left)
        {
            dx = -(viewRight - left);
        }
        float dy = bottom - viewTop;
        if (dy > viewBottom - top)
        {
            dy = -(viewBottom - top);
        }

        if (blocker->blockX && (!blocker->blockY || std::fabs(dy) > std::fabs(dx)))
        {
            centre.x += dx;
        }
        else if (blocker->blockY)
        {
            centre.y += dy;
        }
    }
    return centre;
}
