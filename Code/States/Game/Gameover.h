#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The game-over screen. Shows its name until its screen exists.
class Gameover : public Scene
{
public:
    explicit Gameover(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
