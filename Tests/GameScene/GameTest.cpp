/*
 * Drives a game scene directly and checks how it reacts to being entered, updated, left, sent keys
 * and sent mouse events. The fixture gives the scene a GameData whose input map holds one DEBUG
 * action, and the level to load is picked through the global SelectedLevelId before entry. Each
 * test enters the scene before its first update or event, then reads the scene's fields, the
 * action's listener list or the settings overlay.
 */
#include "Support/ScratchFolder.h"

#include "States/Game/Game.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{
// A game scene that counts its debug actions.
class CountingGame : public Game
{
public:
    using Game::Game;
    int debugActions = 0;
    void OnDebugAction(Input) override { ++debugActions; }
};

size_t DebugListeners(InputMap& input) { return input["DEBUG"].onPressed->listeners.size(); }

// The game scene in a context with an input map and no window, scene manager or display: enough for
// everything but building a level with a player.
class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene was already built with &data by its member initialiser, so its constructor ran
        // before these links were made.
        data.input = &input;
        input.gameData = &data;
        input.BindKey("DEBUG", sf::Keyboard::K, false, 0.0f);
        // No test writes a file for this id, so entering leaves a scene without a player unless a
        // test picks another level.
        SelectedLevelId = "NoSuchLevel";
    }
    void TearDown() override
    {
        // Does nothing when a test has already destroyed the scene itself.
        game.reset();
        // The id is global and would otherwise carry over into the next test.
        SelectedLevelId.clear();
    }

    /// Entered on another thread, as the scene-switch task enters it.
    void EnterOnAnotherThread()
    {
        // Joined at once, so entry never overlaps the test's own calls; only the thread it runs on
        // differs.
        std::thread task([this] { game->OnEnter(); });
        task.join();
    }

    // Members are destroyed in reverse order, so the scene, declared last, goes before the data
    // and input map it uses.
    ScratchFolder folder{"GameTest"};
    GameData data;
    InputMap input;
    std::unique_ptr<CountingGame> game = std::make_unique<CountingGame>(&data);
};
}

TEST_F(GameTest, TheDebugListenerIsAddedOnceAtTheFirstUpdateAndNotAgainOnLaterVisits)
{
    const size_t actions = input.actions.size();
    EnterOnAnotherThread();
    EXPECT_EQ(DebugListeners(input), 0u) << "the switch task never touches an action's list";

    // Visit 0 uses the entry above, visits 1 and 2 leave and enter again. Six updates in all must
    // still leave one listener.
    for (int visit = 0; visit < 3; ++visit)
    {
        SCOPED_TRACE(visit);
        if (visit > 0)
        {
            game->OnExit();
            EnterOnAnotherThread();
        }
        game->Update(1.0f / 60.0f);
        game->Update(1.0f / 60.0f);
        EXPECT_EQ(DebugListeners(input), 1u);
    }
    EXPECT_EQ(input.actions.size(), actions);

    // Zeroed so that the count below comes from this one Invoke: a listener registered twice would
    // give 2.
    game->debugActions = 0;
    input["DEBUG"].onPressed->Invoke(input["DEBUG"]);
    EXPECT_EQ(game->debugActions, 1);
}

TEST_F(GameTest, EnteringNeverCreatesAnAction)
{
    // Takes away the binding from SetUp, so entry meets a map without the action.
    input.actions.erase("DEBUG");
    EnterOnAnotherThread();
    // Asks the container itself, because count() cannot add the entry it looks for.
    EXPECT_EQ(input.actions.count("DEBUG"), 0u);
    game->Update(1.0f / 60.0f);
    // Nothing has bound DEBUG again, yet after one update the scene must be listening to it.
    EXPECT_EQ(DebugListeners(input), 1u);
}

TEST_F(GameTest, ARebindingGetsTheListenerInTheNewListAndTheSceneLeavesItWhenDestroyed)
{
    EnterOnAnotherThread();
    game->Update(1.0f / 60.0f);
    // Keeps hold of the list from before the rebinding, since a lookup by name gives the new one
    // afterwards.
    const auto oldList = input["DEBUG"].onPressed;
    input.BindKey("DEBUG", sf::Keyboard::L, false, 0.0f);
    game->Update(1.0f / 60.0f);
    EXPECT_EQ(oldList->listeners.size(), 0u);
    EXPECT_EQ(DebugListeners(input), 1u);

    game.reset();
    EXPECT_EQ(DebugListeners(input), 0u) << "no listener outlives its scene";
}

