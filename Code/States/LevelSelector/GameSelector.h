#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The level selector. Shows its name until its screen exists.
class GameSelector : public Scene
{
public:
    explicit GameSelector(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
