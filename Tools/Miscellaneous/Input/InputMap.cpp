/*
 * Stores actions by name and, once a frame, sends each to the keyboard or mouse update its record
 * asks for.
 */
#include "Miscellaneous/Input/InputMap.h"

#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/RenderWindow.hpp>

void InputMap::BindKey(const std::string& action, int key, bool isAxis, float axisValue)
{
    Input fresh;
    fresh.key = key;
    fresh.isAxis = isAxis;
    fresh.axisValue = axisValue;
    actions[action] = std::move(fresh);
}

void InputMap::BindMouseButton(const std::string& action, int button)
{
    Input fresh;
    fresh.mouseButton = button;
    fresh.isMouse = true;
    actions[action] = std::move(fresh);
}

void InputMap::Update(float dt)
{
    const sf::Window* window = gameData ? gameData->window : nullptr;
    // Listeners run inside this loop. A std::map insertion leaves the iteration valid, while
    // erasing the current entry would break it.
    for (auto& [name, input] : actions)
    {
        if (input.isMouse)
        {
            input.UpdateMouse(dt, window);
        }
        else
        {
            input.UpdateKeyboard(dt);
        }
    }
}
