#include "BenchmarkStage.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Player/Player.h"

#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
constexpr float Dt = 1.0f / 60.0f;  // seconds
constexpr int RobotsOfEachKind = 25;
constexpr int Colliders = 1000;
constexpr float PieceWidth = 120.0f;
constexpr float FloorTop = 960.0f;  // pixels, y down
constexpr Vec2 PlayerFeet{3000.0f, FloorTop};
constexpr int LiveDrops = 3000;
constexpr int FillFrames = 120;
constexpr int MeasuredFrames = 600;

// A scene of its own, current on a manager of its own, run from the game's folder: fifty walking
// robots on a long floor around the player, half near enough to chase it, half patrolling out of
// sight, and 3,000 blood drops hovering in the air. The player's health is put back every frame.
class WalkerRange : public BenchmarkStage
{
public:
    explicit WalkerRange(int liveDrops) : BenchmarkStage("Range", 13u, true), liveDrops(liveDrops)
    {
        Floor(Colliders, PieceWidth, FloorTop);
        player = SpawnPlayerAt(&data, PlayerFeet);
        if (!player)
        {
            return;
        }
        player->healthDrain = 0.0f;
        scene->camera->target = player->cameraPoint;

        // Alternating kinds every 150 px on both sides: the nearest see the player and chase it.
        for (int i = 0; i < 2 * RobotsOfEachKind; ++i)
        {
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const float x = PlayerFeet.x + side * (300.0f + static_cast<float>(i / 2) * 150.0f);
            GroundEnemyParent* robot = i % 4 < 2
                                           ? static_cast<GroundEnemyParent*>(new RedRobot(&data, player))
                                           : new HeavyMeleeEnemy(&data, player);
            const Vec2 at{x, FloorTop - 70.0f};
            Physics::SetTransform(robot->body, at, 0.0f);
            robot->position = at;
        }
        for (int i = 0; i < FillFrames; ++i)
        {
            Frame();
        }
    }

    void Frame()
    {
        player->health = Player::MaxHealth;
        KeepDrops(liveDrops, {PlayerFeet.x - 900.0f, 200.0f});
        scene->Update(Dt);
        scene->camera->target = player->cameraPoint;
        scene->Draw(frame);
        UpdateSoundEmitters();
    }

    [[nodiscard]] int Robots() const
    {
        int count = 0;
        for (Actor* actor : *scene->actors)
        {
            count += dynamic_cast<GroundEnemyParent*>(actor) != nullptr ? 1 : 0;
        }
        return count;
    }

    int liveDrops = 0;
};
}

// One frame of the scene's update (the robots' rays, AI and swings, the player, the blood drops, the
// physics step and its reports) and its drawing.
static void BM_WalkerFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    WalkerRange range(static_cast<int>(state.range(0)));
    if (!range.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
    for (auto _ : state)
    {
        range.Frame();
    }
    state.counters["robots"] = range.Robots();
    state.counters["drops"] =
        range.scene->bloodSplash ? static_cast<double>(range.scene->bloodSplash->drops.size()) : 0.0;
}
// The argument is the number of live blood drops; the run without them shows what the drops cost.
BENCHMARK(BM_WalkerFrame)->Arg(LiveDrops)->Arg(0)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
