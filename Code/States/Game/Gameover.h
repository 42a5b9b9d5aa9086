#pragma once

#include "Miscellaneous/Scene.h"

// The game-over screen: registered, with nothing of its own beyond the scene base.
class Gameover : public Scene
{
public:
    explicit Gameover(GameData* data);
};
