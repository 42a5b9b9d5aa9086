#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// A placed spot the final boss moves to, flagged by the moves it serves: hanging on a wall to the
// right or left, standing on the ground, or hovering in the air. Shown only in the editor.
class BossAnchorPoint : public Actor
{
public:
    bool right = false;       ///< "Accroche Droite"
    bool left = false;        ///< "Accroche Gauche"
    bool ground = false;      ///< "Accroche Sol"
    bool air = false;         ///< "Accroche Air"
    Vec2 size{24.0f, 24.0f};  ///< pixels, centred on the position

    BossAnchorPoint(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    /// A small circle, in the level editor only.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    sf::FloatRect GetBounds() override;
    bool CanRotate() override;
    bool CanResize() override;
};
