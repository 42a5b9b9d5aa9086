/*
 * Answers input queries from either the real devices or hand-set arrays, behind one replaceable
 * pointer. Readers go through GetInputSource on each query, so a swap made by SetInputSource takes
 * effect at the next read. Both sources apply the same range checks.
 */
#include "Miscellaneous/Input/InputSource.h"

#include <SFML/Window/Window.hpp>

namespace
{
DeviceInputSource deviceSource;
// Never null, because SetInputSource turns null into the device source; GetInputSource relies on
// that.
InputSource* current = &deviceSource;
}

// Out-of-range codes (-1 for an action with no key, the button count for none) are never down and
// never reach the device.
bool DeviceInputSource::IsKeyPressed(sf::Keyboard::Key key) const
{
    return key >= 0 && key < sf::Keyboard::KeyCount && sf::Keyboard::isKeyPressed(key);
}

bool DeviceInputSource::IsMouseButtonPressed(sf::Mouse::Button button) const
{
    return button >= 0 && button < sf::Mouse::ButtonCount && sf::Mouse::isButtonPressed(button);
}

sf::Vector2i DeviceInputSource::GetMousePosition(const sf::Window* window) const
{
    return window ? sf::Mouse::getPosition(*window) : sf::Vector2i();
}

bool ScriptedInputSource::IsKeyPressed(sf::Keyboard::Key key) const
{
    return key >= 0 && key < sf::Keyboard::KeyCount && keys[key];
}

bool ScriptedInputSource::IsMouseButtonPressed(sf::Mouse::Button button) const
{
    return button >= 0 && button < sf::Mouse::ButtonCount && buttons[button];
}

sf::Vector2i ScriptedInputSource::GetMousePosition(const sf::Window*) const { return mouse; }

void ScriptedInputSource::SetKey(sf::Keyboard::Key key, bool pressed)
{
    // A code such as -1 is dropped here instead of writing outside the array.
    if (key >= 0 && key < sf::Keyboard::KeyCount)
    {
        keys[key] = pressed;
    }
}

void ScriptedInputSource::SetMouseButton(sf::Mouse::Button button, bool pressed)
{
    if (button >= 0 && button < sf::Mouse::ButtonCount)
    {
        buttons[button] = pressed;
    }
}

// The mouse position is kept; only keys and buttons go up.
void ScriptedInputSource::ReleaseAll()
{
    for (bool& key : keys)
    {
        key = false;
    }
    for (bool& button : buttons)
    {
        button = false;
    }
}

InputSource& GetInputSource() { return *current; }

void SetInputSource(InputSource* source) { current = source ? source : &deviceSource; }
