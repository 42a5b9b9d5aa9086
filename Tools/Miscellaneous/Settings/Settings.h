#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <json/value.h>

#include <string>

namespace sf
{
class RenderTarget;
}
struct GameData;

// A push button of the settings overlay; pixels in the overlay's target.
struct SettingsButton
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::string label;
    bool hovered = false;
    bool active = false;

    /// Left and top edges inside, right and bottom outside.
    [[nodiscard]] bool Contains(Vec2 point) const;
    void Draw(sf::RenderTarget& target) const;
};

// A horizontal volume slider; x, y, width, height are the track, in pixels.
struct SettingsSlider
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 300.0f;
    float height = 20.0f;
    float knobX = 0.0f;
    float knobY = 0.0f;
    float knobWidth = 12.0f;
    float knobHeight = 28.0f;
    std::string label;
    float min = 0.0f;
    float max = 100.0f;
    float value = 100.0f;
    bool dragging = false;
    bool selected = false;
    bool hovered = false;

    [[nodiscard]] bool InTrack(Vec2 point) const;
    [[nodiscard]] bool InKnob(Vec2 point) const;
    /// Clamps value to min..max and puts the knob over it.
    void PlaceKnob();
    /// Value from a point over the track, clamped to the track's ends.
    void SetFromPoint(float pointX);
    void UpdateDrag(Vec2 point, bool leftDown);
    void Draw(sf::RenderTarget& target) const;
};

// "Data/Settings/Settings.json" and the overlay that edits it. Created once by the set-up and kept
// in GameData for the run; every change is written to the file when it is made.
class Settings
{
public:
    static constexpr const char* Folder = "Data/Settings";
    static constexpr const char* FileName = "Settings.json";

    SettingsButton autoSaveButton;
    bool levelEditorAutoSave = false;
    GameData* gameData = nullptr;  ///< borrowed; may be null in tests
    bool open = false;
    int tab = 0;  ///< 0 = "General", the only tab
    std::string path = "Data/Settings/Settings.json";
    float panelWidth = 900.0f;
    float panelHeight = 650.0f;
    float margin = 20.0f;
    float tabHeight = 40.0f;
    float tabWidth = 200.0f;
    float rowSpacing = 50.0f;
    Json::Value document;  ///< the file's content; members the game does not know are kept
    SettingsSlider masterSlider;
    SettingsSlider musicSlider;
    SettingsSlider sfxSlider;
    int selectedSlider = -1;  ///< -1 none, else 0..2 (keyboard focus)
    SettingsButton windowModeButton;
    std::string windowModeText = "Windowed";
    SettingsButton menuButton;
    SettingsButton quitButton;
    bool vsync = true;
    float tabLeft = 0.0f;  ///< the "General" tab's rectangle, pixels
    float tabTop = 0.0f;

    explicit Settings(GameData* gameData);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// True when the file was read; otherwise the defaults are written to it, an unreadable file
    /// being kept first (KeepUnreadableFile).
    bool Load();
    /// Copies the controls into document.
    void Store();
    /// Volumes, vertical sync and the FPS overlay from document and the sliders.
    void Apply();
    /// Writes document atomically; a failure is logged and the settings in memory stay.
    bool Save();

    /// Places every control for a target of width x height pixels.
    void Layout(float width, float height);

    /// Over the target's default view, after the host's scene; nothing unless open.
    void Draw(sf::RenderTarget& target);

    /// key is an sf::Keyboard::Key code; nothing unless open.
    void OnKeyPressed(int key);
    void OnKeyPressed(int key, bool shiftHeld);
    void OnMouseButtonPressed(Vec2 point);
    void OnMouseMoved(Vec2 point);
    void OnMouseMoved(Vec2 point, bool leftDown);

    void Close();
    [[nodiscard]] SettingsSlider& Slider(int index);

private:
    void ClickGeneralTab(Vec2 point);
    void SaveAndApply();
    void SwitchWindowMode();
    void UpdateAutoSaveLabel();
};

/// The document written when no readable file exists.
[[nodiscard]] Json::Value DefaultSettingsDocument();

/// Reads and parses path into out; false, with out untouched, when it cannot be opened or parsed.
[[nodiscard]] bool LoadJsonDocument(const std::string& path, Json::Value& out);
/// Copies an unreadable settings file to path + ".broken" (replacing an older copy) and says so on
/// standard error; false, also said there, when it cannot be copied.
bool KeepUnreadableFile(const std::string& path);
/// Writes value to path through a temporary file and a rename (the folder is made when missing),
/// so a failure never leaves a half-written file; false on failure, which is logged and said on
/// standard error.
bool SaveJsonDocument(const std::string& path, const Json::Value& value);
