/*
 * Keeps a JSON document, the controls of an overlay and the running game in step. Load fills the
 * controls from the file and Apply hands the values to the audio, the window and the FPS overlay.
 * Key and mouse handlers change a control first, then Store copies the controls into the document
 * and Save writes that to disk. Apply reads partly from the document, so after a change Store has
 * to run before it. Hit tests use the rectangles Layout computed last, which Draw refreshes for
 * the size of its target.
 */
#include "Settings.h"

#include "Application.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Config/Config.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <json/reader.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace
{

bool Inside(Vec2 point, float x, float y, float width, float height)
{
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

// Makes member an object when it is missing or of another type, so it can be written into.
Json::Value& ObjectMember(Json::Value& parent, const char* key)
{
    // Indexing a non-const value adds a null member when the key is missing, so a missing section
    // ends up here as well. Members of an existing object are left alone.
    if (!parent[key].isObject())
    {
        parent[key] = Json::Value(Json::objectValue);
    }
    return parent[key];
}

// Read-only counterpart of ObjectMember: it adds nothing to parent and returns a shared null for a
// missing section, so callers can go straight on to reading a value with a fallback.
const Json::Value& Member(const Json::Value& parent, const char* key)
{
    static const Json::Value null;
    if (!parent.isObject() || !parent.isMember(key))
    {
        return null;
    }
    return parent[key];
}

const sf::Color Accent(100, 150, 255, 255);

void DrawRect(sf::RenderTarget& target, float x, float y, float width, float height, sf::Color fill,
              float outline = 0.0f, sf::Color outlineColour = sf::Color::Transparent)
{
    sf::RectangleShape rect({width, height});
    rect.setPosition(x, y);
    rect.setFillColor(fill);
    rect.setOutlineThickness(outline);
    rect.setOutlineColor(outlineColour);
    target.draw(rect);
}

void DrawLabel(sf::RenderTarget& target, const std::string& text, float x, float y, unsigned size,
               sf::Color colour)
{
    sf::Text label(text, FontTable()[3], size);
    label.setPosition(x, y);
    label.setFillColor(colour);
    target.draw(label);
}

}

void SettingsButton::Draw(sf::RenderTarget& target) const
{
    // Active wins over hovered, so an active button does not change colour under the mouse.
    const sf::Color fill = active    ? Accent
                           : hovered ? sf::Color(80, 80, 80, 255)
                                     : sf::Color(50, 50, 50, 255);
    DrawRect(target, x, y, width, height, fill);
    DrawLabel(target, label, x + 10.0f, y + height / 2.0f - 8.0f, 16, sf::Color::White);
}

void SettingsSlider::Draw(sf::RenderTarget& target) const
{
    // The lower bound on the range avoids a division by zero when min equals max. A value of 25 in
    // 0..100 gives 0.25, which fills 75 of the 300 track pixels.
    const float f = std::clamp((value - min) / std::max(max - min, 0.0001f), 0.0f, 1.0f);
    DrawRect(target, x, y, width, height, sf::Color(36, 36, 36, 255), 1.0f,
             selected ? sf::Color(110, 170, 255, 255) : sf::Color(62, 62, 62, 255));
    DrawRect(target, x, y, width * f, height, sf::Color(78, 128, 225, 255));
    const sf::Color knob =
        dragging || hovered ? sf::Color(186, 216, 255, 255) : sf::Color(150, 190, 255, 255);
    DrawRect(target, knobX, knobY, knobWidth, knobHeight, knob, selected ? 2.0f : 1.0f,
             selected ? sf::Color(90, 150, 255, 255) : sf::Color(70, 110, 170, 255));
    const sf::Color text = selected ? sf::Color(170, 210, 255, 255) : sf::Color::White;
    DrawLabel(target, label, x - 170.0f, y + height / 2.0f - 11.0f, 16, text);
    // Shows the value itself with its fraction cut off, not its share of the range: 99.9 reads
    // 99%.
    DrawLabel(target, std::to_string(static_cast<int>(value)) + "%", x + width + 12.0f,
              y + height / 2.0f - 11.0f, 16, text);
}

bool SettingsButton::Contains(Vec2 point) const { return Inside(point, x, y, width, height); }

bool SettingsSlider::InTrack(Vec2 point) const { return Inside(point, x, y, width, height); }

bool SettingsSlider::InKnob(Vec2 point) const { return Inside(point, knobX, knobY, knobWidth, knobHeight); }

void SettingsSlider::PlaceKnob()
{
    // Clamping here means that a value written directly into the slider is brought into range by
    // the next placement.
    value = std::clamp(value, min, max);
    // Centres the knob on the value: with x 100, width 300 and a value of 50 the centre is at 250
    // and the left edge at 244. At either end of the track half the knob sticks out.
    knobX = (value - min) / std::max(max - min, 0.0001f) * width + x - knobWidth / 2.0f;
    knobY = y + height / 2.0f - knobHeight / 2.0f;
}

void SettingsSlider::SetFromPoint(float pointX)
{
    // With x 100 and width 300, a point at 175 is 75 pixels along and gives 25 in 0..100. The
    // result is not rounded, and width must not be zero.
    const float along = std::clamp(pointX - x, 0.0f, width);
    value = along / width * (max - min) + min;
    PlaceKnob();
}

void SettingsSlider::UpdateDrag(Vec2 point, bool leftDown)
{
    // The knob is taller than the track and overhangs its ends, so it needs its own test. It
    // counts for hovering, but only the track starts a drag below.
    hovered = InTrack(point) || InKnob(point);
    if (!leftDown)
    {
        dragging = false;
    }
    else if (InTrack(point))
    {
        // A drag that has started continues outside the track.
        dragging = true;
    }
    if (dragging)
    {
        SetFromPoint(point.x);
    }
    else
    {
        PlaceKnob();
    }
}

// The nested objects come into being as they are indexed. Settings itself reads only the volumes,
// window mode, vsync, levelEditorAutoSave and showFPS; the other members are just carried along in
// the document.
Json::Value DefaultSettingsDocument()
{
    Json::Value root(Json::objectValue);
    root["audio"]["masterVolume"] = 100.0;
    root["audio"]["musicVolume"] = 100.0;
    root["audio"]["sfxVolume"] = 100.0;
    root["display"]["windowMode"] = "Windowed";
    root["display"]["resolution"]["width"] = static_cast<int>(FrameWidth);
    root["display"]["resolution"]["height"] = static_cast<int>(FrameHeight);
    root["display"]["vsync"] = true;
    root["gameplay"]["difficulty"] = "Normal";
    root["gameplay"]["language"] = "EN";
    root["gameplay"]["autoSave"] = true;
    root["gameplay"]["levelEditorAutoSave"] = false;
    root["gameplay"]["showFPS"] = false;
    return root;
}

// The labels are set before Layout, which rebuilds the buttons and carries their labels over. Load
// comes last because it places the knobs on the tracks and applies the values through gameData.
Settings::Settings(GameData* gameData) : gameData(gameData)
{
    masterSlider.label = "Master Volume";
    musicSlider.label = "Music Volume";
    sfxSlider.label = "SFX Volume";
    menuButton.label = "Menu";
    quitButton.label = "Quitter";
    Layout(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight));
    Load();
}

