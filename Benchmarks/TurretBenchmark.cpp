#include "BenchmarkStage.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/Projectiles/ProjectileParent.h"
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"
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
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace
{
constexpr float Dt = 1.0f / 60.0f;  // seconds
constexpr int Turrets = 20;
constexpr int Drones = 20;
constexpr int Colliders = 1000;  // the turrets' ceiling blocks and the floor's pieces
constexpr float PieceWidth = 120.0f;
constexpr float FloorTop = 960.0f;  // pixels, y down
constexpr Vec2 PlayerFeet{300.0f, FloorTop};
// The turrets hang in a row far to the right, each from a ceiling block of its own. A round lives
// 5 s, 2,500 px, so most expire in flight and the nearest reach the player at the end of their life:
// with a shot every 0.25 s each, about 400 rounds are in the air.
constexpr float FirstTurretX = 2800.0f;
constexpr float TurretSpacing = 50.0f;
constexpr float CeilingBottom = 500.0f;
constexpr float TurretSight = 4000.0f;  // pixels; a turret's own 600 would keep its rounds short
constexpr int FillFrames = 330;         // 5.5 s: the first rounds have run out of life
constexpr int MeasuredFrames = 600;

// A scene of its own, current on a manager of its own, run from the game's folder: the player
// standing on a floor, twenty turrets firing at it from afar and twenty drones hovering out of its
// sight. The player's health is put back every frame, as the arena's H key does, so it never dies.
class TurretRange : public BenchmarkStage
{
public:
    TurretRange() : BenchmarkStage("Range", 11u)
    {
        constexpr int FloorPieces = Colliders - Turrets;
        Floor(FloorPieces, PieceWidth, FloorTop);
        player = SpawnPlayerAt(&data, PlayerFeet);
        if (!player)
        {
            return;
        }
        player->healthDrain = 0.0f;

        for (int i = 0; i < Turrets; ++i)
        {
            const float x = FirstTurretX + static_cast<float>(i) * TurretSpacing;
            Block({x, CeilingBottom - 20.0f}, {40.0f, 40.0f});
            auto* turret = new ClassicTurret(&data, player);
            turret->detectionRange = TurretSight;
            Physics::SetTransform(turret->body, {x, CeilingBottom + 30.0f}, 0.0f);
            turret->position = {x, CeilingBottom + 30.0f};
        }
        // Over 800 px beyond the turrets: they never see the player and keep hovering at home.
        for (int i = 0; i < Drones; ++i)
        {
            const Vec2 home{FirstTurretX + 2000.0f + static_cast<float>(i) * 80.0f,
                            300.0f + static_cast<float>(i % 4) * 100.0f};
            auto* drone = new BasicDroneEnemy(&data, player);
            Physics::SetTransform(drone->body, home, 0.0f);
            drone->position = home;
        }
        for (int i = 0; i < FillFrames; ++i)
        {
            Frame();
        }
    }

    void Frame()
    {
        player->health = Player::MaxHealth;
        scene->Update(Dt);
        scene->Draw(frame);
        UpdateSoundEmitters();
    }

    [[nodiscard]] int Count(const std::function<bool(Actor*)>& test) const
    {
        int count = 0;
        for (Actor* actor : *scene->actors)
        {
            count += test(actor) ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] int LiveRounds() const
    {
        return Count([](Actor* actor) { return dynamic_cast<ProjectileParent*>(actor) != nullptr; });
    }
    [[nodiscard]] int TurretsSeeingThePlayer() const
    {
        return Count([](Actor* actor) {
            auto* turret = dynamic_cast<ClassicTurret*>(actor);
            return turret && turret->mounted && turret->targetVisible;
        });
    }
    [[nodiscard]] int HoveringDrones() const
    {
        return Count([](Actor* actor) {
            auto* drone = dynamic_cast<BasicDroneEnemy*>(actor);
            return drone && !drone->targetVisible && !drone->armed;
        });
    }
};

}

// One frame, the scene's update (its actors, the physics step and the contact reports) and its
// drawing: the turrets aiming, firing and drawing their lasers, the rounds in flight, the drones'
// lines of sight, the player, and the 1,000 colliders in the world.
static void BM_TurretFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    TurretRange range;
    if (!range.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
    state.counters["roundsAtStart"] = range.LiveRounds();
    state.counters["turretsSeeing"] = range.TurretsSeeingThePlayer();
    for (auto _ : state)
    {
        range.Frame();
    }
    state.counters["roundsAtEnd"] = range.LiveRounds();
    state.counters["dronesHovering"] = range.HoveringDrones();
    // Fewer would measure a quieter scene than the one described.
    if (range.TurretsSeeingThePlayer() != Turrets || range.HoveringDrones() != Drones)
    {
        state.SkipWithError("not every turret saw the player, or a drone left its hover");
    }
}
BENCHMARK(BM_TurretFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
