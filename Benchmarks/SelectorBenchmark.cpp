#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "States/LevelSelector/GameSelector.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The level selector as the game shows it: started like the game (run from the game's working
// folder, as scripts/bench.sh does) and switched to through the real switch. Needs a display.
namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds

/// The selector entered in data, or null when the switch never finished.
GameSelector* EnterSelector(GameData& data)
{
    StartGame(data, {.capFrameRate = false, .buildScenes = true});
    SceneManager& manager = *data.sceneManager;
    const auto runUntilRunning = [&] {
        for (int i = 0; i < 600 && manager.state.load() != SceneManager::Running; ++i)
        {
            RunFrame(data, 0.1f);
        }
        return manager.state.load() == SceneManager::Running;
    };
    if (!runUntilRunning() || !manager.LoadScene("GameSelector") || !runUntilRunning())
    {
        return nullptr;
    }
    return dynamic_cast<GameSelector*>(manager.current);
}
}

// One update and drawing of the selector into the frame: the ten grid layers through their canvas,
// the cable, the cabin, the rider, the map, its buttons and the overlay; waits for the GPU.
static void BM_SelectorFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY");
        return;
    }
    // The game's own context: the map panel takes its pictures from it.
    GameData& data = *GetGameData();
    GameSelector* selector = EnterSelector(data);
    if (!selector)
    {
        state.SkipWithError("the level selector was not entered");
        StopGame(data);
        return;
    }
    sf::RenderTexture& frame = *data.frame;
    for (auto _ : state)
    {
        selector->Update(FrameTime);
        frame.setActive(true);
        frame.clear();
        selector->Draw(frame);
        frame.display();
        glFinish();
    }
    StopGame(data);
}
BENCHMARK(BM_SelectorFrame)->Unit(benchmark::kMillisecond);

// The same inside a whole frame of the main loop: events, updates, the frame through the post
// shader onto the window, and the display.
static void BM_SelectorMainLoopFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY");
        return;
    }
    GameData& data = *GetGameData();
    if (!EnterSelector(data))
    {
        state.SkipWithError("the level selector was not entered");
        StopGame(data);
        return;
    }
    for (auto _ : state)
    {
        RunFrame(data, FrameTime);
    }
    StopGame(data);
}
BENCHMARK(BM_SelectorMainLoopFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