bool Settings::Load()
{
    document = Json::Value(Json::objectValue);
    bool loaded = false;
    // Remembered so that a missing file can be told from an unreadable one further down: only the
    // latter has something to keep.
    const bool present = std::filesystem::exists(path);
    if (present)
    {
        try
        {
            document = LoadJsonFile(path);
            // Valid JSON whose top level is not an object, such as a list, counts as unreadable
            // too.
            loaded = document.isObject();
        }
        catch (const std::exception& error)
        {
            LogLine(path + " is not valid JSON, defaults written: " + error.what(), LogLevel::Warning, true);
        }
    }
    if (loaded)
    {
        // Added in memory only; the file gets them at the next change.
        Json::Value& gameplay = ObjectMember(document, "gameplay");
        if (!gameplay.isMember("levelEditorAutoSave") || !gameplay["levelEditorAutoSave"].isBool())
        {
            gameplay["levelEditorAutoSave"] = false;
        }
    }
    else
    {
        document = DefaultSettingsDocument();
    }

    const Json::Value& audio = Member(document, "audio");
    masterSlider.value = ReadFloat(audio, "masterVolume", 100.0f);
    musicSlider.value = ReadFloat(audio, "musicVolume", 100.0f);
    sfxSlider.value = ReadFloat(audio, "sfxVolume", 100.0f);
    for (int i = 0; i < 3; ++i)
    {
        // Also brings values from the file into range: a volume of 250 becomes 100 before Apply
        // uses it.
        Slider(i).PlaceKnob();
    }
    const Json::Value& display = Member(document, "display");
    windowModeText = ReadString(display, "windowMode", "Windowed");
    vsync = ReadBool(display, "vsync", true);
    levelEditorAutoSave = ReadBool(Member(document, "gameplay"), "levelEditorAutoSave", false);
    UpdateAutoSaveLabel();
    windowModeButton.label = "Mode: " + windowModeText;

    // Must come after the sliders are filled, since the volumes are taken from them, and before
    // Store, which reads showFPS back from the overlay that Apply has just set.
    Apply();
    // A hand-edited file with a typo is kept aside before the defaults replace it; one that cannot be
    // kept is not replaced either.
    if (!loaded && (!present || KeepUnreadableFile(path)))
    {
        Store();
        Save();
    }
    return loaded;
}

