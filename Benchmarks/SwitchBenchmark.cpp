#include "BenchmarkStage.h"
#include "CpuClocks.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelSelector/GameSelector.h"

#include <benchmark/benchmark.h>

// One real switch from the level selector into a shipped level, from the click to the first live
// frame: the game's own start-up (window, scene manager, scenes, run from the game's folder), then,
// as the selector's button does, the level id chosen and the switch to "Game" asked for, and the main
// loop's frames run until the manager is Running again: the old scene's last picture breaking up,
// the loading screen while the task leaves the selector and enters the level (blood mask included),
// the level's first picture growing in, and its first live frame. Every frame counts as 1/60 s.
// The window's 60-fps cap is off: it sleeps in each display to hold the pace, so a switch of n
// frames would take n/60 s whatever its work; the frames are reported so that the capped time,
// about the larger of the two, can be read off. Uncapped, the loading screen is drawn as often as
// the main thread can while the task runs ("loading_frames"), which the capped game would not do.
// Between switches the game goes back to the selector, outside the measured part.

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds
constexpr int MaxFrames = 6000;            // a switch still not done then is stuck
constexpr int SelectorFrames = 30;         // of the selector running before each click

// Frames of one switch: all of them, and those that began while the task ran (the loading screen).
struct SwitchFrames
{
    int all = 0;  ///< 0 when the switch never ended
    int loading = 0;
};

/// Main-loop frames until the manager runs a scene again.
SwitchFrames RunUntilRunning(GameData& data)
{
    SwitchFrames frames;
    for (int frame = 1; frame <= MaxFrames; ++frame)
    {
        frames.loading += data.sceneManager->state.load() == SceneManager::Loading ? 1 : 0;
        RunFrame(data, FrameTime);
        if (data.sceneManager->state.load() == SceneManager::Running)
        {
            frames.all = frame;
            return frames;
        }
    }
    return frames;
}

/// Back to the level selector, running live, outside the measured part: left and entered in place,
/// on this thread, without the transitions (the selector's own switch is not what is measured), then
/// a few of its frames, as a player sees it before the click.
bool BackToSelector(GameData& data)
{
    SceneManager& manager = *data.sceneManager;
    if (manager.state.load() != SceneManager::Running || !manager.current)
    {
        return false;
    }
    manager.current->OnExit();
    manager.current = manager.scenes.at("GameSelector");
    manager.current->OnEnter();
    for (int i = 0; i < SelectorFrames; ++i)
    {
        RunFrame(data, FrameTime);
    }
    return dynamic_cast<GameSelector*>(manager.current) != nullptr;
}

void BM_SwitchToLevel(benchmark::State& state, const char* levelId)
{
    if (!HasDisplay(state))
    {
        return;
    }
    // Silent, as the game runs.
    MinimumLogLevel = 5;
    // The game's own context, as the selector's map panel expects.
    GameData& data = *GetGameData();
    StartGame(data, {.capFrameRate = false});
    // Asked for after InitGame's switch to the menu, which it replaces before it ever starts.
    if (!data.sceneManager->LoadScene("GameSelector") || RunUntilRunning(data).all == 0 ||
        !dynamic_cast<GameSelector*>(data.sceneManager->current))
    {
        state.SkipWithError("the level selector was not entered");
        StopGame(data);
        return;
    }
    CpuMeter meter;
    double frames = 0.0;
    double loadingFrames = 0.0;
    for (auto _ : state)
    {
        meter.Start();
        data.currentLevel = levelId;
        SelectedLevelId = levelId;
        const bool asked = data.sceneManager->LoadScene("Game");
        const SwitchFrames switchFrames = asked ? RunUntilRunning(data) : SwitchFrames{};
        state.SetIterationTime(meter.Stop().wall);
        frames += switchFrames.all;
        loadingFrames += switchFrames.loading;

        state.PauseTiming();
        const auto* game = dynamic_cast<Game*>(data.sceneManager->current);
        const bool played = switchFrames.all > 0 && game && game->player;
        const bool back = played && BackToSelector(data);
        state.ResumeTiming();
        if (!played || !back)
        {
            state.SkipWithError(played
                                    ? "the selector was not entered again"
                                    : "the switch did not end in the level with its player (run from Game/)");
            break;
        }
    }
    const double switches = static_cast<double>(state.iterations());
    meter.Report(state, switches);
    if (switches > 0.0)
    {
        state.counters["frames"] = frames / switches;
        state.counters["loading_frames"] = loadingFrames / switches;
    }
    StopGame(data);
    SelectedLevelId.clear();
}
BENCHMARK_CAPTURE(BM_SwitchToLevel, SubmergedCity, "Submerged City")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SwitchToLevel, Underground, "Underground")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
}

BENCHMARK_MAIN();
