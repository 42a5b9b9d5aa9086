#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"
#include "Support/WindowIcon.h"

#include "Application.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace
{
// A frame of four flat quarters, so a picture of the window shows where each quarter landed.
const sf::Color TopLeft(220, 40, 40);
const sf::Color TopRight(40, 200, 60);
const sf::Color BottomLeft(50, 70, 230);
const sf::Color BottomRight(240, 220, 40);

class QuartersScene : public Scene
{
public:
    explicit QuartersScene(GameData* data) : Scene(data) {}

    void Draw(sf::RenderTarget& target) override
    {
        target.setView(target.getDefaultView());
        const sf::Vector2f half(FrameWidth / 2.0f, FrameHeight / 2.0f);
        const sf::Color colours[] = {TopLeft, TopRight, BottomLeft, BottomRight};
        for (int i = 0; i < 4; ++i)
        {
            sf::RectangleShape quarter(half);
            quarter.setPosition(half.x * static_cast<float>(i % 2), half.y * static_cast<float>(i / 2));
            quarter.setFillColor(colours[i]);
            target.draw(quarter);
        }
    }
};

}

// The game's start-up without its scenes, in a working folder of the test's own, so each test
// decides which assets exist.
class StartupDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        folder.emplace("StartupDisplay");
    }
    void TearDown() override
    {
        StopGame(data);
        folder.reset();
    }

    void Start() { StartGame(data, {.capFrameRate = true, .buildScenes = false}); }

    /// The icon the X server holds for the game window.
    bool WindowIcon(int& width, int& height) const
    {
        return ReadWindowIcon(data.window->getSystemHandle(), width, height);
    }

    GameData data;
    std::optional<ScratchFolder> folder;
};

TEST_F(StartupDisplay, MissingIconAndCursorLeaveTheSystemOnes)
{
    Start();
    EXPECT_TRUE(data.window->isOpen());
    int width = 0, height = 0;
    EXPECT_FALSE(WindowIcon(width, height)) << "an icon of " << width << "x" << height;
    EXPECT_FALSE(InstallIcon(data));
    EXPECT_FALSE(InstallCursor(data));
    EXPECT_TRUE(data.window->isOpen());
}

