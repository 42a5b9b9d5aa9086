#include "DecorationLayout.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

// Five energy rings over the lab wall (DecorationLayout.h). Run from the game's folder
// (scripts/bench.sh does).
namespace
{
constexpr int RingCount = 5;
}

// One frame: the scene updated and drawn, waited for on the GPU.
static void BM_RingFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("RingBenchmark", 2024u);
    PlaceRings(stage, RingCount);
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
    PlaceRings(stage, RingCount);
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
    }
}
BENCHMARK(BM_RingUpdateOnly)->Iterations(600)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
