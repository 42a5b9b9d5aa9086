#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// Plays a level. Shows its name until level loading exists.
class Game : public Scene
{
public:
    explicit Game(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
