#pragma once

#include "Miscellaneous/Actor.h"

// An invisible rectangle the camera's view may not enter; the scene pushes the view out of it.
// This is what the scene reads; its editor drawing and properties come with the level objects.
class CameraBlocker : public Actor
{
public:
    Vec2 size{320.0f, 180.0f};  ///< pixels, centred on the position
    bool active = true;         ///< "Is Active"
    bool blockX = true;         ///< "Block X"
    bool blockY = true;         ///< "Block Y"
    bool showDebug = false;     ///< "Debug Draw"

    CameraBlocker(GameData* data, Vec2 position);

    std::string GetTypeName() override;
    sf::FloatRect GetBounds() override;
};