TEST_F(GameTest, AMissingOrUnreadableLevelWarnsAndLeavesAnEmptySceneAroundTheFrameCentre)
{
    namespace fs = std::filesystem;
    fs::create_directories("Data/Levels/unreadable.level");  // a folder where the file should be
    std::ofstream("Data/Levels/junk.level") << "\x01\x02 not a level\n";
    // The first id has nothing on disk; the next two match the lower-case names created above.
    for (const char* id : {"NoSuchLevel", "Unreadable", "Junk", ""})
    {
        SCOPED_TRACE(id);
        SelectedLevelId = id;
        // Only the entry is captured. The thread has been joined by the time the text is fetched,
        // so the warning is complete.
        testing::internal::CaptureStdout();
        EnterOnAnotherThread();
        const std::string printed = testing::internal::GetCapturedStdout();

        EXPECT_NE(printed.find(std::string("[WARNING] Could not load level snapshot '") + id +
                               "'. Fallback to default test scene."),
                  std::string::npos)
            << printed;
        // The id is recorded even though its level did not load.
        EXPECT_EQ(data.currentLevel, id);
        EXPECT_EQ(game->player, nullptr);
        EXPECT_EQ(game->actors->count, 0u);
        // Stops the test here on null, because the lines below dereference the camera.
        ASSERT_NE(game->camera, nullptr);
        // Half of a 1920 by 1080 frame: 960 across and 540 down.
        EXPECT_FLOAT_EQ(game->camera->view.getCenter().x, 960.0f);
        EXPECT_FLOAT_EQ(game->camera->view.getCenter().y, 540.0f);
        EXPECT_FLOAT_EQ(game->camera->target.x, 960.0f);
        EXPECT_FLOAT_EQ(game->camera->position.y, 540.0f);

        // It runs: frames go by and the camera stays.
        for (int i = 0; i < 5; ++i)
        {
            game->Update(1.0f / 60.0f);
        }
        EXPECT_NEAR(game->camera->position.x, 960.0f, 1e-3f);
        // Leaves the scene so that the same object can be entered for the next id.
        game->OnExit();
    }
}

TEST_F(GameTest, EscapeOpensTheOverlayOnItsFirstSliderAndClosesItWithNone)
{
    Settings settings(&data);
    data.settings = &settings;
    EnterOnAnotherThread();
    // Starts on another tab, so the 0 expected below shows that opening resets it.
    settings.tab = 3;

    game->OnKeyPressed(sf::Keyboard::Escape);
    EXPECT_TRUE(settings.open);
    EXPECT_EQ(settings.tab, 0);
    EXPECT_EQ(settings.selectedSlider, 0);

    game->OnKeyPressed(sf::Keyboard::Escape);
    EXPECT_FALSE(settings.open);
    EXPECT_EQ(settings.selectedSlider, -1);

    game->OnKeyPressed(sf::Keyboard::A);
    EXPECT_FALSE(settings.open) << "other keys leave it alone";
    // The settings object is local and dies before TearDown destroys the scene, so the pointer is
    // cleared first.
    data.settings = nullptr;
}

TEST_F(GameTest, MouseGoesToTheOverlayOnlyWhileItIsOpen)
{
    ScriptedInputSource mouse;
    SetInputSource(&mouse);
    Settings settings(&data);
    data.settings = &settings;
    EnterOnAnotherThread();
    const SettingsSlider& slider = settings.Slider(0);
    // A quarter along the slider and halfway down it, so well inside its bounds.
    const sf::Event::MouseMoveEvent overTrack{static_cast<int>(slider.x + slider.width * 0.25f),
                                              static_cast<int>(slider.y + slider.height * 0.5f)};
    const SettingsButton& quit = settings.quitButton;
    mouse.SetMousePosition(
        {static_cast<int>(quit.x + quit.width * 0.5f), static_cast<int>(quit.y + quit.height * 0.5f)});
    // Queued somewhere else: the press counts where the mouse is now.
    const sf::Event::MouseButtonEvent leftPress{sf::Mouse::Left, 0, 0};

    game->OnMouseMoved(overTrack);
    EXPECT_FALSE(settings.Slider(0).hovered) << "closed: nothing reaches it";

    game->OnKeyPressed(sf::Keyboard::Escape);
    game->OnMouseMoved(overTrack);
    EXPECT_TRUE(settings.Slider(0).hovered);
    // The mouse already rests on the close button, so only the choice of button keeps the overlay
    // open.
    game->OnMouseButtonPressed({sf::Mouse::Right, 0, 0});
    EXPECT_TRUE(settings.open) << "only the left button";
    game->OnMouseButtonPressed(leftPress);
    EXPECT_FALSE(settings.open) << "the click landed on its close button";

    data.settings = nullptr;
    // The scripted source is local too and must not stay installed after the test.
    SetInputSource(nullptr);
}

TEST_F(GameTest, Numpad0MarksTheBloodMaskForRebuilding)
{
    EnterOnAnotherThread();
    ASSERT_NE(game->bloodSplash, nullptr);
    // Cleared first, so the true below can only come from the key press.
    game->bloodMaskDirty = false;
    game->OnKeyPressed(sf::Keyboard::Numpad0);
    EXPECT_TRUE(game->bloodMaskDirty);
}
