#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodPaths.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "Support/RunUntilRunning.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds

// A static slab of the level on layer 0: a physics box and its picture (pixels, y down).
struct Slab : Actor
{
    sf::FloatRect rect;

    Slab(GameData* data, sf::FloatRect rect) : Actor(data), rect(rect)
    {
        position = {rect.left, rect.top};
        body = Physics::CreateBody(
            data->worldId, 0, {rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f}, this, true);
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, rect.width, rect.height}, "Platform");
    }

    void Update(float) override {}

    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape slab({rect.width, rect.height});
        slab.setPosition(rect.left, rect.top);
        slab.setFillColor(sf::Color(84, 90, 104));
        target.draw(slab);
        sf::RectangleShape lip({rect.width, 4.0f});
        lip.setPosition(rect.left, rect.top);
        lip.setFillColor(sf::Color(128, 136, 152));
        target.draw(lip);
    }
};

// Far behind the level: a dark wall, never part of the blood mask.
struct Backdrop : Actor
{
    explicit Backdrop(GameData* data) : Actor(data) { layer = -5; }

    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape wall({4000.0f, 3000.0f});
        wall.setPosition(-1000.0f, -1000.0f);
        wall.setFillColor(sf::Color(24, 26, 38));
        target.draw(wall);
    }
};

// Platforms, a floor and a pillar, seen through a camera that shows world pixels 1:1.
class PlatformScene : public Scene
{
public:
    static inline const std::vector<sf::FloatRect> Slabs = {
        {0.0f, 900.0f, 1920.0f, 180.0f},   // floor
        {300.0f, 600.0f, 400.0f, 40.0f},   // left platform
        {1100.0f, 450.0f, 500.0f, 40.0f},  // right platform
        {900.0f, 650.0f, 60.0f, 250.0f},   // pillar on the floor
    };

    explicit PlatformScene(GameData* data) : Scene(data) { bloodEnabled = true; }

    void OnEnter() override
    {
        Scene::OnEnter();
        camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
        camera->view.setCenter(FrameWidth * 0.5f, FrameHeight * 0.5f);
        new Backdrop(gameData);
        for (const sf::FloatRect& rect : Slabs)
        {
            new Slab(gameData, rect);
        }
    }

    void OnExit() override
    {
        Scene::OnExit();
        delete camera;
        camera = nullptr;
    }
};

bool IsBloody(sf::Color c) { return c.r > 50 && c.r > c.g + 30 && c.r > c.b + 30; }
}

// The blood layer in the game's own frame loop: a scene of static slabs is sprayed from above and
// from the side, and the frame read back shows where the stains stayed.
class BloodSplashSystemDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("BloodDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = false});
        ASSERT_TRUE(data->sceneManager->AddScene<PlatformScene>("Platforms"));
        ASSERT_TRUE(data->sceneManager->LoadScene("Platforms"));
        ASSERT_TRUE(RunFramesUntilRunning(*data, FrameTime));
        scene = data->sceneManager->current;
        ASSERT_NE(scene->bloodSplash, nullptr);
    }

    void TearDown() override
    {
        if (data)
        {
            StopGame(*data);
        }
        folder.reset();
    }

    sf::Image Picture() { return data->frame->getTexture().copyToImage(); }

    std::optional<ScratchFolder> folder;
    GameData* data = nullptr;
    Scene* scene = nullptr;
};

