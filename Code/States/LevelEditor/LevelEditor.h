#pragma once

#include "Miscellaneous/Scene.h"
#include "States/SceneTitleCard.h"

// The level editor. Shows its name until the editor exists.
class LevelEditor : public Scene
{
public:
    explicit LevelEditor(GameData* data);
    /// The editor's own handling of one window event; the main loop calls it while the editor is
    /// current, except while the switch task may run.
    void HandleInput(const sf::Event& event);

    void Draw(sf::RenderTarget& target) override;

private:
    SceneTitleCard titleCard;
};
