/*
 * Runs the level selector scene through real frames and checks what it draws and how it answers
 * the mouse. SetUp starts the game, waits for the first scene, loads the selector through the
 * scene manager and waits again. Tests then script the mouse, run a frame so that the scene sees
 * it, and read either the scene's members or a copy of the rendered picture. SelectedLevelId lives
 * outside the fixture, so SetUp and TearDown both clear it to keep one test's choice out of the
 * next.
 */
#include "States/LevelSelector/GameSelector.h"

#include "Application.h"
#include "Miscellaneous/Assets/LevelSelectorAssetPaths.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/RunUntilRunning.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds
const sf::Vector2i Away(1700, 120);        // over nothing that reacts

/// The label's fill: pure blue, unlike anything on the map.
bool LabelBlue(sf::Color c) { return c.b > 180 && c.r < 80 && c.g < 80; }

// The selector inside the game's own start-up and frame loop, entered from the menu through the
// real switch, with the mouse scripted so the buttons are pressed without a pointer.
class GameSelectorDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // The last argument 0 keeps a value that the environment already sets. OpenAL Soft's
        // "null" driver needs no sound device, and it has to be chosen before the game starts.
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("GameSelectorDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        // Installed before StartGame so that the start-up frames already read the script, with the
        // mouse parked where it hovers nothing.
        SetInputSource(&input);
        input.SetMousePosition(Away);
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});
        ASSERT_TRUE(RunUntilRunning());
        ASSERT_TRUE(data->sceneManager->LoadScene("GameSelector"));
        ASSERT_TRUE(RunUntilRunning());
        // The cast gives null if another scene is current, and the assertion below then ends the
        // test before a member is touched.
        selector = dynamic_cast<GameSelector*>(data->sceneManager->current);
        ASSERT_NE(selector, nullptr);
        SelectedLevelId.clear();
        data->currentLevel.clear();
    }

    void TearDown() override
    {
        // The source is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture dies.
        SetInputSource(nullptr);
        // GoogleTest runs TearDown even after SetUp was skipped or failed, and data is still null
        // if that happened before GetGameData.
        if (data)
        {
            StopGame(*data);
        }
        SelectedLevelId.clear();
        // Released only after StopGame, so the folder is still there while the game shuts down.
        folder.reset();
    }

    /// Long frames: the switches are not what is tested here.
    bool RunUntilRunning() { return RunFramesUntilRunning(*data, 0.1f); }

    void Frame() { RunFrame(*data, FrameTime); }
    // Copies the texture into an image whose pixels can be read. Later frames do not change the
    // copy, so one picture can serve several checks.
    sf::Image Picture() const { return data->frame->getTexture().copyToImage(); }

    // Uses at(), so a misspelt id throws and fails the test instead of adding an empty button to
    // the map.
    SpriteButton& Button(const std::string& levelId) { return selector->mapSelector.buttons.at(levelId); }
    // The mouse works in whole pixels, so the button's middle is rounded to the nearest one: 412.6
    // becomes 413.
    static sf::Vector2i Centre(const SpriteButton& button)
    {
        return {static_cast<int>(std::lround(button.basePosition.x)),
                static_cast<int>(std::lround(button.basePosition.y))};
    }
    /// Where a level's label stands while its button is hovered: right of the button, about its height.
    static sf::IntRect LabelArea(const SpriteButton& button)
    {
        const sf::Vector2i centre = Centre(button);
        // For a button centred on (300, 400) this covers x from 330 to 610 and y from 380 to 420.
        return {centre.x + 30, centre.y - 20, 280, 40};
    }

    // Position and button change before the same frame, so the scene sees the press at that place.
    // The button stays down until Release.
    void Press(sf::Vector2i at)
    {
        input.SetMousePosition(at);
        input.SetMouseButton(sf::Mouse::Left, true);
        Frame();
    }
    // Moves before letting go, so the release counts at the new place and not where the press was.
    void Release(sf::Vector2i at)
    {
        input.SetMousePosition(at);
        input.SetMouseButton(sf::Mouse::Left, false);
        Frame();
    }

    std::optional<ScratchFolder> folder;
    ScriptedInputSource input;
    // Stays null until SetUp fetches it, which is how TearDown knows whether there is a game to
    // stop.
    GameData* data = nullptr;
    GameSelector* selector = nullptr;  ///< owned by the scene manager
};
}

