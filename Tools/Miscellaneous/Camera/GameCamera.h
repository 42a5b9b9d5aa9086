#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/View.hpp>

struct GameData;

// The view a scene's world is drawn through. This is the part scenes read today (view, centres,
// size); the zoom, rotation and shake layers and the follow step come with the camera's own work.
class GameCamera
{
public:
    GameData* gameData = nullptr;  ///< borrowed
    Vec2 target;                   ///< pixels: where the owner wants the centre
    Vec2 position;                 ///< pixels: the smoothed centre
    float zoom = 1.0f;             ///< product of the zoom layers
    float rotation = 0.0f;         ///< degrees, sum of the rotation layers
    sf::View view;
    Vec2 baseSize;  ///< pixels, the size given at construction

    /// The view covers (0, 0, size), at zoom 1.
    explicit GameCamera(Vec2 size);
};
