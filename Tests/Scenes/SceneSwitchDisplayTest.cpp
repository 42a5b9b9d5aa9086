#include "Support/SceneDisplaySupport.h"

#include "Application.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/TileTransition.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <filesystem>
#include <fmt/format.h>

namespace
{
namespace fs = std::filesystem;

constexpr float FrameTime = 1.0f / 60.0f;  // seconds; every frame of this test is exactly this long

// Each placeholder scene fills the frame with its own plain background.
struct Shown
{
    const char* key;
    sf::Color background;
};
const Shown Tour[] = {
    {"Menu", {28, 30, 62}},     {"GameSelector", {18, 60, 66}}, {"Game", {30, 52, 30}},
    {"Gameover", {70, 16, 20}}, {"LevelEditor", {44, 48, 56}},  {"Anim", {52, 26, 70}},
    {"Preview", {70, 50, 20}},  {"Menu", {28, 30, 62}},
};

bool Near(sf::Color a, sf::Color b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Share of the tile cells (away from the title band) whose centre shows colour.
double CellShare(const sf::Image& picture, sf::Color colour)
{
    int cells = 0;
    int matching = 0;
    for (int row = 0; row < 48; ++row)
    {
        const float y = static_cast<float>(row) * 22.5f + 11.25f;
        if (y > 390.0f && y < 690.0f)
        {
            continue;
        }
        for (int column = 0; column < 48; ++column)
        {
            const unsigned x = static_cast<unsigned>(column * 40 + 20);
            ++cells;
            matching += Near(picture.getPixel(x, static_cast<unsigned>(y)), colour) ? 1 : 0;
        }
    }
    return static_cast<double>(matching) / cells;
}

double MeanLuma(const sf::Image& picture)
{
    double sum = 0.0;
    int count = 0;
    for (unsigned y = 0; y < 1080; y += 4)
    {
        for (unsigned x = 0; x < 1920; x += 4)
        {
            const sf::Color c = picture.getPixel(x, y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++count;
        }
    }
    return sum / count;
}

/// Near-white pixels in a rectangle: typed terminal text or the scene title.
int BrightPixels(const sf::Image& picture, unsigned left, unsigned top, unsigned width, unsigned height)
{
    int bright = 0;
    for (unsigned y = top; y < top + height; ++y)
    {
        for (unsigned x = left; x < left + width; ++x)
        {
            const sf::Color c = picture.getPixel(x, y);
            bright += (c.r > 150 && c.g > 150 && c.b > 150) ? 1 : 0;
        }
    }
    return bright;
}
}

// The game's own start-up and main loop in this process: the window, GameData, InitGame's seven
// scenes, then RunFrame with a fixed frame time while the test asks for each switch in turn.
class SceneSwitchDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The game reads its assets relative to its working folder; the test gets its own folder
        // that borrows the generated assets, so nothing is written into the game's.
        previous = fs::current_path();
        const fs::path folder = previous / "SceneSwitch";
        fs::create_directories(folder);
        const fs::path assets = folder / "Assets";
        if (!fs::exists(assets))
        {
            fs::create_directory_symlink(fs::path(SKARN_GAME_DIR) / "Assets", assets);
        }
        fs::current_path(folder);
        ASSERT_TRUE(fs::exists("Assets/Fonts/0.ttf")) << "run set-up first";

        data = GetGameData();
        DesaturateShader::SetMainThread();
        data->sceneManager = new SceneManager(data);
        data->window = new sf::RenderWindow();
        data->frame = new sf::RenderTexture();
        OpenWindow(*data);
        data->window->setFramerateLimit(0);  // the test sets the pace with its fixed frame time
        InitGame(data);
    }

    void TearDown() override
    {
        if (data && data->sceneManager)
        {
            data->sceneManager->WaitForSwitchTask();
        }
        if (!previous.empty())
        {
            fs::current_path(previous);
        }
    }

    SceneManager& Manager() { return *data->sceneManager; }
    int State() { return Manager().state.load(); }
    sf::Image Picture() { return data->frame->getTexture().copyToImage(); }
    void Save(const sf::Image& picture, const std::string& name)
    {
        picture.saveToFile(name + ".png");
        ++saved;
    }

