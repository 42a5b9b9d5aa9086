/*
 * Checks on a real window that switching the window mode keeps the window open, its icon set and
 * the settings file complete. SetUp prepares the folder and the file before the game starts, the
 * test then builds the overlay and clicks its mode button twice, and TearDown undoes this in
 * reverse.
 */
#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"
#include "Support/WindowIcon.h"

#include "Application.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Screens/PerfOverlay.h"
#include "Miscellaneous/Settings/Settings.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

// The overlay on a real window: the mode button re-creates it, and what the re-creation drops comes back.
class SettingsWindowDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        folder.emplace("SettingsWindowDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run the AssetGenerator first";
        std::filesystem::create_directories("Data/Settings");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream("Data/Settings/Settings.json")
            << R"({"gameplay":{"showFPS":true},"display":{"vsync":true}})";
        StartGame(data, {.capFrameRate = true, .buildScenes = false});
    }
    // GoogleTest runs this even after a skipped or failed SetUp, when settings is still null and
    // folder still empty. The overlay goes first because it was given the address of data.
    void TearDown() override
    {
        delete settings;
        StopGame(data);
        folder.reset();
    }

    GameData data;
    Settings* settings = nullptr;
    std::optional<ScratchFolder> folder;
};

TEST_F(SettingsWindowDisplay, ModeButtonRecreatesWindowWithItsIcon)
{
    settings = new Settings(&data);
    EXPECT_TRUE(data.perfOverlay->shown);

    settings->open = true;
    const SettingsButton& button = settings->windowModeButton;
    const Vec2 centre{button.x + button.width / 2.0f, button.y + button.height / 2.0f};
    // The file names no mode, so the overlay starts as Windowed and the first click leads to
    // Borderless.
    for (const char* mode : {"Borderless", "Windowed"})
    {
        SCOPED_TRACE(mode);
        settings->OnMouseButtonPressed(centre);
        EXPECT_EQ(settings->windowModeText, mode);
        EXPECT_TRUE(data.window->isOpen());
        int width = 0;
        int height = 0;
        EXPECT_TRUE(ReadWindowIcon(data.window->getSystemHandle(), width, height));
        EXPECT_EQ(LoadJsonFile("Data/Settings/Settings.json")["display"]["windowMode"].asString(), mode);
    }
    // The file kept what it had and got the rest of the controls.
    const Json::Value saved = LoadJsonFile("Data/Settings/Settings.json");
    EXPECT_TRUE(saved["gameplay"]["showFPS"].asBool());
    // The file had no audio section; the saves made by the clicks added it.
    EXPECT_DOUBLE_EQ(saved["audio"]["masterVolume"].asDouble(), 100.0);
}
