#include "Application.h"
#include "Miscellaneous/GameData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// One frame of the main loop with no scene: updates, drawing into the frame, the post shader onto
// the window and the display, after the game's own start-up without its scenes. Needs a display
// (Xvfb is fine).
static void BM_EmptyFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY");
        return;
    }
    GameData data;
    StartGame(data, {.capFrameRate = false, .buildScenes = false});
    for (auto _ : state)
    {
        RunFrame(data, 1.0f / 60.0f);
    }
    StopGame(data);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
