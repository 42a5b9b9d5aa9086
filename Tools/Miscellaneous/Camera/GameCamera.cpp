#include "Miscellaneous/Camera/GameCamera.h"

#include "Miscellaneous/GameData.h"

GameCamera::GameCamera(Vec2 size) : gameData(GetGameData()), baseSize(size)
{
    view.reset(sf::FloatRect(0.0f, 0.0f, size.x, size.y));
    view.setSize(size.x, size.y);
}
