/*
 * Turns the text of Config.ini into a Config and applies it in separate steps. LoadConfig feeds
 * each line through ReadLine, which changes only the Config it is given. ApplyConfig then hands
 * out volumes and key bindings but does not look at windowMode; that takes a call to
 * ApplyWindowMode.
 */
#include "Config.h"

#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

constexpr int LowestKeyCode = 0;     // sf::Keyboard::A
constexpr int HighestKeyCode = 100;  // sf::Keyboard::Pause
constexpr const char* KeyPrefix = "Key.";

bool IsSpace(char c)
{
    // isspace on a negative char is undefined: bytes above 0x7F must go through unsigned char.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// "150" gives 100 and "-5" gives 0, while "loud" leaves the volume as it was.
void ReadVolume(const std::string& value, float& volume)
{
    float parsed = 0.0f;
    // "nan" parses but would pass through the clamp; it keeps the old value instead.
    if (TryParseFloat(value, parsed) && !std::isnan(parsed))
    {
        volume = std::clamp(parsed, 0.0f, 100.0f);
    }
}

// Only these exact spellings count; any other word, "fullscreen" included, means windowed.
int WindowModeFromWord(const std::string& word)
{
    if (word == "Fullscreen" || word == "FULLSCREEN")
    {
        return 2;
    }
    if (word == "Borderless" || word == "BORDERLESS")
    {
        return 1;
    }
    return 0;
}

// Keys are case-sensitive, and a later line overrides an earlier one. A '#' starts a comment only
// at the front of the line: in "MusicVolume = 50 # half" the value is "50 # half", which fails to
// parse and changes nothing.
void ReadLine(const std::string& rawLine, Config& config)
{
    const std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#')
    {
        return;
    }
    std::string key;
    std::string value;
    if (!ParseKeyValue(line, key, value))
    {
        return;
    }

    if (key == "MasterVolume")
    {
        ReadVolume(value, config.masterVolume);
    }
    else if (key == "MusicVolume")
    {
        ReadVolume(value, config.musicVolume);
    }
    else if (key == "SfxVolume")
    {
        ReadVolume(value, config.sfxVolume);
    }
    else if (key == "WindowMode")
    {
        config.windowMode = WindowModeFromWord(Trim(value));
    }
    else if (key == "FULLSCREEN")
    {
        // This key can only switch full screen on; 0 leaves whatever an earlier WindowMode line
        // chose.
        int flag = 0;
        if (TryParseInt(value, flag) && flag != 0)
        {
            config.windowMode = 2;
        }
    }
    else if (key.size() > 4 && key.compare(0, 4, KeyPrefix) == 0)
    {
        // The 4 is the length of KeyPrefix, so both change together. "Key.Jump = 10" binds "Jump"
        // to code 10.
        const std::string action = key.substr(4);
        int code = 0;
        if (IsKnownAction(action) && TryParseInt(value, code) && code >= LowestKeyCode &&
            code <= HighestKeyCode)
        {
            config.keyBindings[action] = code;
        }
    }
}

}

Config LoadConfig()
{
    Config config;
    std::ifstream file("Config.ini", std::ios::binary);
    if (!file)
    {
        return config;
    }
    // getline drops the line feed; Trim takes a carriage return left by CRLF ends.
    std::string line;
    while (std::getline(file, line))
    {
        ReadLine(line, config);
    }
    return config;
}

void ApplyConfig(GameData* gameData, const Config& config)
{
    AudioVolumes::Set(config.masterVolume, config.musicVolume, config.sfxVolume);

    if (!gameData || !gameData->input)
    {
        return;
    }
    InputMap& map = *gameData->input;
    for (const auto& [name, code] : config.keyBindings)
    {
        // Checked again because a Config need not come from ReadLine, and map[name] below takes
        // any name it is given.
        if (!IsKnownAction(name))
        {
            continue;
        }
        // In place, not BindKey: whoever listens to the action keeps listening.
        Input& action = map[name];
        action.key = code;
        // The new code is a keyboard code, so the action must stop being read as a mouse button.
        action.isMouse = false;
    }
}

void ApplyWindowMode(sf::Window* window, int mode)
{
    if (!window)
    {
        return;
    }
    sf::Uint32 style = sf::Style::Close;
    if (mode == 1)
    {
        style = sf::Style::None;
    }
    else if (mode == 2)
    {
        style = sf::Style::Fullscreen;
    }
    // Creating the window again resets its frame limit and key repeat, so both are set after this
    // call.
    window->create(sf::VideoMode(FrameWidth, FrameHeight, 32), "SKARNVEIL", style, sf::ContextSettings());
    window->setFramerateLimit(60);
    window->setKeyRepeatEnabled(false);
}

std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
    {
        ++begin;
    }
    // Stopping at begin keeps an all-blank text from underflowing; it gives an empty string.
    while (end > begin && IsSpace(text[end - 1]))
    {
        --end;
    }
    return text.substr(begin, end - begin);
}

// key and value are overwritten even when the result is false. "a = b = c" gives "a" and "b = c",
// and "a =" succeeds with an empty value. Without an equals sign both tokens are required, and a
// third is ignored.
bool ParseKeyValue(const std::string& line, std::string& key, std::string& value)
{
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos)
    {
        key = Trim(line.substr(0, equals));
        value = Trim(line.substr(equals + 1));
        return !key.empty();
    }
    std::istringstream tokens(line);
    key.clear();
    value.clear();
    tokens >> key >> value;
    return !key.empty() && !value.empty();
}

bool TryParseInt(const std::string& text, int& value)
{
    if (text.empty())
    {
        return false;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // end must reach the terminator, so "12abc" fails. The INT limits matter where long is wider
    // than int.
    if (end == begin || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool TryParseFloat(const std::string& text, float& value)
{
    if (text.empty())
    {
        return false;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    // Overflow is not an error here: "1e99" succeeds with infinity, which ReadVolume then clamps
    // to 100.
    const float parsed = std::strtof(begin, &end);
    if (end == begin || *end != '\0')
    {
        return false;
    }
    value = parsed;
    return true;
}

bool IsKnownAction(const std::string& name)
{
    return std::any_of(ConfigActionNames.begin(), ConfigActionNames.end(),
                       [&name](const char* known) { return name == known; });
}
