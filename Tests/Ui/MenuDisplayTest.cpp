#include "States/Menu/Menu.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Settings/Settings.h"
#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// The menu's buttons inside the game's own start-up and frame loop in this process. The pointer is
// not moved here (the end-to-end tests do that): these check the layout and what each button does.
class MenuDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("MenuDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});
        ASSERT_TRUE(RunUntilRunning());
        menu = dynamic_cast<Menu*>(data->sceneManager->current);
        ASSERT_NE(menu, nullptr);
    }

    void TearDown() override
    {
        if (data)
        {
            StopGame(*data);
        }
        folder.reset();
    }

    /// Long frames: the switches are not what is tested here.
    bool RunUntilRunning()
    {
        for (int i = 0; i < 600 && data->sceneManager->state.load() != SceneManager::Running; ++i)
        {
            RunFrame(*data, 0.1f);
        }
        return data->sceneManager->state.load() == SceneManager::Running;
    }

    std::optional<ScratchFolder> folder;
    GameData* data = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuDisplayTest, FiveButtonsFromGeneratedSheetsAtTheirPlaces)
{
    for (int i = 0; i < Menu::ButtonCount; ++i)
    {
        SCOPED_TRACE(Menu::ButtonNames[static_cast<size_t>(i)]);
        const SpriteButton& button = menu->buttons[static_cast<size_t>(i)];
        ASSERT_NE(button.sprite.getTexture(), nullptr);
        EXPECT_EQ(button.sprite.getTexture()->getSize(), sf::Vector2u(300, 297));
        EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(0, 0, 300, 99));
        const Vec2 point = Menu::ButtonPoints[static_cast<size_t>(i)];
        EXPECT_NEAR(button.sprite.getPosition().x, point.x * 0.45f, 1e-3f);
        EXPECT_NEAR(button.sprite.getPosition().y, point.y * 0.45f, 1e-3f);
        EXPECT_EQ(button.sprite.getScale(), sf::Vector2f(0.5f, 0.5f));
        EXPECT_EQ(button.window, data->window) << "the mouse is read relative to the game's window";
    }
    EXPECT_EQ(menu->buttons[3].listeners, nullptr) << "Credits has nothing to run yet";
}

TEST_F(MenuDisplayTest, ButtonsFreezeInTheirHoverLookWhileTheSettingsOverlayIsOpen)
{
    ASSERT_NE(data->settings, nullptr);
    data->settings->open = true;
    RunFrame(*data, 1.0f / 60.0f);
    for (const SpriteButton& button : menu->buttons)
    {
        EXPECT_TRUE(button.disabled);
        EXPECT_EQ(button.frame, SpriteButton::Hover);
    }
    data->settings->open = false;
    RunFrame(*data, 1.0f / 60.0f);
    for (const SpriteButton& button : menu->buttons)
    {
        EXPECT_FALSE(button.disabled);
        EXPECT_TRUE(button.enabled);
    }
}

TEST_F(MenuDisplayTest, EachButtonLeadsWhereItSays)
{
    menu->buttons[2].listeners->Invoke();
    EXPECT_TRUE(data->settings->open) << "Settings opens the overlay";
    EXPECT_EQ(data->settings->tab, 0);
    EXPECT_EQ(data->settings->selectedSlider, 0);
    data->settings->open = false;

    menu->buttons[0].listeners->Invoke();
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("GameSelector")) << "Continue";

    ASSERT_TRUE(data->sceneManager->LoadScene("Menu") && RunUntilRunning());
    menu->buttons[1].listeners->Invoke();
    ASSERT_TRUE(RunUntilRunning());
    EXPECT_EQ(data->sceneManager->current, data->sceneManager->scenes.at("LevelEditor")) << "LoadSave";

    ASSERT_TRUE(data->sceneManager->LoadScene("Menu") && RunUntilRunning());
    EXPECT_EQ(menu->buttons[0].sprite.getTexture()->getSize(), sf::Vector2u(300, 297))
        << "a second visit keeps the buttons it built";
    menu->buttons[4].listeners->Invoke();
    EXPECT_FALSE(data->window->isOpen()) << "Leave closes the window";
    EXPECT_EQ(data->sceneManager->state.load(), SceneManager::Running) << "without asking for a scene";
}
