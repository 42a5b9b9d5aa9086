#include "BenchmarkStage.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
// A scene of plain actors spread over every layer (-11 .. 5) with mixed depths and parallax flags,
// seen through a camera that has moved, so every layer band gets its own parallax view. Interleaved
// layers make the draw order jump around memory; grouped ones (each layer made in one run, as a
// level file tends to) keep it close to the allocation order.
class CrowdedScene
{
public:
    explicit CrowdedScene(int actorCount, bool grouped = false)
    {
        MinimumLogLevel = 5;  // silent, as the game runs
        DesaturateShader::SetMainThread();
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        data.debugDraw = false;
        scene = std::make_unique<Scene>(&data);
        scene->OnEnter();
        camera = std::make_unique<GameCamera>(
            Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
        camera->view.setCenter(2400.0f, 900.0f);
        scene->camera = camera.get();
        for (int i = 0; i < actorCount; ++i)
        {
            auto* actor = new Actor(nullptr, Vec2(static_cast<float>(i % static_cast<int>(FrameWidth)),
                                                  static_cast<float>(i % static_cast<int>(FrameHeight))));
            actor->layer = grouped ? i * 17 / actorCount - 11 : (i * 7) % 17 - 11;
            actor->depth = static_cast<float>((i * 13) % 100) - 50.0f;
            actor->parallaxX = i % 3 != 0;
            actor->parallaxY = i % 5 != 0;
            scene->AddActor(actor);
        }
    }

    ~CrowdedScene()
    {
        scene->camera = nullptr;
        scene->OnExit();
    }

    /// One frame of a running scene: its update, then its drawing into the frame.
    void Frame()
    {
        scene->Update(1.0f / 60.0f);
        scene->Draw(frame);
    }

    GameData data;
    sf::RenderTexture frame;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameCamera> camera;
};

}

// The steady frame: the order was settled by the first draw, so no frame sorts again.
static void BM_SceneFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    CrowdedScene crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    crowd.Frame();
    for (auto _ : state)
    {
        crowd.Frame();
        benchmark::DoNotOptimize(crowd.scene->sorted);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"actors", "grouped"})
    ->ArgsProduct({{1250, 2500, 5000, 10000, 20000, 40000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same frame when one actor changes layer every frame: the whole list is sorted again.
static void BM_SceneFrameReordered(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    CrowdedScene crowd(static_cast<int>(state.range(0)));
    crowd.Frame();
    int flip = 0;
    for (auto _ : state)
    {
        Actor* mover = crowd.scene->actors->Get(static_cast<size_t>(flip++ % 100));
        mover->layer = mover->layer == 5 ? -11 : 5;
        crowd.scene->sorted = false;
        crowd.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrameReordered)->Arg(10000)->Unit(benchmark::kMillisecond);

// The frame's fixed part: clearing and presenting the frame and the post-shader easing.
static void BM_EmptySceneFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    CrowdedScene crowd(0);
    for (auto _ : state)
    {
        crowd.Frame();
    }
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