bool KeepUnreadableFile(const std::string& path)
{
    const std::string kept = path + ".broken";
    std::error_code error;
    // The error code form reports a failed copy instead of throwing, so Load can carry on with the
    // defaults in memory.
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
    {
        std::cerr << path << " cannot be read and cannot be kept as " << kept << " (" << error.message()
                  << "): it is left as it is and the defaults are used\n";
        return false;
    }
    std::cerr << path << " cannot be read: kept as " << kept << ", defaults written\n";
    return true;
}

void Settings::Store()
{
    // Only the members named here are overwritten, so whatever else a section holds survives the
    // next Save.
    Json::Value& audio = ObjectMember(document, "audio");
    audio["masterVolume"] = static_cast<double>(masterSlider.value);
    audio["musicVolume"] = static_cast<double>(musicSlider.value);
    audio["sfxVolume"] = static_cast<double>(sfxSlider.value);
    Json::Value& display = ObjectMember(document, "display");
    display["windowMode"] = windowModeText;
    display["vsync"] = vsync;
    Json::Value& gameplay = ObjectMember(document, "gameplay");
    gameplay["levelEditorAutoSave"] = levelEditorAutoSave;
    // This setting has no control here: the FPS overlay's own state is the source, so a change
    // made elsewhere is picked up at the next Store. Without an overlay false is written.
    gameplay["showFPS"] = gameData && gameData->perfOverlay ? gameData->perfOverlay->shown : false;
}

void Settings::Apply()
{
    if (!gameData)
    {
        return;
    }
    // The same path as Config.ini: clamped, master to the listener at once.
    AudioVolumes::Set(masterSlider.value, musicSlider.value, sfxSlider.value);
    // The isMember test comes first because indexing the non-const document would otherwise add an
    // empty section to it.
    if (gameData->window && document.isMember("display"))
    {
        gameData->window->setVerticalSyncEnabled(ReadBool(document["display"], "vsync", true));
    }
    if (gameData->perfOverlay && document.isMember("gameplay"))
    {
        gameData->perfOverlay->shown = ReadBool(document["gameplay"], "showFPS", false);
    }
}

