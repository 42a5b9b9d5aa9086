/*
 * Runs the menu scene within the started game and checks it through its public state. A scripted
 * mouse feeds the frame loop, so clicks take the normal path from input through the buttons to
 * their listeners; other tests invoke a listener directly to test just its effect. Scene changes
 * are only requested by a button, and frames must run until the manager is Running again before
 * the new scene is checked. The fixture starts the game for every test and stops it afterwards.
 */
#include "States/Menu/Menu.h"

#include "Application.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/Menu/Credits.h"
#include "Support/DisplayTest.h"
#include "Support/RunUntilRunning.h"
#include "Support/ScratchFolder.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// The menu inside the game's own start-up and frame loop in this process, with the mouse scripted:
// its layout, its lean toward the mouse, what each button does and the settings overlay's hold on it.
// The end-to-end tests move the real pointer.
class MenuDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // Set before the game starts, so that OpenAL Soft plays into nothing on a machine without
        // a sound device. The final 0 keeps a value that is already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("MenuDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});
        // The scripted mouse takes over before the first frame, so the real pointer's place cannot
        // sway the layout.
        SetInputSource(&mouse);
        ASSERT_TRUE(RunUntilRunning());
        // The cast gives null if the game does not start in the menu, and the check below then
        // ends the test before any use.
        menu = dynamic_cast<Menu*>(data->sceneManager->current);
        ASSERT_NE(menu, nullptr);
    }

    // GoogleTest calls this even when SetUp skipped or failed part way, so data may still be null.
    // The input source is detached first because the mouse dies with the fixture, and the folder
    // goes last because the running game uses the assets in it.
    void TearDown() override
    {
        SetInputSource(nullptr);
        if (data)
        {
            StopGame(*data);
        }
        folder.reset();
    }

    /// Long frames: the switches are not what is tested here.
    bool RunUntilRunning() { return RunFramesUntilRunning(*data, 0.1f); }

    void Frame() { RunFrame(*data, 1.0f / 60.0f); }

    /// A press and a release of the left button at point, a frame each.
    void ClickAt(sf::Vector2i point)
    {
        // The move gets a frame of its own, so the menu has already leaned to its new place when
        // the press arrives. Press and release need separate frames too, since a button compares
        // one update with the next.
        mouse.SetMousePosition(point);
        Frame();
        mouse.SetMouseButton(sf::Mouse::Left, true);
        Frame();
        mouse.SetMouseButton(sf::Mouse::Left, false);
        Frame();
    }

    /// Inside button i when the mouse leans the menu from there: its centre, nudged by the lean.
    static sf::Vector2i Inside(int i)
    {
        const Vec2 corner = Menu::ButtonPosition(i);
        const Vec2 point = corner + Vec2(20.0f, 25.0f);
        // Moving the mouse by the lean changes the lean again, but only by 0.03 of that distance:
        // at most 28.8 x 0.03, about 0.9 pixels, for a mouse within the frame. The point therefore
        // stays on the button.
        const Vec2 leaned = point + Menu::Lean(point);
        return {static_cast<int>(leaned.x), static_cast<int>(leaned.y)};
    }

    // Optional, so that the folder is made only once the display check has passed.
    std::optional<ScratchFolder> folder;
    ScriptedInputSource mouse;
    GameData* data = nullptr;
    // Borrowed from the running game; it must not be used after StopGame.
    Menu* menu = nullptr;
};

TEST_F(MenuDisplayTest, PanelGridAndFiveButtonsFromGeneratedSheets)
{
    ASSERT_NE(menu->panel, nullptr);
    ASSERT_NE(menu->panel->texture, nullptr);
    EXPECT_EQ(menu->panel->texture->getSize(), sf::Vector2u(4267, 2400));
    // 4267 x 0.45 = 1920.15 and 2400 x 0.45 = 1080, so the panel, centred on 960, 540, just fills
    // the frame.
    EXPECT_EQ(menu->panel->sprite.getScale(), sf::Vector2f(0.45f, 0.45f));
    EXPECT_EQ(menu->panel->sprite.getPosition(), sf::Vector2f(960.0f, 540.0f));
    EXPECT_NEAR(menu->panel->sprite.getOrigin().x, 4267.0f * 0.5f, 1e-3f);

    ASSERT_EQ(menu->background.layers.size(), 10u);
    ASSERT_NE(menu->background.canvas, nullptr);
    EXPECT_EQ(menu->background.canvas->getSize(), data->frame->getSize()) << "the grid covers the frame";
    EXPECT_EQ(menu->background.layers[0].sprite.getColor().a, 127) << "the shared settings";
    EXPECT_EQ(menu->background.layers[0].sprite.getTexture()->getSize(), sf::Vector2u(128, 128));

    ASSERT_NE(menu->music, nullptr);
    EXPECT_TRUE(menu->music->getLoop());
    EXPECT_EQ(menu->music->getStatus(), sf::Music::Playing);

    for (int i = 0; i < Menu::ButtonCount; ++i)
    {
        SCOPED_TRACE(Menu::ButtonNames[static_cast<size_t>(i)]);
        const SpriteButton& button = menu->buttons[static_cast<size_t>(i)];
        ASSERT_NE(button.sprite.getTexture(), nullptr);
        EXPECT_EQ(button.sprite.getTexture()->getSize(), sf::Vector2u(300, 297));
        // A sheet of 300x297 holds three bands of 99 rows, so at this scale a button covers 150 x
        // 49.5 pixels.
        EXPECT_EQ(button.sprite.getScale(), sf::Vector2f(0.5f, 0.5f));
        EXPECT_EQ(button.window, data->window) << "the mouse is read relative to the game's window";
        EXPECT_NE(button.listeners, nullptr);
    }
}

