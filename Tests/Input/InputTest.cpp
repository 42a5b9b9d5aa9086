/*
 * Steps a single Input record through scripted key and button states and checks its state, its
 * held time and the listeners it calls. Each step sets the source first and then calls
 * UpdateKeyboard or UpdateMouse, which reads the source once and moves the record on. Watch
 * collects the copies handed to listeners, so a test can compare what they saw with what the
 * record holds afterwards. Plain actions go through press, hold and release, while axis actions
 * only report a value.
 */
#include "Miscellaneous/Input/Input.h"
#include "Miscellaneous/Input/InputSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Installs a scripted source for the test and counts the listener calls of one record.
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override { SetInputSource(&source); }
    // The source is a member of the fixture, so the global pointer must not outlive it.
    void TearDown() override { SetInputSource(nullptr); }

    // Stores the copy each listener receives, which keeps the state, axis value and mouse position
    // of that call even after the record moves on. Call it before the first update, or early calls
    // are missed.
    void Watch(Input& input)
    {
        input.onPressed->Add([this](Input copy) { pressed.push_back(copy); });
        input.onReleased->Add([this](Input copy) { released.push_back(copy); });
        input.onAxis->Add([this](Input copy) { axis.push_back(copy); });
    }

    ScriptedInputSource source;
    std::vector<Input> pressed;
    std::vector<Input> released;
    std::vector<Input> axis;
};

// One step of a scripted run: the key's position going in, then the state and the listener totals
// expected after the update.
struct Frame
{
    bool isDown;
    InputState state;
    int pressedCalls;   ///< added up since the first frame
    int releasedCalls;  ///< added up since the first frame
};

}

TEST_F(InputFixture, KeyActionMovesThroughPressHoldAndRelease)
{
    Input input;
    input.key = sf::Keyboard::Space;
    Watch(input);
    const Frame frames[] = {
        {false, InputState::Released, 0, 1},  // never pressed and up: released at once
        {true, InputState::Pressed, 1, 1},   {true, InputState::Held, 1, 1},
        {true, InputState::Held, 1, 1},      {false, InputState::Released, 1, 2},
        {false, InputState::Released, 1, 3},  // still up: released listeners on every update
        {false, InputState::Released, 1, 4}, {true, InputState::Pressed, 2, 4},
    };
    int index = 0;
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(index++);
        // Set before the update, which reads the key's position at that moment.
        source.SetKey(sf::Keyboard::Space, frame.isDown);
        input.UpdateKeyboard(0.25f);
        EXPECT_EQ(input.state, frame.state);
        EXPECT_EQ(static_cast<int>(pressed.size()), frame.pressedCalls);
        EXPECT_EQ(static_cast<int>(released.size()), frame.releasedCalls);
    }
    // The record is not an axis, so its axis listeners stay silent throughout.
    EXPECT_TRUE(axis.empty());
    // Listeners see the record after the change.
    EXPECT_EQ(pressed.front().state, InputState::Pressed);
    EXPECT_EQ(released.back().state, InputState::Released);
}

TEST_F(InputFixture, HeldTimeAddsUpWhileDown)
{
    Input input;
    input.key = sf::Keyboard::E;
    source.SetKey(sf::Keyboard::E, true);
    input.UpdateKeyboard(0.1f);
    input.UpdateKeyboard(0.2f);
    input.UpdateKeyboard(0.3f);
    EXPECT_EQ(input.state, InputState::Held);
    // The pressing update does not count its own 0.1 s, so the sum is 0.2 + 0.3 = 0.5.
    EXPECT_NEAR(input.heldTime, 0.5f, 1e-5f);

    // A new press counts from 0 again.
    source.SetKey(sf::Keyboard::E, false);
    input.UpdateKeyboard(0.1f);
    source.SetKey(sf::Keyboard::E, true);
    input.UpdateKeyboard(0.1f);
    input.UpdateKeyboard(0.1f);
    // The press resets the time to 0 and only the last update adds its 0.1 s.
    EXPECT_NEAR(input.heldTime, 0.1f, 1e-5f);
}

