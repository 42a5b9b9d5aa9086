#include "CpuClocks.h"
#include "LevelStage.h"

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
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The blood layer at its caps: 3,000 live drops and 25,000 stains, updated, stepped and drawn in a
// scene frame, and the collision mask of the biggest shipped level built by the layer beside the
// mask's first builder. Runs from the game's folder (scripts/bench.sh), where the generated pictures,
// the shader and the levels are. Needs a display (Xvfb is fine); each frame and each mask build waits
// for the GPU, so the time is all of it.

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

namespace
{
/// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind(key + ":", 0) == 0)
        {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;  // kB
        }
    }
    return 0.0;
}

/// Starts a new peak: VmHWM falls back to the present resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Submerged City entered once for the whole run, its mask not built yet (no window: the game then
// leaves it to the first drawing).
class CityStage
{
public:
    static CityStage* Get(benchmark::State& state)
    {
        std::unique_ptr<CityStage>& city = Storage();
        if (!city)
        {
            city = std::make_unique<CityStage>();
        }
        if (!city->game->player || !city->game->bloodSplash)
        {
            state.SkipWithError("Submerged City did not load: run from Game/ after set-up");
            return nullptr;
        }
        return city.get();
    }

    /// Left by main before the statics the level lives on go at exit.
    static void Release() { Storage().reset(); }

    CityStage() : scene("Submerged City")
    {
        scene.Enter();
        game = scene.game;
    }

    GameStage scene;
    Game* game = nullptr;  ///< owned by the scene's manager

private:
    static std::unique_ptr<CityStage>& Storage()
    {
        static std::unique_ptr<CityStage> city;
        return city;
    }
};

// The mask's first builder, kept as the baseline: every part drawn whole into a render texture of its
// size, read back, thresholded pixel by pixel into opaque green, kept as the image stains are tested
// against and uploaded again as the texture the stains are clipped with.
struct FirstBuilderMask
{
    std::vector<sf::Image> images;
    std::vector<std::unique_ptr<sf::Texture>> textures;

    void Build(Scene& scene)
    {
        const sf::Color solid(0, 255, 0, 255);
        const sf::FloatRect area = scene.BloodMaskArea();
        for (const sf::IntRect& rect :
             BloodSplashSystem::MaskPartRects(area, BloodSplashSystem::GpuMaskSide()))
        {
            sf::Image image;
            {
                auto target = std::make_unique<sf::RenderTexture>();
                if (target->create(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height)))
                {
                    target->clear(sf::Color::Transparent);
                    target->setView(sf::View(sf::FloatRect(rect)));
                    for (size_t i = 0; i < scene.actors->count; ++i)
                    {
                        Actor* actor = scene.actors->items[i];
                        if (scene.IsInBloodMask(actor, Scene::BloodMaskDrawDepth))
                        {
                            actor->Draw(*target);
                        }
                    }
                    target->display();
                    image = target->getTexture().copyToImage();
                }
            }
            const sf::Vector2u size = image.getSize();
            for (unsigned y = 0; y < size.y; ++y)
            {
                for (unsigned x = 0; x < size.x; ++x)
                {
                    image.setPixel(x, y,
                                   image.getPixel(x, y).a > BloodSplashSystem::SolidAlpha
                                       ? solid
                                       : sf::Color::Transparent);
                }
            }
            auto texture = std::make_unique<sf::Texture>();
            if (size.x > 0 && texture->loadFromImage(image))
            {
                textures.push_back(std::move(texture));
            }
            images.push_back(std::move(image));
        }
    }
};

// One build per repetition: process CPU over all threads, the resident memory the kept mask adds and
// the peak on the way, against the memory with no mask at all.
template <typename Build, typename Release>
void MeasureMaskBuild(benchmark::State& state, Build build, Release release)
{
    CityStage* city = Ready(state) ? CityStage::Get(state) : nullptr;
    if (!city)
    {
        return;
    }
    for (auto _ : state)
    {
        release(*city->game);
        glFinish();
        malloc_trim(0);
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        const double cpu = CpuTimes::Now().process;
        const auto start = std::chrono::steady_clock::now();
        build(*city->game);
        glFinish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["cpu_s"] = CpuTimes::Now().process - cpu;
        state.counters["rss_added_MiB"] = StatusMiB("VmRSS") - before;
        state.counters["peak_added_MiB"] = StatusMiB("VmHWM") - before;
    }
    release(*city->game);
    const sf::FloatRect area = city->game->BloodMaskArea();
    state.counters["mask_MP"] = static_cast<double>(area.width) * area.height / 1e6;
}
}

// Submerged City's collision mask (about 11,800 x 3,000 pixels) built by the blood layer: drawn as
// alpha alone, read back a few rows at a time into bits, uploaded packed 32 pixels a texel.
static void BM_SubmergedCityMask(benchmark::State& state)
{
    MeasureMaskBuild(
        state,
        [](Game& game) {
            game.bloodMaskDirty = true;
            game.BuildBloodCollisionMask();
        },
        [](Game& game) {
            game.bloodSplash->BeginMask({0.0f, 0.0f, 1.0f, 1.0f}, 1);
        });
}
BENCHMARK(BM_SubmergedCityMask)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same mask by its first builder (the baseline): full-size colour read-back, per-pixel threshold,
// the image kept beside its texture.
static void BM_SubmergedCityMaskFirstBuilder(benchmark::State& state)
{
    std::unique_ptr<FirstBuilderMask> mask;
    MeasureMaskBuild(
        state,
        [&mask](Game& game) {
            mask = std::make_unique<FirstBuilderMask>();
            mask->Build(game);
        },
        [&mask](Game&) { mask.reset(); });
}
BENCHMARK(BM_SubmergedCityMaskFirstBuilder)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    CityStage::Release();
    benchmark::Shutdown();
    return 0;
}