TEST_F(GameSelectorDisplay, LevelButtonsStandAtTheirMapSitesInKeyOrder)
{
    const MapSelector& map = selector->mapSelector;
    std::vector<std::string> keys;
    for (const auto& [levelId, button] : map.buttons)
    {
        keys.push_back(levelId);
    }
    // The order is by byte: "UnderWater" comes before "Underground" because 'W' (87) sorts below
    // 'g' (103).
    EXPECT_EQ(keys, (std::vector<std::string>{"Submerged City", "UnderWater", "Underground"}));

    ASSERT_NE(map.picture.texture, nullptr);
    EXPECT_EQ(map.picture.sprite.getPosition(), sf::Vector2f(100.0f, 150.0f));
    EXPECT_EQ(map.picture.sprite.getScale(), sf::Vector2f(0.7f, 0.7f));
    for (const LevelSelectorAssetPaths::MapSite& site : LevelSelectorAssetPaths::MapSites)
    {
        SCOPED_TRACE(site.levelId);
        const SpriteButton& button = map.buttons.at(site.levelId);
        // Sites are given in the map picture's own pixels, so they are scaled and then moved by
        // the map's position: a site x of 500 lands at 100 + 0.7 * 500 = 450.
        EXPECT_NEAR(button.basePosition.x, 100.0f + 0.7f * site.x, 1e-3f);
        EXPECT_NEAR(button.basePosition.y, 150.0f + 0.7f * site.y, 1e-3f);
        EXPECT_EQ(button.sprite.getScale(), sf::Vector2f(0.4f, 0.4f));
        // Global bounds include scale and origin, so their middle shows where the button is really
        // drawn.
        const sf::FloatRect bounds = button.sprite.getGlobalBounds();
        EXPECT_NEAR(bounds.left + bounds.width * 0.5f, button.basePosition.x, 1e-3f) << "centred on its site";
        EXPECT_NEAR(bounds.top + bounds.height * 0.5f, button.basePosition.y, 1e-3f);
        EXPECT_EQ(button.labels[SpriteButton::Hover].getString(), site.levelId);
        EXPECT_TRUE(button.labels[SpriteButton::Normal].getString().isEmpty());
        EXPECT_TRUE(button.labels[SpriteButton::Pressed].getString().isEmpty());
    }

    const sf::FloatRect mapBounds = map.picture.sprite.getGlobalBounds();
    EXPECT_EQ(map.backButton.sprite.getPosition(),
              sf::Vector2f(mapBounds.left + mapBounds.width, mapBounds.top))
        << "the back button hangs from the map's top-right corner";
    EXPECT_EQ(map.backButton.sprite.getScale(), sf::Vector2f(0.35f, 0.35f));
}

// The elevator, its rider and the map over the grid, under the overlay's frame.
TEST_F(GameSelectorDisplay, ShowsTheRiderInTheElevatorBesideTheMap)
{
    // Thirty frames of 1/60 s let the scene run for half a second before its picture is judged.
    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    const sf::Image picture = Picture();
    picture.saveToFile("selector.png");

    // Greyish and bright: red and blue may differ by less than 60. The channels are bytes but are
    // promoted to int, so the subtraction can go below zero.
    const auto steel = [](sf::Color c) { return c.r > 100 && std::abs(c.r - c.b) < 60 && c.b > 120; };
    EXPECT_GT(CountPixels(picture, {1160, 450, 30, 380}, steel), 2000) << "the cabin's left pillar";
    const auto suit = [](sf::Color c) { return Near(c, sf::Color(96, 170, 196), 30); };
    EXPECT_GT(CountPixels(picture, {1175, 520, 200, 320}, suit), 300) << "the rider in the cabin";
    const auto sea = [](sf::Color c) { return c.b > c.r + 40 && c.g > c.r + 20; };
    // The area holds 400 * 200 = 80000 pixels, so more than half of it must be sea.
    EXPECT_GT(CountPixels(picture, {150, 400, 400, 200}, sea), 40000) << "the map's sea";
    const auto gridLine = [](sf::Color c) { return c.b > 60 && c.b > c.r + 20; };
    EXPECT_GT(CountPixels(picture, {700, 200, 400, 700}, gridLine), 2000) << "the grid between map and shaft";
    const auto dark = [](sf::Color c) { return c.r + c.g + c.b < 120; };
    // Nine tenths of the strip's 38400 pixels is 34560, which leaves room for some brighter ones.
    EXPECT_GT(CountPixels(picture, {0, 0, 1920, 20}, dark), 1920 * 20 * 9 / 10) << "the overlay's dark rim";
}

TEST_F(GameSelectorDisplay, ALevelsLabelShowsOnlyWhileItsButtonIsHovered)
{
    Frame();
    for (const auto& [levelId, button] : selector->mapSelector.buttons)
    {
        EXPECT_EQ(CountPixels(Picture(), LabelArea(button), LabelBlue), 0) << levelId << ": no label at rest";
    }

    input.SetMousePosition(Centre(Button("UnderWater")));
    Frame();
    const sf::Image hovered = Picture();
    hovered.saveToFile("hover_underwater.png");
    EXPECT_EQ(Button("UnderWater").frame, SpriteButton::Hover);
    EXPECT_GT(CountPixels(hovered, LabelArea(Button("UnderWater")), LabelBlue), 150) << "its name shows";
    // The neighbours are checked in the same picture, so a label that shows for every button at
    // once would fail here.
    EXPECT_EQ(CountPixels(hovered, LabelArea(Button("Underground")), LabelBlue), 0);
    EXPECT_EQ(CountPixels(hovered, LabelArea(Button("Submerged City")), LabelBlue), 0);

    input.SetMousePosition(Away);
    Frame();
    EXPECT_EQ(CountPixels(Picture(), LabelArea(Button("UnderWater")), LabelBlue), 0) << "gone with the mouse";
}

