#include "EndToEnd/MenuPicture.h"
#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/TileTransition.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <string>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds; every frame of these tests is exactly this long

// Each placeholder scene fills the frame with its own plain background and its name across the
// middle; the menu shows its panel; the game scene draws the level it loaded (none here), the level
// selector its own pictures and the game-over scene nothing of its own, so only the switch itself is
// checked on their side.
struct Shown
{
    const char* key;
    double (*share)(const sf::Image&) = nullptr;  ///< how much of a picture shows the scene; null: not read
    bool titled = false;                          ///< a placeholder's card with its name
};
template <sf::Uint8 R, sf::Uint8 G, sf::Uint8 B>
double CardShare(const sf::Image& picture)
{
    return TileCellShare(picture, sf::Color(R, G, B));
}
const Shown Menu{"Menu", &MenuShare};
const Shown Tour[] = {
    Menu,
    {"GameSelector"},
    {"Game"},
    {"Gameover"},
    {"LevelEditor", &CardShare<44, 48, 56>, true},
    {"Anim", &CardShare<52, 26, 70>, true},
    {"Preview", &CardShare<70, 50, 20>, true},
    Menu,
};
}

// The game's own start-up and main loop in this process: StartGame with its seven scenes, then
// RunFrame with a fixed frame time while the test asks for each switch. Pictures of every stage
// are saved in the test's folder. The parameter of the tour's steps is the index of the scene reached.
class SceneSwitchDisplay : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The game reads its assets relative to its working folder: the test's own borrows the
        // generated ones, so nothing is written into the game's.
        folder.emplace("SceneSwitchDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";

        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});  // the test sets the pace
    }

    void TearDown() override
    {
        if (data)
        {
            StopGame(*data);
        }
        folder.reset();
    }

    SceneManager& Manager() { return *data->sceneManager; }
    int State() { return Manager().state.load(); }
    sf::Image Picture() { return data->frame->getTexture().copyToImage(); }

    /// Frames of frameTime seconds until the current switch is over; false after maxFrames.
    bool RunUntilRunning(float frameTime = FrameTime, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && State() != SceneManager::Running; ++i)
        {
            RunFrame(*data, frameTime);
        }
        return State() == SceneManager::Running;
    }

    GameData* data = nullptr;
    std::optional<ScratchFolder> folder;
};

TEST_F(SceneSwitchDisplay, StartsIntoTheMenuWithAllSevenScenesBuilt)
{
    ASSERT_EQ(Manager().scenes.size(), 7u);
    for (const char* key : {"GameSelector", "Game", "Menu", "Gameover", "LevelEditor", "Anim", "Preview"})
    {
        EXPECT_EQ(Manager().scenes.count(key), 1u) << key;
    }

    // Start-up asked for the menu: with nothing to break up, the first frame is already loading.
    ASSERT_EQ(State(), SceneManager::OutTransition);
    RunFrame(*data, FrameTime);
    EXPECT_EQ(State(), SceneManager::Loading);
    ASSERT_TRUE(RunUntilRunning());
    RunFrame(*data, FrameTime);
    const sf::Image picture = Picture();
    picture.saveToFile("Menu_live.png");
    EXPECT_EQ(Manager().current, Manager().scenes.at(Menu.key));
    EXPECT_GT(MenuShare(picture), 0.99);
}

// One switch of the tour through every scene, from the scene before it: the old frame breaks into
// tiles over the loading screen, the loading screen types its lines, the new scene grows in and
// then fills the frame. The steps are independent, so they can run side by side.
TEST_P(SceneSwitchDisplay, StepThroughTilesAndTheLoadingScreen)
{
    const Shown& from = Tour[GetParam() - 1];
    const Shown& to = Tour[GetParam()];
    const std::string prefix = fmt::format("{:02}_{}_to_{}", GetParam(), from.key, to.key);

    // The start-up switch goes straight to the scene the step starts from: it has not begun yet,
    // so the request only retargets it. That switch is not under test, so it runs in the longest
    // frames the game steps (0.1 s), which cuts its frames, the cost of these tests, by six.
    ASSERT_TRUE(Manager().LoadScene(from.key));
    ASSERT_TRUE(RunUntilRunning(0.1f));
    ASSERT_EQ(Manager().current, Manager().scenes.at(from.key));

    // Let the scene run a little, as a player would, then ask for the next one.
    for (int i = 0; i < 10; ++i)
    {
        RunFrame(*data, FrameTime);
    }
    if (from.share)
    {
        EXPECT_GT(from.share(Picture()), 0.99) << "the old scene fills the frame";
    }
    ASSERT_TRUE(Manager().LoadScene(to.key));

    bool outShot = false, loadingShot = false, inShot = false, liveShot = false;
    for (int frames = 0; frames < 900 && !liveShot; ++frames)
    {
        RunFrame(*data, FrameTime);
        const int state = State();
        const float time = Manager().transition->time;
        if (state == SceneManager::OutTransition && !outShot && time >= 0.55f)
        {
            outShot = true;
            const sf::Image picture = Picture();
            picture.saveToFile(prefix + "_1_breaking_into_tiles.png");
            if (from.share)
            {
                const double share = from.share(picture);
                EXPECT_GT(share, 0.05) << "part of the old frame is still there in tiles";
                EXPECT_LT(share, 0.95) << "and part of it has gone to show the loading screen";
            }
        }
        else if (state == SceneManager::Loading && !loadingShot)
        {
            loadingShot = true;
            const sf::Image picture = Picture();
            picture.saveToFile(prefix + "_2_loading_screen.png");
            for (const Shown* side : {&from, &to})
            {
                if (side->share)
                {
                    EXPECT_LT(side->share(picture), 0.01) << "no tile of " << side->key;
                }
            }
            EXPECT_LT(MeanLuma(picture), 100.0) << "the loading screen is dark";
            EXPECT_GT(BrightPixels(picture, {60, 170, 600, 250}), 200)
                << "with bright typed lines on its panel";
        }
        else if (state == SceneManager::InTransition && !inShot && time >= 0.55f)
        {
            inShot = true;
            const sf::Image picture = Picture();
            picture.saveToFile(prefix + "_3_growing_in.png");
            if (to.share)
            {
                const double share = to.share(picture);
                EXPECT_GT(share, 0.05);
                EXPECT_LT(share, 0.95);
            }
        }
        else if (state == SceneManager::Running)
        {
            liveShot = true;
            const sf::Image picture = Picture();
            picture.saveToFile(prefix + "_4_live.png");
            if (to.share)
            {
                EXPECT_GT(to.share(picture), 0.99) << "the new scene fills the frame";
            }
            if (to.titled)
            {
                EXPECT_GT(BrightPixels(picture, {560, 470, 800, 140}), 2000)
                    << "with its name across the middle";
            }
        }
    }
    EXPECT_TRUE(outShot) << "no picture of the tiles breaking up";
    EXPECT_TRUE(loadingShot) << "no picture of the loading screen";
    EXPECT_TRUE(inShot) << "no picture of the tiles growing in";
    ASSERT_TRUE(liveShot) << "the switch never finished";
    EXPECT_EQ(Manager().current, Manager().scenes.at(to.key));
}

INSTANTIATE_TEST_SUITE_P(Tour, SceneSwitchDisplay, ::testing::Range<size_t>(1, std::size(Tour)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return fmt::format("{}To{}", Tour[info.param - 1].key, Tour[info.param].key);
                         });
