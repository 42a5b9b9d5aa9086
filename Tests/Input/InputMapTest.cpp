/*
 * Checks how an InputMap binds, looks up and updates named actions. A scripted source stands in
 * for the keyboard and mouse: a test sets keys or buttons on it, calls Update and reads the record
 * or what its listeners collected. Binding a name again starts its record afresh, while changing
 * the fields of a record in place keeps its listeners. The last tests go through GameData, for the
 * default bindings and for a whole game frame with scaled time.
 */
#include "Miscellaneous/Input/InputMap.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{

class InputMapFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source is installed globally, not per map, so it has to be in place before the first
        // Update.
        SetInputSource(&source);
        map.gameData = &data;
    }
    // Withdraws the pointer before the source is destroyed with the fixture.
    void TearDown() override { SetInputSource(nullptr); }

    ScriptedInputSource source;
    GameData data;
    InputMap map;
};

}

TEST_F(InputMapFixture, BindingAgainDropsListenersAndResetsTheRecord)
{
    map.BindKey("Jump", sf::Keyboard::Space, false, 1.0f);
    int calls = 0;
    map["Jump"].onPressed->Add([&calls](Input) { ++calls; });
    source.SetKey(sf::Keyboard::Space, true);
    map.Update(0.1f);
    // The first update is the press and calls the listener; the second only holds, so the count
    // stays at 1.
    map.Update(0.1f);
    ASSERT_EQ(map["Jump"].state, InputState::Held);
    ASSERT_EQ(calls, 1);

    map.BindKey("Jump", sf::Keyboard::Up, false, 1.0f);
    const Input& jump = map["Jump"];
    EXPECT_EQ(jump.state, InputState::NeverPressed);
    EXPECT_FLOAT_EQ(jump.heldTime, 0.0f);
    EXPECT_EQ(jump.key, sf::Keyboard::Up);
    EXPECT_TRUE(jump.onPressed->listeners.empty());

    // Space is still down from before, but only Up counts now. The action is pressed, yet the old
    // listener is gone and calls stays at 1.
    source.SetKey(sf::Keyboard::Up, true);
    map.Update(0.1f);
    EXPECT_EQ(map["Jump"].state, InputState::Pressed);
    EXPECT_EQ(calls, 1);

    // A key action bound to a mouse button becomes a mouse action, and back.
    map.BindMouseButton("Jump", sf::Mouse::Right);
    EXPECT_TRUE(map["Jump"].isMouse);
    // -1 is sf::Keyboard::Unknown and 5 is sf::Mouse::ButtonCount; they mark the half of the
    // record that is not bound.
    EXPECT_EQ(map["Jump"].key, -1);
    map.BindKey("Jump", sf::Keyboard::Space, false, 1.0f);
    EXPECT_FALSE(map["Jump"].isMouse);
    EXPECT_EQ(map["Jump"].mouseButton, 5);
}

TEST_F(InputMapFixture, RebindingInPlaceKeepsListenersAndAxis)
{
    map.BindKey("WalkLeft", sf::Keyboard::Q, true, -1.0f);
    std::vector<float> values;
    map["WalkLeft"].onAxis->Add([&values](Input input) { values.push_back(input.axisValue); });

    // What Config.ini does to a bound record.
    Input& walkLeft = map["WalkLeft"];
    // Written through the reference, without BindKey, which would drop the listener added above.
    walkLeft.key = sf::Keyboard::A;
    walkLeft.isMouse = false;

    source.SetKey(sf::Keyboard::Q, true);
    map.Update(0.1f);
    source.SetKey(sf::Keyboard::A, true);
    map.Update(0.1f);
    // Q alone gives 0 because the record already listens to A; the second update sees A down and
    // gives the axis value -1.
    EXPECT_EQ(values, (std::vector<float>{0.0f, -1.0f}));
}

TEST_F(InputMapFixture, LookingUpAnUnknownNameGivesANeverDownKeyAction)
{
    // The lookup itself inserts the record, complete with its events, which is why the map's size
    // is 1 below.
    Input& ghost = map["Ghost"];
    EXPECT_EQ(ghost.state, InputState::NeverPressed);
    EXPECT_EQ(ghost.key, -1);
    EXPECT_EQ(ghost.mouseButton, 5);
    EXPECT_FALSE(ghost.isMouse);
    EXPECT_FALSE(ghost.isAxis);
    ASSERT_NE(ghost.onPressed, nullptr);
    ASSERT_NE(ghost.onReleased, nullptr);
    ASSERT_NE(ghost.onAxis, nullptr);
    EXPECT_NE(ghost.onPressed, ghost.onReleased);
    EXPECT_EQ(map.actions.size(), 1u);

    // A has key code 0, so a record whose key defaulted to 0 instead of -1 would count as pressed
    // here.
    source.SetKey(sf::Keyboard::A, true);
    map.Update(0.1f);
    EXPECT_EQ(map["Ghost"].state, InputState::Released);
}

