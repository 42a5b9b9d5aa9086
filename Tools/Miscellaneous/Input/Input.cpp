/*
 * Turns polled key and button readings into state changes and listener calls. Both update methods
 * ask the current input source whether the control is down and pass the answer to Step, which sets
 * the state before invoking a list. Axis actions bypass Step and report a value every update.
 */
#include "Miscellaneous/Input/Input.h"

#include "Miscellaneous/Input/InputSource.h"

#include <SFML/Window/Window.hpp>

void Input::UpdateKeyboard(float dt)
{
    const bool isDown = GetInputSource().IsKeyPressed(static_cast<sf::Keyboard::Key>(key));
    if (isAxis)
    {
        // An axis only reports; its state and held time never move.
        Input report = *this;
        report.axisValue = isDown ? axisValue : 0.0f;
        onAxis->Invoke(report);
        return;
    }
    Step(dt, isDown, nullptr);
}

void Input::UpdateMouse(float dt, const sf::Window* window)
{
    const bool isDown = GetInputSource().IsMouseButtonPressed(static_cast<sf::Mouse::Button>(mouseButton));
    Step(dt, isDown, window);
}

void Input::Step(float dt, bool isDown, const sf::Window* window)
{
    if (state == InputState::Pressed || state == InputState::Held)
    {
        // Time counts before the release test. With a threshold of 0 the second update that finds
        // the key down, at any positive dt, already gives Held.
        heldTime += dt;
        if (heldTime > holdThreshold)
        {
            state = InputState::Held;
        }
        if (isDown)
        {
            return;
        }
        state = InputState::Released;
        // Reset before the call, so release listeners read a held time of 0.
        heldTime = 0.0f;
        StoreMousePosition(window);
        onReleased->Invoke(*this);
        return;
    }

    if (isDown)
    {
        state = InputState::Pressed;
        heldTime = 0.0f;
        StoreMousePosition(window);
        onPressed->Invoke(*this);
        return;
    }
    state = InputState::Released;
    StoreMousePosition(window);
    onReleased->Invoke(*this);
}

void Input::StoreMousePosition(const sf::Window* window)
{
    if (!isMouse)
    {
        return;
    }
    const sf::Vector2i position = GetInputSource().GetMousePosition(window);
    mouseX = static_cast<float>(position.x);
    mouseY = static_cast<float>(position.y);
}
