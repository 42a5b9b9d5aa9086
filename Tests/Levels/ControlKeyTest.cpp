/*
 * Checks with scripted keys that either control key counts as Ctrl and that Shift does not.
 */
#include "States/LevelEditor/Level/ControlKey.h"

#include "Miscellaneous/Input/InputSource.h"

#include <gtest/gtest.h>

namespace
{
TEST(ControlKeyTest, CtrlIsDownWhileEitherControlKeyIsHeld)
{
    ScriptedInputSource input;
    SetInputSource(&input);
    EXPECT_FALSE(IsCtrlDown());
    input.SetKey(sf::Keyboard::LShift, true);
    EXPECT_FALSE(IsCtrlDown());
    input.SetKey(sf::Keyboard::RControl, true);
    EXPECT_TRUE(IsCtrlDown());
    // Lets go of the right key, so the left one must answer alone.
    input.ReleaseAll();
    input.SetKey(sf::Keyboard::LControl, true);
    EXPECT_TRUE(IsCtrlDown());
    SetInputSource(nullptr);
}
}
