#include "DecorationLayout.h"

#include "States/Game/Actor/Visual/DepartureRow.h"
#include "States/Game/Actor/Visual/LCDPanel.h"
#include "States/Game/Actor/Visual/TVScreen.h"

#include "Miscellaneous/Assets/AssetPaths.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

// 20 departure boards and 20 TV screens over a 1920 x 1080 view, each repainting its rows or its
// channel and passing it through the old-screen shader every frame, alone and over five energy rings.
// Run from the game's folder (scripts/bench.sh does).
namespace
{
void PlaceScreens(BenchmarkStage& stage, int pairs)
{
    (void)FontTable()[DepartureRow::FontIndex].loadFromFile(AssetPaths::FontPath(DepartureRow::FontIndex));
    for (int i = 0; i < pairs; ++i)
    {
        const float column = static_cast<float>(i % 5) * 384.0f;
        const float row = static_cast<float>(i / 5) * 270.0f;
        auto* board = new LCDPanel(&stage.data, {column, row});
        board->scale = {0.55f, 0.55f};
        board->ApplyProperties();
        auto* tv = new TVScreen(&stage.data, {column + 200.0f, row + 130.0f});
        tv->scale = {0.2f, 0.2f};
        tv->ApplyProperties();
    }
}

// Frames of the scene updated and drawn, each waited for on the GPU, and what they held.
void RunFrames(BenchmarkStage& stage, benchmark::State& state)
{
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
        stage.scene->Draw(stage.frame);
        glFinish();
    }
    state.counters["boards"] = static_cast<double>(stage.scene->GetActorsOfType<LCDPanel>().count);
    state.counters["tvs"] = static_cast<double>(stage.scene->GetActorsOfType<TVScreen>().count);
    state.counters["rings"] = static_cast<double>(stage.scene->GetActorsOfType<OstrelBG>().count);
}
}

// One frame: the scene updated and drawn, waited for on the GPU.
static void BM_DecorationFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("DecorationBenchmark", 2026u);
    PlaceScreens(stage, static_cast<int>(state.range(0)));
    RunFrames(stage, state);
}
// 20 of each, and one of each as a level shows them.
BENCHMARK(BM_DecorationFrame)->Arg(20)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

// Every decoration kind at once: 20 boards and 20 TVs in front of 5 energy rings over the lab wall.
static void BM_DecorationsAndRingsFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("DecorationBenchmark", 2026u);
    PlaceRings(stage, 5);
    PlaceScreens(stage, 20);
    RunFrames(stage, state);
}
BENCHMARK(BM_DecorationsAndRingsFrame)->Iterations(120)->Unit(benchmark::kMillisecond);

// The same screens updated only: the rows' statuses, scrolling and repainting, and the channels.
static void BM_DecorationUpdateOnly(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("DecorationBenchmark", 2026u);
    PlaceScreens(stage, 20);
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
        glFinish();
    }
}
BENCHMARK(BM_DecorationUpdateOnly)->Iterations(120)->Unit(benchmark::kMillisecond);

// One board or one TV made, as the game scene makes them when it enters a level.
static void BM_DecorationBuild(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("DecorationBenchmark", 2026u);
    (void)FontTable()[DepartureRow::FontIndex].loadFromFile(AssetPaths::FontPath(DepartureRow::FontIndex));
    const bool board = state.range(0) == 0;
    for (auto _ : state)
    {
        Actor* made = board ? static_cast<Actor*>(new LCDPanel(&stage.data, {0.0f, 0.0f}))
                            : static_cast<Actor*>(new TVScreen(&stage.data, {0.0f, 0.0f}));
        glFinish();
        delete made;
    }
    state.SetLabel(board ? "board" : "tv");
}
BENCHMARK(BM_DecorationBuild)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
