#include "Support/DisplayTest.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <filesystem>

namespace fs = std::filesystem;

// The game's window opened in a working folder of the test's choosing.
class StartupDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        previous = fs::current_path();
        folder = previous / ("StartupDisplay_" +
                             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        data.assets = GetGameData()->assets;
        data.window = new sf::RenderWindow();
        data.frame = new sf::RenderTexture();
    }
    void TearDown() override
    {
        delete data.window;
        delete data.frame;
        if (!previous.empty())
        {
            fs::current_path(previous);
        }
    }

    GameData data;
    fs::path previous;
    fs::path folder;
};

TEST_F(StartupDisplay, MissingIconAndCursorLeaveTheSystemOnes)
{
    OpenWindow(data);
    EXPECT_TRUE(data.window->isOpen());
    EXPECT_FALSE(InstallCursor(data));
    EXPECT_TRUE(data.window->isOpen());
}

TEST_F(StartupDisplay, CursorFromItsImage)
{
    fs::create_directories("Assets/Sprites/Menu");
    sf::Image arrow;
    arrow.create(32, 32, sf::Color::White);
    ASSERT_TRUE(arrow.saveToFile("Assets/Sprites/Menu/Cursor.png"));
    OpenWindow(data);
    EXPECT_TRUE(InstallCursor(data));
}

TEST_F(StartupDisplay, FrameLoopIsCappedAtSixtyFramesPerSecond)
{
    OpenWindow(data);
    sf::Clock clock;
    for (int frame = 0; frame < 30; ++frame)
    {
        RunFrame(data, 1.0f / 60.0f);
    }
    // 30 frames at no more than 60 per second take at least half a second.
    EXPECT_GT(clock.getElapsedTime().asSeconds(), 0.45f);
}