TEST_F(StartupDisplay, IconOnlyFromAReadableImage)
{
    Start();
    fs::create_directories(fs::path(AssetPaths::Icon).parent_path());
    sf::Image shield;
    shield.create(107, 96, sf::Color(58, 64, 92));
    ASSERT_TRUE(shield.saveToFile("Shield.png"));
    const std::string whole = ReadWholeFile("Shield.png");

    const struct
    {
        const char* what;
        std::string bytes;
        bool hasIcon;
    } cases[] = {
        {"not a picture", "this is not a PNG", false},
        {"cut short, as by an interrupted write", whole.substr(0, whole.size() / 2), false},
        {"whole", whole, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(AssetPaths::Icon, std::ios::binary | std::ios::trunc) << c.bytes;
        OpenWindow(data);  // a fresh window, without the icon of the case before
        EXPECT_EQ(InstallIcon(data), c.hasIcon);
        int width = 0, height = 0;
        EXPECT_EQ(WindowIcon(width, height), c.hasIcon) << "an icon of " << width << "x" << height;
        if (c.hasIcon)
        {
            EXPECT_EQ(width, 107);
            EXPECT_EQ(height, 96);
        }
    }
}

TEST_F(StartupDisplay, StopLeavesNothingBehindAndTheNextStartIsWhole)
{
    Start();
    ASSERT_NE(data.input, nullptr);
    EXPECT_EQ(data.input->gameData, &data);
    RunFrame(data, 1.0f / 60.0f);
    StopGame(data);
    EXPECT_EQ(data.input, nullptr);
    EXPECT_EQ(data.window, nullptr);
    EXPECT_EQ(data.frame, nullptr);
    EXPECT_EQ(data.sceneManager, nullptr);
    EXPECT_EQ(data.perfOverlay, nullptr);
    EXPECT_EQ(data.assets, nullptr);
    EXPECT_EQ(data.windowView, nullptr);

    // A run started again on the same data draws with a shader and window of its own.
    Start();
    data.window->setFramerateLimit(0);
    data.sceneManager->AddScene<QuartersScene>("Quarters");
    data.sceneManager->current = data.sceneManager->scenes.at("Quarters");
    for (int i = 0; i < 3; ++i)
    {
        RunFrame(data, 1.0f / 60.0f);
    }
    ASSERT_TRUE(data.window->isOpen());
    data.window->clear(sf::Color::Black);
    data.DrawFrame();
    sf::Texture capture;
    ASSERT_TRUE(capture.create(FrameWidth, FrameHeight));
    capture.update(*data.window);
    EXPECT_TRUE(Near(capture.copyToImage().getPixel(FrameWidth / 4, FrameHeight / 4), TopLeft, 3));
}

TEST_F(StartupDisplay, CursorFromItsImage)
{
    fs::create_directories(fs::path(AssetPaths::Cursor).parent_path());
    sf::Image arrow;
    arrow.create(32, 32, sf::Color::White);
    ASSERT_TRUE(arrow.saveToFile(AssetPaths::Cursor));
    Start();
    EXPECT_TRUE(InstallCursor(data));
}

TEST_F(StartupDisplay, FrameLoopIsCappedAtSixtyFramesPerSecond)
{
    Start();
    // On the idle test machine 90 frames take 1.0 s uncapped and 1.5 s capped. Load on the machine
    // slows uncapped frames as well, so the fastest single frame is checked too: with the cap none
    // is shorter than a sixtieth of a second (0.0167 s), while uncapped ones of 0.010 to 0.016 s
    // turn up even on a busy machine.
    constexpr int Frames = 90;
    RunFrame(data, 1.0f / 60.0f);  // the first frame pays for the shader
    sf::Clock total;
    sf::Clock each;
    float fastest = 1.0f;
    for (int frame = 0; frame < Frames; ++frame)
    {
        RunFrame(data, 1.0f / 60.0f);
        fastest = std::min(fastest, each.restart().asSeconds());
    }
    EXPECT_GT(total.getElapsedTime().asSeconds(), 1.45f);
    EXPECT_GT(fastest, 0.0165f);
}

// Whatever size the window has, it shows the whole frame once, stretched over it.
TEST_F(StartupDisplay, WindowOfAnySizeShowsTheWholeFrame)
{
    Start();
    data.window->setFramerateLimit(0);
    data.sceneManager->AddScene<QuartersScene>("Quarters");
    data.sceneManager->current = data.sceneManager->scenes.at("Quarters");

    for (const sf::Vector2u size :
         {sf::Vector2u(800, 600), sf::Vector2u(1280, 720), sf::Vector2u(FrameWidth, FrameHeight)})
    {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        data.window->setSize(size);
        for (int i = 0; i < 200 && data.window->getSize() != size; ++i)
        {
            RunFrame(data, 1.0f / 60.0f);  // the new size arrives as an event
        }
        ASSERT_EQ(data.window->getSize(), size);

        data.window->clear(sf::Color::Black);
        data.DrawFrame();
        sf::Texture capture;
        ASSERT_TRUE(capture.create(size.x, size.y));
        capture.update(*data.window);
        const sf::Image picture = capture.copyToImage();
        data.window->display();

        const unsigned w = size.x;
        const unsigned h = size.y;
        const struct
        {
            unsigned x, y;
            sf::Color expected;
        } probes[] = {
            {w / 4, h / 4, TopLeft},
            {3 * w / 4, h / 4, TopRight},
            {w / 4, 3 * h / 4, BottomLeft},
            {3 * w / 4, 3 * h / 4, BottomRight},
            {2, 2, TopLeft},
            {w - 3, 2, TopRight},
            {2, h - 3, BottomLeft},
            {w - 3, h - 3, BottomRight},
            {w / 2 - 3, h / 2 - 3, TopLeft},
            {w / 2 + 3, h / 2 + 3, BottomRight},
        };
        for (const auto& probe : probes)
        {
            const sf::Color seen = picture.getPixel(probe.x, probe.y);
            EXPECT_TRUE(Near(seen, probe.expected, 3))
                << "at " << probe.x << "," << probe.y << ": " << int(seen.r) << "," << int(seen.g) << ","
                << int(seen.b);
        }
    }
}
