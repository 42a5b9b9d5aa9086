#include "BenchmarkStage.h"

#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <string>

// One frame (update and drawing) of a level the game ships as the game plays it: every object of the
// file, the player at its start and every enemy of its spawns. "Submerged City" is the biggest;
// "Underground" starts by the lab's decorations (board, TV, energy ring), all on the first screen.
// Run from the game's folder, whose Data/Levels holds the levels.

namespace
{
void BM_ShippedLevelFrame(benchmark::State& state, const char* levelId)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage{"Stage", 2024u, true};
    stage.manager->AddScene<Game>("Game");
    auto* game = static_cast<Game*>(stage.manager->scenes.at("Game"));
    SelectedLevelId = levelId;
    stage.manager->current = game;
    game->OnEnter();
    if (!game->player)
    {
        game->OnExit();
        stage.manager->current = stage.scene;
        state.SkipWithError("the level has no player: run from Game/ after set-up");
        return;
    }
    // Past the landing, with the blood mask built by the first drawing.
    for (int i = 0; i < 30; ++i)
    {
        game->Update(BenchmarkStage::Dt);
    }
    game->Draw(stage.frame);
    for (auto _ : state)
    {
        game->Update(BenchmarkStage::Dt);
        stage.frame.setActive(true);
        stage.frame.clear();
        game->Draw(stage.frame);
        stage.frame.display();
        // The drawing counts only once the GPU (software GL under Xvfb) has done it.
        glFinish();
    }
    int enemies = 0;
    for (size_t i = 0; i < game->actors->count; ++i)
    {
        enemies += dynamic_cast<EnemyParent*>(game->actors->items[i]) ? 1 : 0;
    }
    state.counters["actors"] = static_cast<double>(game->actors->count);
    state.counters["enemies"] = static_cast<double>(enemies);
    game->OnExit();
    stage.manager->current = stage.scene;
    SelectedLevelId.clear();
}
BENCHMARK_CAPTURE(BM_ShippedLevelFrame, SubmergedCity, "Submerged City")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedLevelFrame, Underground, "Underground")->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
