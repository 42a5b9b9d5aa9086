#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf
{
class Window;
}

// The one place live keyboard and mouse state is read. Tests install a scripted source so the
// player, the editor and the tools can be driven without a real device.
class InputSource
{
public:
    virtual ~InputSource() = default;
    virtual bool IsKeyPressed(sf::Keyboard::Key key) const = 0;
    virtual bool IsMouseButtonPressed(sf::Mouse::Button button) const = 0;
    /// Window pixels; without a window the device gives (0, 0).
    virtual sf::Vector2i GetMousePosition(const sf::Window* window) const = 0;
};

/// Reads the real devices through SFML.
class DeviceInputSource final : public InputSource
{
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override;
    bool IsMouseButtonPressed(sf::Mouse::Button button) const override;
    sf::Vector2i GetMousePosition(const sf::Window* window) const override;
};

/// A source whose state is set by hand.
class ScriptedInputSource final : public InputSource
{
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override;
    bool IsMouseButtonPressed(sf::Mouse::Button button) const override;
    sf::Vector2i GetMousePosition(const sf::Window* window) const override;

    void SetKey(sf::Keyboard::Key key, bool pressed);
    void SetMouseButton(sf::Mouse::Button button, bool pressed);
    void SetMousePosition(sf::Vector2i position) { mouse = position; }
    void ReleaseAll();

private:
    bool keys[sf::Keyboard::KeyCount] = {};
    bool buttons[sf::Mouse::ButtonCount] = {};
    sf::Vector2i mouse;
};

/// The current source; the device source unless a test replaced it.
InputSource& GetInputSource();
/// Borrowed; null restores the device source.
void SetInputSource(InputSource* source);
