#include "BenchmarkStage.h"
#include "States/Game/Actor/Player/Player.h"

#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
constexpr float Dt = 1.0f / 60.0f;       // seconds
constexpr int FloorPieces = 1000;        // colliders side by side
constexpr float PieceWidth = 120.0f;     // pixels: 120,000 px of floor, about 170 s of running
constexpr float FloorTop = 960.0f;       // pixels, y down
constexpr Vec2 Spawn{200.0f, FloorTop};  // pixels
constexpr int RunUpdates = 3000;         // per benchmark run: 50 s of play, 35,000 px
constexpr int DashUpdates = 2000;        // dashes timed per benchmark run

// A scene of its own, current on a manager of its own, run from the game's folder: a floor of
// FloorPieces colliders side by side, and the player standing on it at the given point.
class PlayerOnFloor : public BenchmarkStage
{
public:
    explicit PlayerOnFloor(Vec2 spawn) : BenchmarkStage("Run", 1u)
    {
        Floor(FloorPieces, PieceWidth, FloorTop);
        player = SpawnPlayerAt(&data, spawn);
        if (!player)
        {
            return;
        }
        // The benchmarks outlast the health drain (45 s), which would end them in a death.
        player->healthDrain = 0.0f;
    }

    /// What the scene does for the player in one update: its own frame, then the world's step with
    /// the contact and sensor reports handed back to it.
    void Update()
    {
        player->Update(Dt);
        scene->StepPhysics();
    }

    /// Held keys D and LShift, then half a second to land, turn and reach running speed.
    void StartRunning()
    {
        keys.SetKey(sf::Keyboard::D, true);
        keys.SetKey(sf::Keyboard::LShift, true);
        for (int i = 0; i < 30; ++i)
        {
            Update();
        }
    }

    /// Back at `at` facing right, in DashAttack with its animation just turned to the cut frame, so
    /// the next update travels.
    void ReadyDash(Vec2 at)
    {
        data.timeScalePercent = 100;
        data.slowMotionRemaining = 0.0f;
        player->position = at;
        player->Face(1);
        player->SyncBodyTransform();
        player->ChangeState(PlayerState::DashAttack);
        SpriteAnimation& animation = player->animations[PlayerState::DashAttack];
        animation.current = player->attackData[PlayerState::DashAttack].cutAnimFrame.value_or(0);
        animation.frameChanged = true;
        animation.elapsed = 0.0f;
    }
};

}

// One player update and one physics step while running across the floor's colliders: the rays,
// the contacts of the box with each piece it crosses, the animation and sounds.
static void BM_PlayerRunUpdate(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    PlayerOnFloor run(Spawn);
    if (!run.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
    run.StartRunning();
    const float startX = run.player->position.x;
    for (auto _ : state)
    {
        run.Update();
    }
    // A run that stopped or fell would measure something else.
    if (run.player->state != PlayerState::Run || std::abs(run.player->position.y - FloorTop) > 1.0f)
    {
        state.SkipWithError("the player was not running on the floor at the end");
    }
    state.counters["pixelsRun"] = run.player->position.x - startX;
    state.counters["colliders"] = FloorPieces;
}
BENCHMARK(BM_PlayerRunUpdate)->Iterations(RunUpdates)->Unit(benchmark::kMicrosecond);

// The DashAttack's update on its cut frame, the dearest one the player has: the dash steps 10 px at
// a time over 600 px of open floor, placing the body and casting every ray at each step (59
// times), then lays its damage area over the path. Timed alone; the set-up between updates is not.
static void BM_PlayerDashAttackCut(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    // In the middle of the floor: the dash crosses five of its pieces.
    constexpr Vec2 DashStart{FloorPieces * PieceWidth * 0.5f + PieceWidth * 0.5f, FloorTop};
    PlayerOnFloor stage(DashStart);
    if (!stage.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
    if (!stage.player->attackData[PlayerState::DashAttack].cutAnimFrame)
    {
        state.SkipWithError("PlayerData.json gives the DashAttack no cut frame");
        return;
    }
    // Landed and standing.
    for (int i = 0; i < 30; ++i)
    {
        stage.Update();
    }
    float travelled = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        stage.ReadyDash(DashStart);
        state.ResumeTiming();
        stage.player->Update(Dt);
        state.PauseTiming();
        travelled = stage.player->position.x - DashStart.x;
        state.ResumeTiming();
    }
    stage.data.timeScalePercent = 100;
    // Anything short of the whole distance stopped at a wall or an edge, and measured less work.
    if (std::abs(travelled - (stage.player->dashDistance - stage.player->wallRayLength)) > 0.5f ||
        std::abs(stage.player->position.y - FloorTop) > 1.0f)
    {
        state.SkipWithError("the dash did not travel its whole distance along the floor");
    }
    state.counters["pixelsDashed"] = travelled;
    state.counters["colliders"] = FloorPieces;
}
BENCHMARK(BM_PlayerDashAttackCut)->Iterations(DashUpdates)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
