/*
 * Asks the current input source for both Control keys and combines the answers.
 */
#include "States/LevelEditor/Level/ControlKey.h"

#include "Miscellaneous/Input/InputSource.h"

bool IsCtrlDown()
{
    const InputSource& input = GetInputSource();
    return input.IsKeyPressed(sf::Keyboard::LControl) || input.IsKeyPressed(sf::Keyboard::RControl);
}
