#include "CpuClocks.h"
#include "LevelStage.h"

#include "Miscellaneous/Camera/CameraBlocker.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

// One frame (update and drawing) of a level the game ships as the game plays it: every object of the
// file, the player and every enemy of its spawns, at three places along the level: the start (where
// the player spawns), the end (the right-most view the camera blockers allow) and midway between.
// "Submerged City" is the biggest; "Underground" starts by the lab's decorations (board, TV, energy
// ring). Besides the wall time per frame, the counters give the CPU per frame of the whole process
// (the software rasteriser draws on threads of its own) and of the main thread alone. Run from the
// game's folder, whose Data/Levels holds the levels.

namespace
{
constexpr int SettleFrames = 60;     // the landing and the camera's follow after the player is put down
constexpr int MeasuredFrames = 60;   // one second of play per place
constexpr float DropHeight = 40.0f;  // pixels above the floor the player's body is put down at

enum class Place
{
    Start,
    Middle,
    End,
};

/// The right-most camera centre on the level: the left edge of the nearest active camera blocker that
/// blocks X right of startX, less half the view; else the right end of the level's floors, less half
/// the view. Never left of startX.
float EndX(Game& game, float startX)
{
    float end = std::numeric_limits<float>::max();
    for (CameraBlocker* blocker : game.GetActorsOfType<CameraBlocker>())
    {
        const sf::FloatRect box = blocker->GetBounds();
        if (blocker->active && blocker->blockX && box.left > startX)
        {
            end = std::min(end, box.left - static_cast<float>(FrameWidth) * 0.5f);
        }
    }
    if (end == std::numeric_limits<float>::max())
    {
        end = startX;
        for (ActorLevelFloorCollider* floor : game.GetActorsOfType<ActorLevelFloorCollider>())
        {
            end = std::max(end,
                           floor->position.x + floor->size.x * 0.5f - static_cast<float>(FrameWidth) * 0.5f);
        }
    }
    return std::max(end, startX);
}

/// The top of the highest unrotated floor block under x, in pixels (y down); none when nothing is.
std::optional<float> FloorTopAt(Game& game, float x)
{
    std::optional<float> top;
    for (ActorLevelFloorCollider* floor : game.GetActorsOfType<ActorLevelFloorCollider>())
    {
        const float halfWidth = floor->size.x * 0.5f;
        if (floor->rotation == 0.0f && x >= floor->position.x - halfWidth &&
            x <= floor->position.x + halfWidth)
        {
            const float floorTop = floor->position.y - floor->size.y * 0.5f;
            top = top ? std::min(*top, floorTop) : floorTop;
        }
    }
    return top;
}

/// Puts the player just above the floor at the place, the camera over it; false when no floor is there.
bool PutPlayer(Game& game, Place place)
{
    Player& player = *game.player;
    const float startX = player.position.x;
    const float endX = EndX(game, startX);
    const float x = place == Place::Start ? startX : place == Place::End ? endX : (startX + endX) * 0.5f;
    if (place == Place::Start)
    {
        return true;
    }
    const std::optional<float> top = FloorTopAt(game, x);
    if (!top)
    {
        return false;
    }
    player.position = {x, *top - player.GetBounds().height * 0.5f - DropHeight};
    player.SyncBodyTransform();
    game.camera->position = player.position;
    game.camera->target = player.position;
    return true;
}

/// One update and drawing of the game into the frame, waiting for the GPU; the player kept alive, so
/// that every frame is play (no death, no respawn).
void PlayFrame(BenchmarkStage& stage, Game& game)
{
    game.player->health = Player::MaxHealth;
    game.Update(BenchmarkStage::Dt);
    stage.frame.setActive(true);
    stage.frame.clear();
    game.Draw(stage.frame);
    stage.frame.display();
    // The drawing counts only once the GPU (software GL under Xvfb) has done it.
    glFinish();
}

void BM_ShippedLevelFrame(benchmark::State& state, const char* levelId, Place place)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GameStage scene(levelId);
    scene.Enter();
    BenchmarkStage& stage = scene.stage;
    Game* game = scene.game;
    if (!game->player)
    {
        state.SkipWithError("the level has no player: run from Game/ after set-up");
        return;
    }
    // Past the landing at the start, with the blood mask built by the first drawing.
    for (int i = 0; i < 30; ++i)
    {
        game->Update(BenchmarkStage::Dt);
    }
    game->Draw(stage.frame);
    if (!PutPlayer(*game, place))
    {
        state.SkipWithError("no floor under the place along the level");
        return;
    }
    for (int i = 0; i < SettleFrames; ++i)
    {
        PlayFrame(stage, *game);
    }
    CpuMeter meter;
    meter.Start();
    for (auto _ : state)
    {
        PlayFrame(stage, *game);
    }
    meter.Stop();
    meter.Report(state, static_cast<double>(state.iterations()));
    int enemies = 0;
    for (size_t i = 0; i < game->actors->count; ++i)
    {
        enemies += dynamic_cast<EnemyParent*>(game->actors->items[i]) ? 1 : 0;
    }
    state.counters["actors"] = static_cast<double>(game->actors->count);
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["player_x"] = game->player->position.x;
    // A trigger or lift asked for a switch: the frames were not all of this level's play.
    if (stage.manager->state.load() != SceneManager::Running)
    {
        state.SkipWithError("the level asked for a scene switch during the frames");
    }
}

// Every shipped level at each place: "BM_ShippedLevelFrame/<level>_<place>".
[[maybe_unused]] const bool registered = [] {
    const std::pair<const char*, const char*> levels[] = {{"SubmergedCity", "Submerged City"},
                                                          {"Underground", "Underground"},
                                                          {"UnderWater", "UnderWater"},
                                                          {"FinalBoss", "FinalBoss"}};
    const std::pair<const char*, Place> places[] = {
        {"Start", Place::Start}, {"Middle", Place::Middle}, {"End", Place::End}};
    for (const auto& [levelName, levelId] : levels)
    {
        for (const auto& [placeName, place] : places)
        {
            const std::string name = std::string("BM_ShippedLevelFrame/") + levelName + "_" + placeName;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [levelId = levelId, place = place](benchmark::State& state) {
                                             BM_ShippedLevelFrame(state, levelId, place);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(MeasuredFrames);
        }
    }
    return true;
}();
}

BENCHMARK_MAIN();
