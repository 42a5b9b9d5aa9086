#pragma once

#include "Miscellaneous/Scene.h"
#include "Miscellaneous/Ui/SpriteButton.h"
#include "States/Menu/LayeredGridBackground.h"
#include "States/Menu/MenuLayout.h"

#include <array>
#include <memory>

namespace sf
{
class Music;
}
class Credits;
struct ShadedSprite;

// The title menu, the first scene loaded: a full-screen panel with five picture buttons over the
// streaming grid, leaning slightly toward the mouse, with its own music. "Continue" leads to the
// level selector, "LoadSave" to the level editor, "Settings" opens the settings overlay, "Credits"
// runs the credits roll and "Leave" closes the window.
class Menu : public Scene
{
public:
    static constexpr int ButtonCount = MenuLayout::ButtonCount;
    static constexpr const auto& ButtonNames = MenuLayout::ButtonNames;
    static constexpr const auto& ButtonPoints = MenuLayout::ButtonPoints;
    static constexpr float PanelScale = MenuLayout::PanelScale;
    static constexpr float ButtonScale = MenuLayout::ButtonScale;
    static constexpr unsigned SheetWidth = MenuLayout::SheetWidth;
    static constexpr unsigned SheetBandHeight = MenuLayout::SheetBandHeight;
    static constexpr float LeanFactor = MenuLayout::LeanFactor;
    static constexpr Vec2 ScreenCentre = MenuLayout::ScreenCentre;
    static constexpr float MusicVolume = 50.0f;  ///< 0..100, before the music volume setting

    LayeredGridBackground background;
    std::array<SpriteButton, ButtonCount> buttons;
    std::unique_ptr<ShadedSprite> panel;  ///< made by the first entry's set-up
    Vec2 parallaxOffset;                  ///< pixels the panel and buttons lean this frame
    Vec2 lastMouse;                       ///< window pixels, at the previous update
    sf::Music* music = nullptr;           ///< from the asset cache; null when it cannot be opened
    std::unique_ptr<Credits> credits;     ///< made for each visit, by its first update
    bool initialised = false;             ///< the one-time set-up has run
    bool cursorPending = false;           ///< the cursor is shown at the next update, on the main thread

    explicit Menu(GameData* data);
    ~Menu() override;

    void OnEnter() override;
    void Update(float dt) override;
    /// Only while the settings overlay is open: keys, button presses and mouse moves go to it.
    void HandleEvent(const sf::Event& event) override;
    void Draw(sf::RenderTarget& target) override;
    void OnExit() override;

    /// Where button i stands on screen before the lean (its top-left corner), frame pixels.
    [[nodiscard]] static Vec2 ButtonPosition(int i);
    /// The lean for a mouse at window pixels.
    [[nodiscard]] static Vec2 Lean(Vec2 mouse);

private:
    void SetUp();
    void BuildButtons();
    void StartMusic();
    void StopMusic();
    void Continue();
    void LoadSave();
    void OpenSettings();
    void RunCredits();
    void Leave();
};
