#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// The blood layer at its caps: 3,000 live drops and 25,000 stains, updated, stepped and drawn in a
// scene frame. Runs from the game's folder (scripts/bench.sh), where the generated pictures and the
// shader are. Needs a display (Xvfb is fine); each frame waits for the GPU, so the time is all of it.

namespace
{
constexpr float FloorTop = 900.0f;  // pixels

// The level: one floor slab across the view.
struct Floor : Actor
{
    explicit Floor(GameData* data) : Actor(data)
    {
        body = Physics::CreateBody(data->worldId, 0, {960.0f, FloorTop + 90.0f}, this, true);
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 1920.0f, 180.0f}, "Platform");
    }
    void Update(float) override {}
    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape slab({1920.0f, 180.0f});
        slab.setPosition(0.0f, FloorTop);
        slab.setFillColor(sf::Color(84, 90, 104));
        target.draw(slab);
    }
};

class BloodScene
{
public:
    BloodScene()
    {
        MinimumLogLevel = 5;
        Random::Seed(7);
        DesaturateShader::SetMainThread();
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        data.assets = &assets;
        data.debugDraw = false;
        // A current scene, so actors (drops included) join it and leave it as in the game.
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>("Blood");
        scene = manager->scenes.at("Blood");
        manager->current = scene;
        scene->OnEnter();
        scene->bloodEnabled = true;
        camera = std::make_unique<GameCamera>(
            Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
        camera->view.setCenter(FrameWidth * 0.5f, FrameHeight * 0.5f);
        scene->camera = camera.get();
        new Floor(&data);
        Frame();  // builds the mask
    }

    ~BloodScene()
    {
        scene->camera = nullptr;
        manager.reset();  // exits the scene: actors, drops and the blood layer go
    }

    BloodSplashSystem& Blood() { return *scene->bloodSplash; }

    /// Drops that hover in a grid above the floor and never die: the live cap held every frame.
    void FillHoveringDrops(int count)
    {
        BloodSplashSystem& blood = Blood();
        for (int i = 0; static_cast<int>(blood.drops.size()) < count; ++i)
        {
            blood.spawnedThisFrame = 0;
            blood.SpawnBlood(
                {static_cast<float>(20 + (i % 60) * 31), static_cast<float>(100 + (i / 60) * 14)},
                {1.0f, 0.0f}, 0.11f);
            ::Blood* drop = blood.drops.back();
            drop->velocity = {0.0f, 0.0f};
            drop->lifetime = 1e9f;
        }
    }

    /// Stains all along the floor's top, the stain cap reached.
    void FillStains(size_t count)
    {
        BloodSplashSystem& blood = Blood();
        for (size_t i = 0; i < count; ++i)
        {
            blood.pendingStains.push_back({{static_cast<float>(Random::Next() % 1920), FloorTop + 1.0f},
                                           {0.2f + Random::Unit() * 0.1f, 0.15f + Random::Unit() * 0.1f},
                                           0.0f,
                                           sf::Color::White,
                                           Random::Next() % static_cast<int>(blood.splashPaths.size())});
        }
        blood.SettlePendingStains();
    }

    /// One frame of a running scene, waited for on the GPU.
    void Frame()
    {
        scene->Update(1.0f / 60.0f);
        scene->Draw(frame);
        glFinish();
    }

    GameData data;
    AssetManager assets;
    sf::RenderTexture frame;
    std::unique_ptr<SceneManager> manager;
    Scene* scene = nullptr;  ///< the manager's
    std::unique_ptr<GameCamera> camera;
};

bool Ready(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display for GL (Xvfb is fine)");
        return false;
    }
    // Kept for the whole run: tearing GL down between cases and opening the display again has been
    // seen to fail under Xvfb.
    static sf::Context keepAlive;
    return true;
}
}

// The caps held: 3,000 live drops (two updates each, the physics step, drawn) over 25,000 stains,
// and each alone.
static void BM_BloodAtTheCaps(benchmark::State& state)
{
    if (!Ready(state))
    {
        return;
    }
    BloodScene level;
    if (level.Blood().splashPaths.empty())
    {
        state.SkipWithError("no stain pictures: run from the game's folder after set-up");
        return;
    }
    level.FillHoveringDrops(static_cast<int>(state.range(0)));
    level.FillStains(static_cast<size_t>(state.range(1)));
    level.Frame();
    for (auto _ : state)
    {
        level.Frame();
    }
    state.counters["drops"] = static_cast<double>(level.Blood().drops.size());
    state.counters["stains"] = static_cast<double>(level.Blood().stains.size());
}
BENCHMARK(BM_BloodAtTheCaps)
    ->ArgNames({"drops", "stains"})
    ->ArgsProduct({{0, BloodSplashSystem::MaxDrops},
                   {0, static_cast<int>(BloodSplashSystem::DefaultMaxStains)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Spraying onto the floor at 500 drops a frame with 25,000 stains: drops die, stains settle and the
// oldest leave every frame, so the stain batches are rebuilt each time.
static void BM_BloodSpraying(benchmark::State& state)
{
    if (!Ready(state))
    {
        return;
    }
    BloodScene level;
    if (level.Blood().splashPaths.empty())
    {
        state.SkipWithError("no stain pictures: run from the game's folder after set-up");
        return;
    }
    level.FillStains(level.Blood().maxStains);
    level.Frame();
    double live = 0.0;
    for (auto _ : state)
    {
        level.Blood().SpawnBlood({960.0f, FloorTop - 60.0f}, {0.0f, 1.0f}, 60.0f);
        level.Frame();
        live += static_cast<double>(level.Blood().drops.size());
    }
    state.counters["drops"] = benchmark::Counter(live, benchmark::Counter::kAvgIterations);
    state.counters["stains"] = static_cast<double>(level.Blood().stains.size());
}
BENCHMARK(BM_BloodSpraying)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
