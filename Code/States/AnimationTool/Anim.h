#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The animation editor. Shows its name until the tool exists.
class Anim : public Scene
{
public:
    explicit Anim(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
