#pragma once

#include "Miscellaneous/Actor.h"

#include <SFML/Graphics/RectangleShape.hpp>

// An invisible rectangle the camera's view may not enter; the scene pushes the view out of it. It has
// no body and is drawn only in the level editor, with debug drawing on.
class CameraBlocker : public Actor
{
public:
    Vec2 size{320.0f, 180.0f};     ///< pixels, centred on the position
    bool active = true;            ///< "Is Active"
    bool blockX = true;            ///< "Block X"
    bool blockY = true;            ///< "Block Y"
    bool showDebug = false;        ///< "Debug Draw": kept with the level, read by nothing
    sf::RectangleShape rectangle;  ///< the editor's drawing

    CameraBlocker(GameData* data, Vec2 position);

    std::string GetTypeName() override;
    void Draw(sf::RenderTarget& target) override;
    sf::FloatRect GetBounds() override;
    /// True so that the editor offers resizing; the rotation itself stays 0.
    bool CanRotate() override;
    float GetRotation() override;
    void SetRotation(float degrees) override;
    Vec2 GetSize() override;
    /// Each side at least 1 px.
    void SetSize(Vec2 size) override;
};
