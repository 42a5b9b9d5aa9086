/*
 * Collects the scene's camera blockers afresh on each call and has PushOutOfBlockers adjust the
 * proposed view centre.
 */
#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Camera/PushOutOfBlockers.h"

#include <vector>

Vec2 Scene::ApplyCameraBlockers(Vec2 centre)
{
    if (!cameraBlockersEnabled || !camera || !cameraBlockers)
    {
        return centre;
    }

    // Emptied first, so blockers deleted since the last call drop out.
    cameraBlockers->Clear();
    std::vector<BlockerBox> boxes;
    for (size_t i = 0; actors && i < actors->count; ++i)
    {
        // A null actor casts to null and is skipped.
        if (auto* blocker = dynamic_cast<CameraBlocker*>(actors->items[i]))
        {
            cameraBlockers->Add(blocker);
            // Inactive blockers go in too, carrying their flag.
            boxes.push_back({blocker->GetBounds(), blocker->active, blocker->blockX, blocker->blockY});
        }
    }

    const sf::Vector2f viewSize = camera->view.getSize();
    return PushOutOfBlockers(centre, {viewSize.x, viewSize.y}, boxes);
}