// Every button stands at 0.45 x its point plus the lean, (mouse - centre) x 0.03, as does the panel.
TEST_F(MenuDisplayTest, PanelAndButtonsLeanTowardTheMouse)
{
    // Worked from the centre 960, 540: a mouse at 1500, 300 gives 540 x 0.03 = 16.2 and -240 x
    // 0.03 = -7.2.
    const struct
    {
        sf::Vector2i mouse;
        Vec2 lean;
    } cases[] = {
        {{960, 540}, {0.0f, 0.0f}},
        {{0, 0}, {-28.8f, -16.2f}},
        {{1920, 1080}, {28.8f, 16.2f}},
        {{1500, 300}, {16.2f, -7.2f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouse.x << ", " << c.mouse.y);
        mouse.SetMousePosition(c.mouse);
        Frame();
        EXPECT_NEAR(menu->parallaxOffset.x, c.lean.x, 1e-3f);
        EXPECT_NEAR(menu->parallaxOffset.y, c.lean.y, 1e-3f);
        // Panel and buttons share one offset, so they move as one surface.
        EXPECT_EQ(menu->panel->drawOffset, menu->parallaxOffset);
        for (int i = 0; i < Menu::ButtonCount; ++i)
        {
            const Vec2 point = Menu::ButtonPoints[static_cast<size_t>(i)];
            const sf::Vector2f at = menu->buttons[static_cast<size_t>(i)].sprite.getPosition();
            EXPECT_NEAR(at.x, point.x * 0.45f + c.lean.x, 1e-3f) << "button " << i;
            EXPECT_NEAR(at.y, point.y * 0.45f + c.lean.y, 1e-3f) << "button " << i;
        }
    }
}

TEST_F(MenuDisplayTest, TheGridFollowsOnlyTheMouseMovementBesidesItsDrift)
{
    // This first frame uses up the jump to 700, 700; otherwise the jump would count as movement in
    // the frames measured below.
    mouse.SetMousePosition({700, 700});
    Frame();
    for (GridLayer& layer : menu->background.layers)
    {
        layer.drift = {};
        // -20 lies well inside layer 0's range of -64 to 0, so no wrap disturbs the sums. Farther
        // layers have shorter periods and may wrap from here, which is why only layer 0 is read.
        layer.offset = {-20.0f, -20.0f};
    }
    Frame();
    EXPECT_EQ(menu->background.layers[0].offset, Vec2(-20.0f, -20.0f)) << "a mouse at rest leaves it";

    // The mouse moves by 6 and 3 pixels, so layer 0 goes 6 x 5 / 60 = 0.5 and 3 x 5 / 60 = 0.25,
    // ending at -19.5 and -19.75.
    mouse.SetMousePosition({706, 703});
    Frame();
    // Layer 0 follows at speed 5 for a frame of 1/60 s.
    EXPECT_NEAR(menu->background.layers[0].offset.x, -20.0f + 6.0f * 5.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(menu->background.layers[0].offset.y, -20.0f + 3.0f * 5.0f / 60.0f, 1e-3f);
}

TEST_F(MenuDisplayTest, UnderTheOpenOverlayTheButtonsShowTheirMiddleBandAndTakeNoClick)
{
    ASSERT_NE(data->settings, nullptr);
    // Opened through the flag rather than the Settings button, so the test depends on nothing but
    // the overlay's state.
    data->settings->open = true;
    // Continue and Leave are tried because their effects are easy to see from outside: a scene
    // switch and a closed window.
    ClickAt(Inside(0));
    ClickAt(Inside(4));
    for (const SpriteButton& button : menu->buttons)
    {
        EXPECT_TRUE(button.disabled);
        EXPECT_EQ(button.frame, SpriteButton::Hover);
        EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(0, 99, 300, 99));
    }
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running) << "Continue asked for nothing";
    EXPECT_TRUE(data->window->isOpen()) << "Leave did not close the window";

    data->settings->Close();
    // A point clear of all the buttons, so that each one should fall back to its normal band once
    // the overlay is closed.
    mouse.SetMousePosition({1500, 900});
    Frame();
    for (const SpriteButton& button : menu->buttons)
    {
        EXPECT_FALSE(button.disabled);
        EXPECT_EQ(button.frame, SpriteButton::Normal);
    }
    ClickAt(Inside(0));
    EXPECT_NE(data->sceneManager->state.load(), SceneManager::Running) << "the buttons work again";
    // The click has only started the switch; the current scene can be compared once it has
    // finished.
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("GameSelector"));
}