    GameData* data = nullptr;
    fs::path previous;
    int saved = 0;
};

TEST_F(SceneSwitchDisplay, AllSevenScenesThroughTilesAndTheLoadingScreen)
{
    ASSERT_EQ(Manager().scenes.size(), 7u);
    for (const char* key : {"GameSelector", "Game", "Menu", "Gameover", "LevelEditor", "Anim", "Preview"})
    {
        EXPECT_EQ(Manager().scenes.count(key), 1u) << key;
    }

    // Start-up asked for "Menu": with nothing to break up, the first frame is already loading.
    ASSERT_EQ(State(), SceneManager::OutTransition);
    RunFrame(*data, FrameTime);
    EXPECT_EQ(State(), SceneManager::Loading);
    int frames = 0;
    while (State() != SceneManager::Running && frames++ < 600)
    {
        RunFrame(*data, FrameTime);
    }
    ASSERT_EQ(State(), SceneManager::Running);
    RunFrame(*data, FrameTime);
    Save(Picture(), "00_Menu_live");
    EXPECT_GT(CellShare(Picture(), Tour[0].background), 0.99);

    for (size_t step = 1; step < std::size(Tour); ++step)
    {
        const Shown& from = Tour[step - 1];
        const Shown& to = Tour[step];
        SCOPED_TRACE(fmt::format("{} -> {}", from.key, to.key));
        const std::string prefix = fmt::format("{:02}_{}_to_{}", step, from.key, to.key);

        // Let the scene run a little, as a player would, then ask for the next one.
        for (int i = 0; i < 10; ++i)
        {
            RunFrame(*data, FrameTime);
        }
        ASSERT_TRUE(Manager().LoadScene(to.key));

        bool outShot = false, loadingShot = false, inShot = false;
        frames = 0;
        while (frames++ < 900)
        {
            RunFrame(*data, FrameTime);
            const int state = State();
            const float time = Manager().transition->time;
            if (state == SceneManager::OutTransition && !outShot && time >= 0.55f)
            {
                outShot = true;
                const sf::Image picture = Picture();
                Save(picture, prefix + "_1_breaking_into_tiles");
                const double share = CellShare(picture, from.background);
                EXPECT_GT(share, 0.05) << "part of the old frame is still there in tiles";
                EXPECT_LT(share, 0.95) << "and part of it has gone to show the loading screen";
            }
            else if (state == SceneManager::Loading && !loadingShot)
            {
                loadingShot = true;
                const sf::Image picture = Picture();
                Save(picture, prefix + "_2_loading_screen");
                EXPECT_LT(CellShare(picture, from.background), 0.01) << "no tile left";
                EXPECT_LT(CellShare(picture, to.background), 0.01);
                EXPECT_LT(MeanLuma(picture), 100.0) << "the loading screen is dark";
                EXPECT_GT(BrightPixels(picture, 60, 170, 600, 250), 200)
                    << "with bright typed lines on its panel";
            }
            else if (state == SceneManager::InTransition && !inShot && time >= 0.55f)
            {
                inShot = true;
                const sf::Image picture = Picture();
                Save(picture, prefix + "_3_growing_in");
                const double share = CellShare(picture, to.background);
                EXPECT_GT(share, 0.05);
                EXPECT_LT(share, 0.95);
            }
            else if (state == SceneManager::Running)
            {
                const sf::Image picture = Picture();
                Save(picture, prefix + "_4_live");
                EXPECT_GT(CellShare(picture, to.background), 0.99) << "the new scene fills the frame";
                EXPECT_GT(BrightPixels(picture, 560, 470, 800, 140), 2000)
                    << "with its name across the middle";
                break;
            }
        }
        EXPECT_TRUE(outShot && loadingShot && inShot);
        ASSERT_EQ(State(), SceneManager::Running);
        EXPECT_EQ(Manager().current, Manager().scenes.at(to.key));
    }
    EXPECT_EQ(saved, 1 + 4 * 7);
}