// No level file exists here, so the game scene falls back to its empty scene.
TEST_F(GameSelectorDisplay, AClickSelectsTheLevelIdExactlyAndPlaysIt)
{
    // Worked out while the selector is still current; after the switch below, the test goes
    // through data and no longer through selector.
    const sf::Vector2i on = Centre(Button("Submerged City"));
    Press(on);
    EXPECT_EQ(SelectedLevelId, "") << "nothing before the release";
    Release(on);
    EXPECT_EQ(SelectedLevelId, "Submerged City");
    EXPECT_EQ(data->currentLevel, "Submerged City");
    EXPECT_NE(data->sceneManager->state.load(), SceneManager::Running) << "a switch has started";

    ASSERT_TRUE(RunUntilRunning());
    auto* game = dynamic_cast<Game*>(data->sceneManager->current);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->player, nullptr) << "the level's file is missing: the game's empty scene";
    EXPECT_EQ(data->currentLevel, "Submerged City");
}

TEST_F(GameSelectorDisplay, APressOnALevelReleasedElsewhereSelectsNothing)
{
    Press(Centre(Button("Underground")));
    EXPECT_EQ(Button("Underground").frame, SpriteButton::Pressed);
    // The button is still held while the mouse leaves, so the scene sees a frame of dragging
    // before the release.
    input.SetMousePosition(Away);
    Frame();
    Release(Away);
    // Ten more frames give a wrongly started switch time to show in the checks below.
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    EXPECT_EQ(SelectedLevelId, "");
    EXPECT_EQ(data->currentLevel, "");
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running);
    EXPECT_EQ(data->sceneManager->current, selector);
}

TEST_F(GameSelectorDisplay, KeysDoNothingAndTheBackButtonReturnsToTheMenu)
{
    // Value-initialised, so the modifier flags of the key event start as false.
    sf::Event escape{};
    escape.type = sf::Event::KeyPressed;
    escape.key.code = sf::Keyboard::Escape;
    // Handed straight to the scene, since the scripted source only stands in for polled input.
    selector->HandleEvent(escape);
    Frame();
    ASSERT_NE(data->settings, nullptr);
    EXPECT_FALSE(data->settings->open) << "Escape opens no overlay here";
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running);

    const SpriteButton& back = selector->mapSelector.backButton;
    const sf::FloatRect bounds = back.sprite.getGlobalBounds();
    // The middle of the drawn bounds is used because the sprite's position is only the map's
    // corner. It is computed before the click, while the button surely exists.
    const sf::Vector2i on(static_cast<int>(bounds.left + bounds.width * 0.5f),
                          static_cast<int>(bounds.top + bounds.height * 0.5f));
    Press(on);
    Release(on);
    EXPECT_EQ(SelectedLevelId, "");
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("Menu"));
}

// The cable steps 12 pixels a frame whatever the frame time, so its wrap must hold at any rate.
TEST_F(GameSelectorDisplay, TheCablesTopNeverComesBelowTheTopOfTheScreen)
{
    const float period = static_cast<float>(selector->rope.texture->getSize().y);
    ASSERT_GT(period, 0.0f);
    EXPECT_EQ(selector->rope.sprite.getTextureRect().height, static_cast<int>(period) * 2)
        << "two periods tall";
    // The rope is not reset between rates, so each rate goes on from where the last one left it. A
    // frame time of 0 must still scroll.
    for (const float dt : {0.0f, 1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 25.0f, 0.1f})
    {
        SCOPED_TRACE(dt);
        // Starts at the bottom of the allowed range, so the tops that follow can only raise it.
        float deepest = -period;  // the top's lowest place
        for (int i = 0; i < 200; ++i)
        {
            selector->Update(dt);
            const float top = selector->rope.position.y;
            ASSERT_LE(top, 0.0f) << "frame " << i;
            // The 0.01 allows for float rounding when the top is wrapped back by a period.
            ASSERT_GT(top, -period - 0.01f) << "frame " << i;
            ASSERT_LE(top + selector->rope.drawOffset.y, 0.0f) << "the sway only lifts it";
            deepest = std::fmax(deepest, top);
        }
        // With 12-pixel steps the last top before a wrap lies less than 12 above the screen's
        // edge. The 200 frames travel 2400 pixels, so this shows for periods up to that length.
        EXPECT_GT(deepest, -12.0f) << "it does scroll down to the top";
    }
}