TEST_F(MenuDisplayTest, OnlyTheOpenOverlayHearsEvents)
{
    Settings& settings = *data->settings;
    sf::Event escape{};
    escape.type = sf::Event::KeyPressed;
    escape.key.code = sf::Keyboard::Escape;
    // The event goes straight to the menu, without the window's queue or a frame in between.
    menu->HandleEvent(escape);
    EXPECT_FALSE(settings.open) << "Escape does nothing while the overlay is closed";

    menu->buttons[2].listeners->Invoke();
    ASSERT_TRUE(settings.open) << "Settings opens the overlay";
    EXPECT_EQ(settings.tab, 0);
    EXPECT_EQ(settings.selectedSlider, 0);
    sf::Event down{};
    down.type = sf::Event::KeyPressed;
    down.key.code = sf::Keyboard::Down;
    menu->HandleEvent(down);
    EXPECT_EQ(settings.selectedSlider, 1) << "the arrows move through the sliders";
    // The same Escape that was ignored above now works, so the overlay's state alone makes the
    // difference.
    menu->HandleEvent(escape);
    EXPECT_FALSE(settings.open) << "and Escape closes it";
}

TEST_F(MenuDisplayTest, EachButtonLeadsWhereItSays)
{
    menu->buttons[0].listeners->Invoke();
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("GameSelector")) << "Continue";
    EXPECT_EQ(menu->music->getStatus(), sf::Music::Stopped) << "leaving stops the music";
    EXPECT_EQ(menu->credits, nullptr) << "the visit's credits went with it";

    // The && keeps frames from being run when the request itself is refused.
    ASSERT_TRUE(data->sceneManager->LoadScene("Menu") && RunUntilRunning());
    EXPECT_EQ(menu->music->getStatus(), sf::Music::Playing) << "each visit plays the music again";
    EXPECT_NE(menu->credits, nullptr);
    menu->buttons[1].listeners->Invoke();
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("LevelEditor")) << "LoadSave";

    ASSERT_TRUE(data->sceneManager->LoadScene("Menu") && RunUntilRunning());
    EXPECT_EQ(menu->buttons[0].sprite.getTexture()->getSize(), sf::Vector2u(300, 297))
        << "a second visit keeps the buttons it built";
    // Leave comes last because it closes the window the other visits need.
    menu->buttons[4].listeners->Invoke();
    EXPECT_FALSE(data->window->isOpen()) << "Leave closes the window";
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running) << "without asking for a scene";
}

TEST_F(MenuDisplayTest, CreditsStopsTheMusicRunsTheRollAndStartsTheMusicAgain)
{
    // A roll without a window returns at once, as one ended by a key does.
    menu->credits = std::make_unique<Credits>(nullptr, data);
    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    // The listener returns only when the roll is over, so the music can be checked on the next
    // line.
    menu->buttons[3].listeners->Invoke();
    EXPECT_EQ(menu->music->getStatus(), sf::Music::Playing);
    // Music plays on in real time, so its position is held to an upper limit instead of exactly 0.
    EXPECT_LT(menu->music->getPlayingOffset().asSeconds(), 0.3f) << "from its beginning";
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running) << "the menu stays";
}

// A music file that cannot be opened leaves no music: every visit, the credits and the frames skip it.
TEST_F(MenuDisplayTest, WithoutMusicEveryCallSkipsIt)
{
    menu->music->stop();
    // Stands in for a file that failed to open: from now on the menu has a null music pointer.
    menu->music = nullptr;
    menu->credits = std::make_unique<Credits>(nullptr, data);
    menu->buttons[3].listeners->Invoke();
    Frame();
    // Leaving and coming back takes the menu through its exit and entry without music, where
    // stopping and starting it would otherwise use the null pointer.
    ASSERT_TRUE(data->sceneManager->LoadScene("GameSelector") && RunUntilRunning());
    ASSERT_TRUE(data->sceneManager->LoadScene("Menu") && RunUntilRunning());
    Frame();
    EXPECT_EQ(menu->music, nullptr);
    EXPECT_EQ(data->sceneManager->current, menu);
}

TEST_F(MenuDisplayTest, TheCursorIsShownByTheFirstUpdateNotOnEntry)
{
    // Left and entered again as the switch task does it, off the main thread's frame.
    menu->OnExit();
    // Called directly, with no frame in between, so the pending flag can be seen before an update
    // clears it.
    menu->OnEnter();
    EXPECT_TRUE(menu->cursorPending) << "entry leaves the window to the main thread";
    Frame();
    EXPECT_FALSE(menu->cursorPending) << "the first update shows the cursor";
}
