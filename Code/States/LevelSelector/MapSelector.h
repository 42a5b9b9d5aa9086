#pragma once

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Ui/SpriteButton.h"

#include <map>
#include <string>

struct GameData;
class AssetManager;

/// The run's asset cache, or, for a context without one (a test's bare GameData), an empty cache
/// that lives for the process: the sprites need one to be built, and nothing is loaded through it.
AssetManager& SelectorAssets(GameData* data);

// The level selector's map: the picture, one button per level at its site and a back button. Built
// once with its scene; the buttons keep their state between visits. The owning scene updates the
// buttons and draws the panel.
class MapSelector
{
public:
    static constexpr float PictureScale = 0.7f;
    static constexpr float LevelButtonScale = 0.4f;
    static constexpr float BackButtonScale = 0.35f;  ///< half the picture's
    static constexpr unsigned LabelSize = 30;
    static constexpr Vec2 LabelShift{30.0f, 0.0f};  ///< pixels right of the button's centre

    GameData* gameData = nullptr;  ///< borrowed: the game's own context
    ShadedSprite picture;
    SpriteButton backButton;
    /// Keyed by level id, which is also the button's label; iterated in byte order.
    std::map<std::string, SpriteButton> buttons;

    /// position: the picture's top-left corner, frame pixels. Without an asset cache in the game's
    /// context the pictures are left out; the buttons still stand at their places.
    explicit MapSelector(Vec2 position);
    MapSelector(const MapSelector&) = delete;
    MapSelector& operator=(const MapSelector&) = delete;

    /// The hover frame's label shows text beside the button; the other frames' stay empty.
    void SetButtonLabel(SpriteButton& button, const std::string& text);
};