TEST_F(InputFixture, AxisReportsItsValueWhileDownAndZeroWhileUpWithoutChangingState)
{
    Input input;
    input.key = sf::Keyboard::Z;
    input.isAxis = true;
    input.axisValue = -1.0f;
    Watch(input);
    const bool downs[] = {false, true, true, false, true};
    for (bool isDown : downs)
    {
        source.SetKey(sf::Keyboard::Z, isDown);
        input.UpdateKeyboard(0.5f);
    }
    ASSERT_EQ(axis.size(), 5u);
    for (size_t i = 0; i < axis.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Axis listeners run on every update, up or down, so the calls line up one to one with the
        // steps.
        EXPECT_FLOAT_EQ(axis[i].axisValue, downs[i] ? -1.0f : 0.0f);
    }
    EXPECT_EQ(input.state, InputState::NeverPressed);
    EXPECT_FLOAT_EQ(input.heldTime, 0.0f);
    // The 0 sent while the key is up exists only in the listeners' copies; the record keeps -1 for
    // the next press.
    EXPECT_FLOAT_EQ(input.axisValue, -1.0f);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(released.empty());
}

TEST_F(InputFixture, UnboundKeyIsNeverDown)
{
    Input input;
    Watch(input);
    // A has key code 0, so this would fail if a fresh record had key 0 instead of no key.
    source.SetKey(sf::Keyboard::A, true);
    input.UpdateKeyboard(0.1f);
    input.UpdateKeyboard(0.1f);
    EXPECT_EQ(input.state, InputState::Released);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(InputFixture, MouseActionStoresThePositionOnlyWhenListenersRun)
{
    Input input;
    input.isMouse = true;
    input.mouseButton = sf::Mouse::Left;
    Watch(input);
    source.SetMousePosition(sf::Vector2i(100, 200));
    source.SetMouseButton(sf::Mouse::Left, true);
    // With nullptr as the second argument the scripted position arrives unchanged.
    input.UpdateMouse(0.1f, nullptr);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_FLOAT_EQ(pressed[0].mouseX, 100.0f);
    EXPECT_FLOAT_EQ(pressed[0].mouseY, 200.0f);

    // Held: no listener, so the position of the press stays.
    source.SetMousePosition(sf::Vector2i(300, 400));
    input.UpdateMouse(0.1f, nullptr);
    EXPECT_EQ(input.state, InputState::Held);
    EXPECT_FLOAT_EQ(input.mouseX, 100.0f);
    EXPECT_FLOAT_EQ(input.mouseY, 200.0f);

    source.SetMouseButton(sf::Mouse::Left, false);
    // The release runs listeners again, so the position is refreshed to where the mouse is now,
    // (300, 400).
    input.UpdateMouse(0.1f, nullptr);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_FLOAT_EQ(released[0].mouseX, 300.0f);
    EXPECT_FLOAT_EQ(released[0].mouseY, 400.0f);
    EXPECT_TRUE(axis.empty());

    // The keyboard is not the mouse: a key of the same code changes nothing.
    source.SetKey(static_cast<sf::Keyboard::Key>(sf::Mouse::Left), true);
    // sf::Mouse::Left and sf::Keyboard::A are both 0, so a mix-up of the two devices would turn
    // this into a press.
    input.UpdateMouse(0.1f, nullptr);
    EXPECT_EQ(input.state, InputState::Released);
}

TEST_F(InputFixture, ListenersRunInTheOrderTheyWereAdded)
{
    Input input;
    input.key = sf::Keyboard::C;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
    {
        input.onPressed->Add([&order, i](Input) { order.push_back(i); });
    }
    source.SetKey(sf::Keyboard::C, true);
    // One press is a single update, so the three entries come from one round of calls.
    input.UpdateKeyboard(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}