// Writes the document as it stands; a changed control reaches the file only if Store ran before.
bool Settings::Save() { return SaveJsonDocument(path, document); }

bool LoadJsonDocument(const std::string& path, Json::Value& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    Json::CharReaderBuilder builder;
    // Parsing goes into a local value, and out is replaced only once that has succeeded.
    Json::Value parsed;
    std::string errors;
    if (!Json::parseFromStream(builder, file, &parsed, &errors))
    {
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool SaveJsonDocument(const std::string& path, const Json::Value& value)
{
    // Split into folder and name for the writer: "Data/Settings/Settings.json" gives
    // "Data/Settings" and "Settings.json".
    const std::filesystem::path target(path);
    try
    {
        (void)SaveJsonFileAtomic(target.parent_path().string(), target.filename().string(), value);
        // Failure is recognised by an exception alone; the writer's return value is dropped on
        // purpose.
        return true;
    }
    catch (const std::exception& error)
    {
        // Start-up silences the log: standard error is what tells the user.
        std::cerr << "Cannot write " << path << ": " << error.what() << '\n';
        LogLine("Cannot write " + path + ": " + error.what(), LogLevel::Error, true);
        return false;
    }
}

void Settings::Layout(float width, float height)
{
    // For a 1280 x 720 target the panel starts at 190, 35 and the tab at 210, 95. The sliders then
    // lie at y 185, 235 and 285, the window mode button at 390, the auto-save button at 482.5 and
    // the bottom row at 545.
    const float px = (width - panelWidth) / 2.0f;
    const float py = (height - panelHeight) / 2.0f;
    tabLeft = px + margin;
    tabTop = py + 3.0f * margin;
    const float contentX = px + 2.0f * margin;
    const float controlX = px + 190.0f;
    const float audioHeader = py + 3.0f * margin + tabHeight + margin;
    for (int i = 0; i < 3; ++i)
    {
        SettingsSlider& slider = Slider(i);
        slider.x = controlX;
        slider.y = audioHeader + 30.0f + rowSpacing * static_cast<float>(i);
        slider.PlaceKnob();
    }
    const float displayHeader = sfxSlider.y + rowSpacing * 1.5f;
    // The values follow the field order of SettingsButton. The label is carried over, and so is
    // hovered, because Draw runs Layout each time while hovering is only updated by mouse moves.
    windowModeButton = {controlX, displayHeader + 30.0f,  200.0f,
                        50.0f,    windowModeButton.label, windowModeButton.hovered,
                        false};
    const float gameplayHeader = windowModeButton.y + rowSpacing * 1.25f;
    autoSaveButton = {controlX, gameplayHeader + 30.0f, 260.0f, 50.0f, autoSaveButton.label, false, false};
    const float menuRow = gameplayHeader + 30.0f + rowSpacing * 1.25f;
    menuButton = {controlX, menuRow, 150.0f, 50.0f, menuButton.label, false, false};
    quitButton = {contentX + 320.0f, menuRow, 150.0f, 50.0f, quitButton.label, false, false};
}

void Settings::Draw(sf::RenderTarget& target)
{
    if (!open)
    {
        return;
    }
    // The host's view is put back at the end, so the overlay's pixel coordinates do not leak into
    // what is drawn next.
    const sf::View view = target.getView();
    target.setView(target.getDefaultView());
    const float width = static_cast<float>(target.getSize().x);
    const float height = static_cast<float>(target.getSize().y);
    // Laid out on each draw, so the controls follow a resized target and the next click is tested
    // against what was last on screen.
    Layout(width, height);
    const float px = (width - panelWidth) / 2.0f;
    const float py = (height - panelHeight) / 2.0f;

    DrawRect(target, 0.0f, 0.0f, width, height, sf::Color(0, 0, 0, 100));
    DrawRect(target, px, py, panelWidth, panelHeight, sf::Color(20, 20, 20, 240));
    DrawRect(target, px, py, panelWidth, panelHeight, sf::Color::Transparent, 2.0f, Accent);
    DrawLabel(target, "SETTINGS", px + margin, py + margin, 28, sf::Color::White);
    DrawRect(target, tabLeft, tabTop, tabWidth, tabHeight, tab == 0 ? Accent : sf::Color(50, 50, 50, 255));
    DrawLabel(target, "General", tabLeft + 10.0f, tabTop + tabHeight / 2.0f - 8.0f, 16, sf::Color::White);
    if (tab == 0)
    {
        const float contentX = px + 2.0f * margin;
        DrawLabel(target, "Audio", contentX, masterSlider.y - 30.0f, 20, Accent);
        for (int i = 0; i < 3; ++i)
        {
            SettingsSlider& slider = Slider(i);
            // selectedSlider is the one record of the keyboard focus; the flag in each slider is
            // only a copy for drawing.
            slider.selected = selectedSlider == i;
            slider.PlaceKnob();
            slider.Draw(target);
        }
        DrawLabel(target, "Display", contentX, windowModeButton.y - 30.0f, 20, Accent);
        windowModeButton.label = "Mode: " + windowModeText;
        windowModeButton.Draw(target);
        DrawLabel(target, "Gameplay", contentX, autoSaveButton.y - 30.0f, 20, Accent);
        UpdateAutoSaveLabel();
        autoSaveButton.Draw(target);
        menuButton.Draw(target);
        quitButton.Draw(target);
    }
    target.setView(view);
}

void Settings::OnKeyPressed(int key)
{
    OnKeyPressed(key, sf::Keyboard::isKeyPressed(sf::Keyboard::LShift) ||
                          sf::Keyboard::isKeyPressed(sf::Keyboard::RShift));
}

void Settings::OnKeyPressed(int key, bool shiftHeld)
{
    if (!open)
    {
        return;
    }
    // Handled before the tab test so that it closes the overlay whichever tab is set.
    if (key == sf::Keyboard::Escape)
    {
        Close();
        return;
    }
    if (tab != 0)
    {
        return;
    }
    if (key == sf::Keyboard::Down)
    {
        // The first press from no selection (-1) picks the top slider; after that it stops at 2
        // without wrapping round. Up stops at 0 in the same way.
        selectedSlider = selectedSlider < 0 ? 0 : std::min(selectedSlider + 1, 2);
    }
    else if (key == sf::Keyboard::Up)
    {
        selectedSlider = std::max(selectedSlider - 1, 0);
    }
    else if (key == sf::Keyboard::Left || key == sf::Keyboard::Right)
    {
        if (selectedSlider < 0)
        {
            selectedSlider = 0;
        }
        SettingsSlider& slider = Slider(selectedSlider);
        const float step = shiftHeld ? 5.0f : 1.0f;
        // Compared after clamping, so a key held at the end of the range writes no file: 98 with a
        // step of 5 gives 100 and is saved, the next press changes nothing.
        const float before = slider.value;
        slider.value =
            std::clamp(slider.value + (key == sf::Keyboard::Left ? -step : step), slider.min, slider.max);
        slider.PlaceKnob();
        if (slider.value != before)
        {
            SaveAndApply();
        }
    }
}

void Settings::OnMouseButtonPressed(Vec2 point)
{
    if (!open)
    {
        return;
    }
    if (Inside(point, tabLeft, tabTop, tabWidth, tabHeight))
    {
        tab = 0;
        return;
    }
    if (tab == 0)
    {
        ClickGeneralTab(point);
    }
    if (menuButton.Contains(point) && gameData && gameData->sceneManager)
    {
        // The menu is known by the scene registered under its name: the engine does not include scenes.
        SceneManager& scenes = *gameData->sceneManager;
        const auto menu = scenes.scenes.find("Menu");
        if (menu == scenes.scenes.end() || scenes.current != menu->second)
        {
            // The overlay stays open over the menu.
            scenes.LoadScene("Menu");
        }
    }
    // Closes the overlay only; the program and the current scene go on.
    if (quitButton.Contains(point))
    {
        Close();
    }
}

void Settings::OnMouseMoved(Vec2 point) { OnMouseMoved(point, sf::Mouse::isButtonPressed(sf::Mouse::Left)); }

void Settings::OnMouseMoved(Vec2 point, bool leftDown)
{
    if (!open)
    {
        return;
    }
    windowModeButton.hovered = windowModeButton.Contains(point);
    bool changed = false;
    for (int i = 0; i < 3; ++i)
    {
        SettingsSlider& slider = Slider(i);
        const float before = slider.value;
        // Called as its own statement: inside the expression below, the short-circuit of || would
        // skip the remaining sliders once one had changed.
        slider.UpdateDrag(point, leftDown);
        changed = changed || slider.value != before;
    }
    // Written once per change of value, not once per mouse move.
    if (leftDown && changed)
    {
        SaveAndApply();
    }
}

// Nothing is saved here because each change was written when it was made. Dropping the focus makes
// the next opening start without a selected slider.
void Settings::Close()
{
    open = false;
    selectedSlider = -1;
}

SettingsSlider& Settings::Slider(int index)
{
    if (index == 1)
    {
        return musicSlider;
    }
    if (index == 2)
    {
        return sfxSlider;
    }
    // Index 0 and also anything out of range, including the -1 of no selection, give the master
    // slider; callers that care must check first.
    return masterSlider;
}

void Settings::ClickGeneralTab(Vec2 point)
{
    for (int i = 0; i < 3; ++i)
    {
        SettingsSlider& slider = Slider(i);
        if (slider.InTrack(point) || slider.InKnob(point))
        {
            // A click moves the keyboard focus as well, so the arrow keys continue with this
            // slider.
            selectedSlider = i;
            const float before = slider.value;
            slider.SetFromPoint(point.x);
            if (slider.value != before)
            {
                SaveAndApply();
            }
            return;
        }
    }
    if (windowModeButton.Contains(point))
    {
        // No Apply is needed afterwards, since the switch has already set up the window and the
        // volumes are unchanged.
        SwitchWindowMode();
        Store();
        Save();
        return;
    }
    if (autoSaveButton.Contains(point))
    {
        levelEditorAutoSave = !levelEditorAutoSave;
        UpdateAutoSaveLabel();
        Store();
        Save();
    }
}

void Settings::SaveAndApply()
{
    // Store goes first because both Save and Apply read the document. A failed Save does not stop
    // the new values from taking effect.
    Store();
    Save();
    Apply();
}

void Settings::SwitchWindowMode()
{
    // Any text other than "Windowed", for instance a misspelt mode from the file, switches to
    // "Windowed".
    windowModeText = windowModeText == "Windowed" ? "Borderless" : "Windowed";
    windowModeButton.label = "Mode: " + windowModeText;
    // Text and label are already updated at this point, so the choice is still stored when there
    // is no window to change.
    if (!gameData || !gameData->window)
    {
        return;
    }
    ApplyWindowMode(gameData->window, windowModeText == "Borderless" ? 1 : 0);
    // A re-created window has lost all of these.
    InstallIcon(*gameData);
    InstallCursor(*gameData);
    gameData->window->setVerticalSyncEnabled(vsync);
    gameData->window->setFramerateLimit(60);
    gameData->window->setKeyRepeatEnabled(false);
}

void Settings::UpdateAutoSaveLabel()
{
    autoSaveButton.label = levelEditorAutoSave ? "Level Editor Auto-save: ON" : "Level Editor Auto-save: OFF";
}
