#include "Application.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>

// One frame of the main loop with an empty scene: updates, drawing into the 1920x1080 frame,
// the post shader onto the window and the display. Needs a display (Xvfb is fine).
static void BM_EmptyFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY");
        return;
    }
    GameData* data = GetGameData();
    if (!data->window)
    {
        DesaturateShader::SetMainThread();
        data->sceneManager = new SceneManager(data);
        data->window = new sf::RenderWindow();
        data->frame = new sf::RenderTexture();
        OpenWindow(*data);
        data->window->setFramerateLimit(0);
        data->perfOverlay = new PerfOverlay();
    }
    for (auto _ : state)
    {
        RunFrame(*data, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
