#pragma once

#include "Miscellaneous/Scene.h"
#include "Miscellaneous/Ui/SpriteButton.h"
#include "States/SceneTitleCard.h"

#include <array>

// The title menu, the first scene loaded. Until its own screen exists it shows its name and the
// five picture buttons that lead on: "Continue" to the level selector, "LoadSave" to the level
// editor, "Settings" to the settings overlay, "Credits" (not built yet) and "Leave".
class Menu : public Scene
{
public:
    static constexpr int ButtonCount = 5;
    /// In order; the sheets are "Assets/Sprites/Menu/UI/<name>Button.png", made when missing.
    static constexpr std::array<const char*, ButtonCount> ButtonNames = {"Continue", "LoadSave", "Settings",
                                                                         "Credits", "Leave"};
    /// Layout points, pixels of the full-size menu picture; on screen they are scaled by PanelScale.
    static constexpr std::array<Vec2, ButtonCount> ButtonPoints = {
        Vec2(290.0f, 873.0f), Vec2(290.0f, 1186.0f), Vec2(290.0f, 1702.0f), Vec2(290.0f, 1499.0f),
        Vec2(562.0f, 1702.0f)};
    static constexpr float PanelScale = 0.45f;
    static constexpr float ButtonScale = 0.5f;
    static constexpr unsigned SheetWidth = 300;  ///< pixels of one band
    static constexpr unsigned SheetBandHeight = 99;

    std::array<SpriteButton, ButtonCount> buttons;
    bool initialised = false;  ///< the buttons are built on the first entry

    explicit Menu(GameData* data);

    void OnEnter() override;
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;

    /// Where button i stands on screen (its top-left corner), frame pixels.
    [[nodiscard]] static Vec2 ButtonPosition(int i);

private:
    void BuildButtons();
    void Continue();
    void LoadSave();
    void OpenSettings();
    void Leave();

    SceneTitleCard titleCard;
};
