#pragma once

#include <array>
#include <map>
#include <string>

namespace sf
{
class Window;
}
struct GameData;

// What "Config.ini" in the working folder asks for; a local value of the set-up. The file is
// hand-edited and only read: anything it gets wrong is skipped quietly and the defaults stay.
struct Config
{
    float masterVolume = 100.0f;             ///< 0..100
    float musicVolume = 100.0f;              ///< 0..100
    float sfxVolume = 100.0f;                ///< 0..100
    int windowMode = 0;                      ///< 0 windowed, 1 borderless, 2 full screen
    std::map<std::string, int> keyBindings;  ///< action name to sf::Keyboard::Key code
};

/// The global actions a "Key." line may rebind; the mouse attacks cannot be.
inline constexpr std::array<const char*, 10> ConfigActionNames = {
    "WalkForward", "WalkBackward", "WalkLeft", "WalkRight", "Jump",
    "Run",         "Interact",     "DEBUG",    "ZoomUp",    "ZoomDown",
};

/// Reads "Config.ini" from the working folder; the defaults when it cannot be opened.
[[nodiscard]] Config LoadConfig();
/// Stores the volumes in AudioVolumes and rebinds the named global actions in place (listeners,
/// state and axis setting kept). gameData may be null.
void ApplyConfig(GameData* gameData, const Config& config);
/// Re-creates window (1920x1080) as 0 windowed, 1 borderless or 2 full screen; nothing when null.
/// Its icon, cursor and vertical synchronisation are left to whoever applies the settings next.
void ApplyWindowMode(sf::Window* window, int mode);

[[nodiscard]] std::string Trim(const std::string& text);
/// "key = value" split at the first "=", or else two white-space separated tokens.
[[nodiscard]] bool ParseKeyValue(const std::string& line, std::string& key, std::string& value);
/// The whole text must be a base-10 int; value is left alone on failure.
[[nodiscard]] bool TryParseInt(const std::string& text, int& value);
/// The whole text must be a decimal float; value is left alone on failure.
[[nodiscard]] bool TryParseFloat(const std::string& text, float& value);
[[nodiscard]] bool IsKnownAction(const std::string& name);
