#include "CpuClocks.h"
#include "LevelStage.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <string>

// The game scene on a generated 5,000-object level: 4,000 floor colliders, 900 "Ground" blocks, 99
// enemy spawns of one enemy each and one player spawn. Its entry (the whole level built from the
// file, the player and 99 enemies made) and one frame of it (update and drawing). The level goes to
// a scratch folder under the system's temporary folder that borrows the game's Assets; the game's own
// folder is left alone. Beside it, the entry into the biggest level the game ships, "Submerged City",
// read from the game's own folder (run from Game/).

namespace
{
constexpr const char* LevelId = "Benchmark Level";
constexpr int Floors = 4000;
constexpr int Grounds = 900;
constexpr int EnemySpawns = 99;

LevelSnapshot BigLevel()
{
    LevelSnapshot level;
    int number = 1;
    // A staircase of floor pieces 256 px wide, one row of 100 every 400 px down.
    for (int i = 0; i < Floors; ++i)
    {
        const Vec2 at{static_cast<float>(i % 100) * 256.0f, 1000.0f + static_cast<float>(i / 100) * 400.0f};
        ObjectSnapshot floor = LevelRecord(number++, "Floor Collider", at, {256.0f, 80.0f});
        floor.properties = {{"Corner Left Enabled", i % 10 == 0 ? "1" : "0"}, {"Traversable", "0"}};
        level.objects.push_back(floor);
    }
    for (int i = 0; i < Grounds; ++i)
    {
        const Vec2 at{static_cast<float>(i % 90) * 280.0f + 64.0f,
                      700.0f + static_cast<float>(i / 90) * 400.0f};
        level.objects.push_back(LevelRecord(number++, "Ground", at, {96.0f, 32.0f}));
    }
    for (int i = 0; i < EnemySpawns; ++i)
    {
        ObjectSnapshot spawn = LevelRecord(number++, "Enemy Spawn",
                                           {600.0f + static_cast<float>(i) * 250.0f, 900.0f}, {32.0f, 32.0f});
        spawn.properties = {{"Spawn Count", "1"}, {"Enemy Type", "1"}};
        level.objects.push_back(spawn);
    }
    ObjectSnapshot start = LevelRecord(number++, "Player Spawn", {300.0f, 960.0f}, {32.0f, 32.0f});
    start.properties = {{"Active Spawn", "1"}};
    level.objects.push_back(start);
    level.nextEditorObjectId = number;
    return level;
}

// The level in a scratch folder of its own, played by the real game scene.
class GameSceneStage : public LevelStage
{
public:
    GameSceneStage() : LevelStage("skarn_game_scene_benchmark", LevelId, BigLevel()) {}
};

// The game's window on the display, lent to a stage's GameData while it lives: Game::OnEnter builds
// the blood mask only when there is a window, as in the game.
class StageWindow
{
public:
    explicit StageWindow(GameData& data) : data(data)
    {
        window.create(sf::VideoMode(FrameWidth, FrameHeight), "GameSceneBenchmark", sf::Style::None);
        data.window = &window;
    }
    ~StageWindow() { data.window = nullptr; }
    StageWindow(const StageWindow&) = delete;
    StageWindow& operator=(const StageWindow&) = delete;

private:
    GameData& data;
    sf::RenderWindow window;
};

// Entries into the scene's level, each timed alone (the exits are not), with the wall, process and
// main-thread CPU time per entry as counters. The benchmark is skipped when an entry did not build
// the blood mask or the player.
void MeasureEntries(benchmark::State& state, GameStage& scene)
{
    StageWindow window(scene.stage.data);
    CpuMeter meter;
    size_t actors = 0;
    for (auto _ : state)
    {
        meter.Start();
        scene.Enter();
        meter.Stop();
        state.PauseTiming();
        benchmark::DoNotOptimize(scene.game->player);
        const bool complete = scene.game->player && !scene.game->bloodMaskDirty;
        actors = scene.game->actors->count;
        scene.Leave();
        state.ResumeTiming();
        if (!complete)
        {
            state.SkipWithError("the entry made no player or no blood mask (run from Game/ after set-up)");
            return;
        }
    }
    meter.Report(state, static_cast<double>(state.iterations()));
    state.counters["actors"] = static_cast<double>(actors);
}

// Everything an entry does, as in the game with its window: the file read, 5,000 actors from the
// registry with their values and links, the player and 99 enemies, the camera, the layer sort and
// the blood collision mask drawn from the level's blocks.
void BM_GameEnter(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GameSceneStage scene;
    if (!scene.ReadyFor(state))
    {
        return;
    }
    MeasureEntries(state, scene);
}
BENCHMARK(BM_GameEnter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for "Submerged City": its 66 objects and ten enemies.
void BM_GameEnterSubmergedCity(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GameStage scene("Submerged City");
    MeasureEntries(state, scene);
}
BENCHMARK(BM_GameEnterSubmergedCity)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the entered level: the update (actors, physics, camera) and the drawing into the frame.
void BM_GameFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GameSceneStage scene;
    if (!scene.ReadyFor(state))
    {
        return;
    }
    scene.Enter();
    // Past the landing, with the blood mask built by the first drawing.
    for (int i = 0; i < 30; ++i)
    {
        scene.game->Update(BenchmarkStage::Dt);
    }
    scene.game->Draw(scene.stage.frame);
    for (auto _ : state)
    {
        scene.game->Update(BenchmarkStage::Dt);
        scene.game->Draw(scene.stage.frame);
        scene.stage.frame.display();
    }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