TEST_F(BloodSplashSystemDisplay, StainsStayOnFloorTopsAndEdgesNeverInTheAir)
{
    BloodSplashSystem& blood = *scene->bloodSplash;
    ASSERT_EQ(blood.splashTextures.size(), blood.splashPaths.size());
    ASSERT_GE(blood.splashTextures.size(), 2u);

    // The first frame built the mask over the slabs, read back the right way up.
    ASSERT_TRUE(blood.maskReady);
    EXPECT_EQ(scene->bloodMaskRect, sf::FloatRect(0.0f, 450.0f, 1920.0f, 630.0f));
    ASSERT_EQ(blood.maskParts.size(), 1u);
    const BloodMaskBits& mask = blood.maskParts[0].solid;
    ASSERT_EQ(mask.Width(), 1920u);
    ASSERT_EQ(mask.Height(), 630u);
    EXPECT_TRUE(mask.IsSolid(500, 600 - 450 + 5)) << "inside the left platform";
    EXPECT_FALSE(mask.IsSolid(500, 600 - 450 - 5)) << "above the left platform";
    EXPECT_TRUE(mask.IsSolid(1200, 450 - 450 + 2)) << "top of the right platform";

    struct Spray
    {
        Vec2 from;
        Vec2 direction;
    };
    const Spray sprays[] = {
        {{500.0f, 470.0f}, {0.0f, 1.0f}},    // down onto the left platform
        {{1350.0f, 330.0f}, {0.2f, 1.0f}},   // down onto the right platform
        {{760.0f, 760.0f}, {1.0f, 0.15f}},   // sideways at the pillar
        {{1500.0f, 780.0f}, {-0.3f, 1.0f}},  // down onto the floor
    };
    size_t mostLive = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        for (const Spray& spray : sprays)
        {
            blood.SpawnBlood(spray.from, spray.direction, 4.0f);
        }
        mostLive = std::max(mostLive, blood.drops.size());
        RunFrame(*data, FrameTime);
    }
    const sf::Image flying = Picture();
    EXPECT_GT(CountPixels(flying, {0, 0, FrameWidth, FrameHeight}, IsBloody), 0) << "drops in flight";

    // Every drop is gone within a few frames of the last spray.
    for (int frame = 0; frame < 20; ++frame)
    {
        RunFrame(*data, FrameTime);
    }
    EXPECT_TRUE(blood.drops.empty());
    EXPECT_GT(mostLive, 100u);
    EXPECT_GT(blood.stains.size(), 50u);

    const sf::Image picture = Picture();
    ASSERT_TRUE(picture.saveToFile((folder->Path() / "blood.png").string()));

    // Nothing red off the slabs.
    int offSlabs = 0;
    for (unsigned y = 0; y < picture.getSize().y; ++y)
    {
        for (unsigned x = 0; x < picture.getSize().x; ++x)
        {
            bool onSlab = false;
            for (const sf::FloatRect& rect : PlatformScene::Slabs)
            {
                onSlab = onSlab || rect.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            }
            offSlabs += !onSlab && IsBloody(picture.getPixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(offSlabs, 0);

    // Blood on the tops and the pillar's face, none deep inside the floor.
    EXPECT_GT(CountPixels(picture, {300, 600, 400, 24}, IsBloody), 150) << "left platform top";
    EXPECT_GT(CountPixels(picture, {1100, 450, 500, 24}, IsBloody), 150) << "right platform top";
    EXPECT_GT(CountPixels(picture, {900, 650, 24, 250}, IsBloody), 50) << "pillar's left face";
    EXPECT_GT(CountPixels(picture, {1000, 900, 920, 24}, IsBloody), 150) << "floor top";
    EXPECT_EQ(CountPixels(picture, {0, 940, 1920, 140}, IsBloody), 0) << "deep in the floor";
}

TEST_F(BloodSplashSystemDisplay, MaskPartsStayWithinTheGpuAndAPartItCannotHoldIsLogged)
{
    BloodSplashSystem& blood = *scene->bloodSplash;
    const int side = BloodSplashSystem::GpuMaskSide();
    EXPECT_LE(static_cast<unsigned>(side), sf::Texture::getMaximumSize());
    EXPECT_EQ(side % static_cast<int>(BloodSplashSystem::TileSize), 0);

    // Asked past the GPU's limit, the part is refused out loud and the mask holds nothing solid.
    const int saved = MinimumLogLevel;
    MinimumLogLevel = 0;
    const int tooWide = static_cast<int>(sf::Texture::getMaximumSize()) * 2;
    ASSERT_EQ(blood.BeginMask({0.0f, 0.0f, static_cast<float>(tooWide), 8.0f}, tooWide).size(), 1u);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(blood.InitMaskShader(0), nullptr);
    const std::string console = ::testing::internal::GetCapturedStdout();
    MinimumLogLevel = saved;
    EXPECT_NE(console.find("Failed to create the blood mask part 0"), std::string::npos) << console;
    blood.BuildCollisionMask(0);
    EXPECT_TRUE(blood.maskReady);
    EXPECT_FALSE(blood.IsOnSurface({{10.0f, 4.0f}, {1.0f, 1.0f}, 0.0f, sf::Color::White, 0}));

    // Marked dirty (as Numpad0 does), the next frame builds the level's mask again.
    scene->bloodMaskDirty = true;
    RunFrame(*data, FrameTime);
    EXPECT_FALSE(scene->bloodMaskDirty);
    ASSERT_EQ(blood.maskParts.size(), 1u);
    EXPECT_EQ(blood.maskParts[0].rect, sf::IntRect(0, 450, 1920, 630));
    EXPECT_TRUE(blood.IsOnSurface({{500.0f, 601.0f}, {1.0f, 1.0f}, 0.0f, sf::Color::White, 0}));
}