TEST_F(InputMapFixture, UpdateWalksTheActionsInNameOrder)
{
    std::vector<std::string> order;
    const std::vector<std::string> names = {"ZoomUp", "WalkLeft", "HeavyAttack", "DEBUG"};
    for (const std::string& name : names)
    {
        // One mouse action among the keys shows that both kinds share a single walk in name order,
        // not one pass each.
        if (name == "HeavyAttack")
        {
            map.BindMouseButton(name, sf::Mouse::Right);
        }
        else
        {
            map.BindKey(name, sf::Keyboard::Unknown, false, 1.0f);
        }
        // A release listener runs on every update while an action is up, so a single Update with
        // nothing pressed calls all four.
        map[name].onReleased->Add([&order, name](Input) { order.push_back(name); });
    }
    map.Update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"DEBUG", "HeavyAttack", "WalkLeft", "ZoomUp"}));
}

TEST_F(InputMapFixture, MouseActionsFollowTheButtonAndKeepThePositionOfThePress)
{
    map.BindMouseButton("LightAttack", sf::Mouse::Left);
    source.SetMousePosition(sf::Vector2i(640, 360));
    source.SetMouseButton(sf::Mouse::Left, true);
    map.Update(0.1f);
    source.SetMousePosition(sf::Vector2i(10, 20));
    // This update only holds the button and runs no listener, so the move to (10, 20) does not
    // reach the record.
    map.Update(0.1f);
    const Input& attack = map["LightAttack"];
    EXPECT_EQ(attack.state, InputState::Held);
    EXPECT_FLOAT_EQ(attack.mouseX, 640.0f);
    EXPECT_FLOAT_EQ(attack.mouseY, 360.0f);
}

// Needs no scripted source, since the bindings are only read and never updated.
TEST(InputMap, DefaultBindingsMatchTheControlTable)
{
    struct Binding
    {
        const char* name;
        int key;
        int mouseButton;
        bool isAxis;
        float axisValue;
    };
    const Binding table[] = {
        {"WalkForward", 25, 5, true, -1.0f}, {"WalkBackward", 18, 5, true, 1.0f},
        {"WalkLeft", 16, 5, true, -1.0f},    {"WalkRight", 3, 5, true, 1.0f},
        {"Jump", 57, 5, false, 1.0f},        {"Run", 38, 5, false, 1.0f},
        {"LightAttack", -1, 0, false, 0.0f}, {"HeavyAttack", -1, 1, false, 0.0f},
        {"DEBUG", 10, 5, false, 1.0f},       {"Interact", 4, 5, false, 1.0f},
        {"ZoomUp", 2, 5, false, 1.0f},       {"ZoomDown", 22, 5, false, 1.0f},
    };
    GameData data;
    InputMap map;
    map.gameData = &data;
    // BindDefaultInputs fills the map that data.input points to, so the pointer has to be set
    // first.
    data.input = &map;
    data.BindDefaultInputs();

    ASSERT_EQ(map.actions.size(), std::size(table));
    for (const Binding& binding : table)
    {
        SCOPED_TRACE(binding.name);
        // Checked before at(), which throws for a missing name. With the equal sizes above, it
        // also proves that the map has no action outside the table.
        ASSERT_EQ(map.actions.count(binding.name), 1u);
        const Input& input = map.actions.at(binding.name);
        EXPECT_EQ(input.key, binding.key);
        EXPECT_EQ(input.mouseButton, binding.mouseButton);
        EXPECT_EQ(input.isMouse, binding.mouseButton != 5);
        EXPECT_EQ(input.isAxis, binding.isAxis);
        EXPECT_FLOAT_EQ(input.axisValue, binding.axisValue);
        EXPECT_EQ(input.state, InputState::NeverPressed);
    }
}

TEST_F(InputMapFixture, TheGameFrameUpdatesTheGlobalActionsWithTheScaledTime)
{
    data.input = &map;
    data.BindDefaultInputs();
    std::vector<float> forward;
    map["WalkForward"].onAxis->Add([&forward](Input input) { forward.push_back(input.axisValue); });

    source.SetKey(sf::Keyboard::Space, true);
    source.SetKey(sf::Keyboard::Z, true);
    data.timeScalePercent = 50;
    // Outlasts the two frames, 0.08 s in all, so both run at half speed.
    data.slowMotionRemaining = 1.0f;
    RunFrame(data, 0.04f);
    RunFrame(data, 0.04f);
    EXPECT_EQ(map["Jump"].state, InputState::Held);
    // The pressing frame adds nothing and the second adds 0.04 * 50 % = 0.02 s; unscaled time
    // would give 0.04.
    EXPECT_NEAR(map["Jump"].heldTime, 0.02f, 1e-5f);
    EXPECT_EQ(forward, (std::vector<float>{-1.0f, -1.0f}));
    // The map is declared after data and so destroyed before it; this keeps data from holding a
    // pointer to a dead map.
    data.input = nullptr;
}
