#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The title menu, the first scene loaded. Shows its name until its screen exists.
class Menu : public Scene
{
public:
    explicit Menu(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
