#pragma once

#include "Miscellaneous/Core/DelegateBase.h"

#include <memory>

namespace sf
{
class Window;
}

/// Values of Input::state.
enum class InputState : int
{
    Pressed = 0,       ///< found down on this update after being up
    Held = 1,          ///< still down, heldTime above holdThreshold
    Released = 2,      ///< found up; stays so on every later update while up
    NeverPressed = 3,  ///< after a binding; the first update replaces it (an axis keeps it)
};

// One named action bound to a key or a mouse button. Listeners get a copy of the record taken
// after the state change; the copy shares the record's three lists.
struct Input
{
    using Listeners = DelegateBase<Input>;

    InputState state = InputState::NeverPressed;
    float heldTime = 0.0f;  ///< seconds, added up while pressed or held
    std::shared_ptr<Listeners> onPressed = std::make_shared<Listeners>();
    std::shared_ptr<Listeners> onReleased = std::make_shared<Listeners>();  ///< every update that finds it up
    std::shared_ptr<Listeners> onAxis = std::make_shared<Listeners>();  ///< every update of an axis action
    int key = -1;            ///< sf::Keyboard::Key; -1 is never down
    int mouseButton = 5;     ///< sf::Mouse::Button; the button count means none
    float mouseX = 0.0f;     ///< window pixels, stored when a mouse action calls listeners
    float mouseY = 0.0f;     ///< window pixels
    float axisValue = 0.0f;  ///< reported by an axis action while its key is down
    bool isMouse = false;
    bool isAxis = false;         ///< keyboard only
    float holdThreshold = 0.0f;  ///< seconds

    void UpdateKeyboard(float dt);
    /// window (borrowed, may be null) is what the cursor position is taken relative to.
    void UpdateMouse(float dt, const sf::Window* window);

private:
    void Step(float dt, bool isDown, const sf::Window* window);
    void StoreMousePosition(const sf::Window* window);
};
