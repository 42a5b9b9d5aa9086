#include "LevelStage.h"

#include "Miscellaneous/Physics/Physics.h"
#include "States/LevelEditor/Actors/Interactable/Rope.h"

#include <benchmark/benchmark.h>

#include <string>

// The game scene on a level of 50 hanging ropes of 20 links each, of every type, over a floor with
// the player: its entry (each rope's first build settles the world once) and one frame with the
// ropes swinging (update and drawing). The level goes to a scratch folder under the system's
// temporary folder that borrows the game's Assets; the game's own folder is left alone.

namespace
{
constexpr const char* LevelId = "Rope Benchmark Level";
constexpr int Ropes = 50;
constexpr int Links = 20;

LevelSnapshot RopeLevel()
{
    LevelSnapshot level;
    int number = 1;
    level.objects.push_back(LevelRecord(number++, "Floor Collider", {0.0f, 1000.0f}, {8000.0f, 80.0f}));
    // Two rows of ropes 60 px apart round the player, in view of the camera.
    for (int i = 0; i < Ropes; ++i)
    {
        const Vec2 at{-750.0f + static_cast<float>(i % 25) * 60.0f,
                      100.0f + static_cast<float>(i / 25) * 60.0f};
        ObjectSnapshot rope = LevelRecord(number++, "Rope", at, {32.0f, 32.0f});
        rope.properties = {{"Type", std::to_string(i % 5)}, {"Length", std::to_string(Links)}};
        level.objects.push_back(rope);
    }
    ObjectSnapshot start = LevelRecord(number++, "Player Spawn", {0.0f, 960.0f}, {32.0f, 32.0f});
    start.properties = {{"Active Spawn", "1"}};
    level.objects.push_back(start);
    level.nextEditorObjectId = number;
    return level;
}

// The level in a scratch folder of its own, played by the real game scene.
class RopeStage : public LevelStage
{
public:
    RopeStage() : LevelStage("skarn_rope_benchmark", LevelId, RopeLevel()) {}
};

// The whole entry: the file read, 50 chains built, each settling the world for its 90 steps.
void BM_RopeLevelEnter(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    RopeStage scene;
    if (!scene.ReadyFor(state))
    {
        return;
    }
    for (auto _ : state)
    {
        scene.Enter();
        state.PauseTiming();
        benchmark::DoNotOptimize(scene.game->player);
        scene.Leave();
        state.ResumeTiming();
    }
    state.counters["segments"] = static_cast<double>(Ropes * Links);
}
BENCHMARK(BM_RopeLevelEnter)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the entered level while every rope swings.
void BM_SwingingRopesFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    RopeStage scene;
    if (!scene.ReadyFor(state))
    {
        return;
    }
    scene.Enter();
    // Every chain laid out at 45 degrees from its anchor: let go, they swing.
    for (Actor* actor : *scene.game->actors)
    {
        if (auto* rope = dynamic_cast<Rope*>(actor))
        {
            for (size_t i = 0; i < rope->segments.size(); ++i)
            {
                const float along = (static_cast<float>(i) + 0.5f) * rope->linkDistance * 0.707f;
                Physics::SetPosition(rope->segments[i], rope->position + Vec2{along, along});
            }
        }
    }
    for (int i = 0; i < 20; ++i)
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
    state.counters["segments"] = static_cast<double>(Ropes * Links);
}
BENCHMARK(BM_SwingingRopesFrame)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
