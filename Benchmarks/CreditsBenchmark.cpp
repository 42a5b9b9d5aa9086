#include "States/Menu/Credits.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
/// Fixed 40 ms frames without the pause: the roll as fast as the machine steps it.
void StepWithoutPause()
{
    Credits::SetPacing({[] { return 0.04f; }, [](Credits&) {}});
}
}

// One step of the roll's logic: the grid's ten layers, the static noise, the page's typing and the
// phase machine, over whole rolls. Run from the game's folder, silent; needs a display for GL.
static void BM_CreditsUpdate(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display for GL (Xvfb is fine)");
        return;
    }
    MinimumLogLevel = 5;
    setenv("ALSOFT_DRIVERS", "null", 0);
    Random::Seed(42);
    FontTable()[0].loadFromFile(AssetPaths::FontPath(0));
    GameData data;
    AssetManager assets;
    data.assets = &assets;
    StepWithoutPause();
    {
        Credits credits(nullptr, &data);
        for (auto _ : state)
        {
            credits.Update();
            credits.done = false;
        }
    }
    Credits::SetPacing({});
}
BENCHMARK(BM_CreditsUpdate)->Unit(benchmark::kMicrosecond);

// One whole frame of the roll as Run shows it on a 1920x1080 window: the step, the grid, the sine
// waves through their shader and the page composed into the frame, then the frame through the curved
// screen onto the window, displayed. Waits for the GPU.
static void BM_CreditsFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display for GL (Xvfb is fine)");
        return;
    }
    MinimumLogLevel = 5;
    setenv("ALSOFT_DRIVERS", "null", 0);
    Random::Seed(42);
    FontTable()[0].loadFromFile(AssetPaths::FontPath(0));
    sf::RenderWindow window(sf::VideoMode(FrameWidth, FrameHeight), "CreditsBenchmark", sf::Style::None);
    window.setFramerateLimit(0);
    window.setVerticalSyncEnabled(false);
    GameData data;
    AssetManager assets;
    data.assets = &assets;
    StepWithoutPause();
    {
        Credits credits(&window, &data);
        for (auto _ : state)
        {
            credits.Update();
            credits.done = false;
            credits.Draw();
            glFinish();
        }
    }
    Credits::SetPacing({});
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
