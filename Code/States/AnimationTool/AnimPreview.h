#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The animation preview. Shows its name until the preview exists.
class AnimPreview : public Scene
{
public:
    explicit AnimPreview(GameData* data);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
