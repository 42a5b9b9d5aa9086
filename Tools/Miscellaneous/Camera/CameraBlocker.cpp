#include "Miscellaneous/Camera/CameraBlocker.h"

#include "Miscellaneous/Registry/ActorRegistration.h"

SKARN_REGISTER_ACTOR(CameraBlocker, "Camera Blocker", "Game/Camera")

CameraBlocker::CameraBlocker(GameData* data, Vec2 position) : Actor(data, position)
{
    parallaxX = false;
    parallaxY = false;
}

std::string CameraBlocker::GetTypeName() { return "CameraBlocker"; }

sf::FloatRect CameraBlocker::GetBounds()
{
    return {position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y};
}
