#include "BenchmarkStage.h"

#include "States/Game/Actor/Visual/OstrelBG.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

// Five energy rings over the lab wall across a 1920 x 1080 view, each 1280 x 720 and running at its
// own speed, so every frame shades most of the screen more than once. Run from the game's folder
// (scripts/bench.sh does).
namespace
{
constexpr int RingCount = 5;

void PlaceRings(BenchmarkStage& stage)
{
    for (int i = 0; i < RingCount; ++i)
    {
        auto* ring = new OstrelBG(&stage.data, {480.0f + static_cast<float>(i) * 240.0f,
                                                360.0f + static_cast<float>(i % 2) * 360.0f});
        ring->speed = 0.5f + static_cast<float>(i) * 0.25f;
    }
}
}

// One frame: the scene updated and drawn, waited for on the GPU.
static void BM_RingFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("RingBenchmark", 2024u);
    PlaceRings(stage);
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
        stage.frame.setActive(true);
        stage.frame.clear();
        stage.scene->Draw(stage.frame);
        stage.frame.display();
        glFinish();
    }
    state.counters["rings"] = static_cast<double>(stage.scene->GetActorsOfType<OstrelBG>().count);
}
BENCHMARK(BM_RingFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The same rings updated only: the phase and its uniform.
static void BM_RingUpdateOnly(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("RingBenchmark", 2024u);
    PlaceRings(stage);
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
    }
}
BENCHMARK(BM_RingUpdateOnly)->Iterations(600)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
