#include "BenchmarkStage.h"

#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/PlayerSpawning.h"

#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Physics/Physics.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

namespace
{
constexpr int FloorPieces = 60;
constexpr float PieceWidth = 120.0f;
constexpr float FloorTop = 960.0f;  // pixels, y down
constexpr Vec2 PlayerFeet{2400.0f, FloorTop};
constexpr int Minions = 10;
constexpr int LiveDrops = 3000;
constexpr int LimbCount = 100;
constexpr int MeasuredFrames = 600;

// The last fight at its heaviest: the final boss spinning over the player with its "Spin" area on,
// five red robots around it and five drones hovering off to one side, 3,000 blood drops in the air and 100 of the boss's limbs
// trailing fire or smoke on the floor. The anchors are linked to a final manager as a level links
// them. The player's health is put back every frame so that it never dies.
class FinalFight : public BenchmarkStage
{
public:
    FinalFight() : BenchmarkStage("Final", 17u, true)
    {
        Floor(FloorPieces, PieceWidth, FloorTop);
        Block({-40.0f, FloorTop - 600.0f}, {80.0f, 1200.0f});
        Block({FloorPieces * PieceWidth + 40.0f, FloorTop - 600.0f}, {80.0f, 1200.0f});
        player = SpawnPlayerAt(&data, PlayerFeet);
        if (!player)
        {
            return;
        }
        player->healthDrain = 0.0f;
        scene->camera->target = player->cameraPoint;

        boss = new BossFinal(&data, player);
        auto* manager = new BossFinalManager(&data, {PlayerFeet.x, 400.0f});
        struct Plan
        {
            Vec2 at;
            bool right, left, ground, air;
        };
        const std::array<Plan, 5> plans{{{{1400.0f, FloorTop - 30.0f}, false, false, true, false},
                                         {{3400.0f, FloorTop - 30.0f}, false, false, true, false},
                                         {{900.0f, FloorTop - 200.0f}, true, false, false, false},
                                         {{3900.0f, FloorTop - 200.0f}, false, true, false, false},
                                         {{PlayerFeet.x, 300.0f}, false, false, false, true}}};
        for (size_t i = 0; i < plans.size(); ++i)
        {
            auto* anchor = new BossAnchorPoint(&data, plans[i].at);
            anchor->right = plans[i].right;
            anchor->left = plans[i].left;
            anchor->ground = plans[i].ground;
            anchor->air = plans[i].air;
            manager->anchors[i] = anchor;
        }
        boss->manager = manager;
        manager->boss = boss;
        const Vec2 bossAt{PlayerFeet.x + 500.0f, FloorTop - 60.0f};
        Physics::SetTransform(boss->body, bossAt, 0.0f);
        boss->position = bossAt;

        for (int i = 0; i < Minions; ++i)
        {
            const float x = PlayerFeet.x - 1000.0f + static_cast<float>(i) * 220.0f;
            EnemyParent* minion = nullptr;
            Vec2 at;
            if (i % 2 == 0)
            {
                minion = new RedRobot(&data, player);
                at = {x, FloorTop - (minion->size.x * 0.5f + 5.0f)};
            }
            else
            {
                // Out of the drones' sight, so they hover rather than blow up on the player.
                minion = new BasicDroneEnemy(&data, player);
                at = {PlayerFeet.x - 1500.0f - static_cast<float>(i) * 60.0f, 400.0f};
            }
            Physics::SetTransform(minion->body, at, 0.0f);
            minion->position = at;
        }

        LimbSpawner spawner(&data);
        const std::array<std::string, 11> names{"arm1", "arm2", "blade", "foot",     "hand", "head",
                                                "hips", "leg1", "leg2",  "shoulder", "torso"};
        for (const std::string& name : names)
        {
            spawner.RegisterPrefabWithParams(name, std::string(BossFinal::LimbFolder) + name + ".png",
                                             {0.4f, 0.4f}, {0.5f, 0.5f}, 1.0f);
        }
        for (int i = 0; i < LimbCount; ++i)
        {
            const Vec2 at(PlayerFeet.x - 900.0f + static_cast<float>(i % 25) * 75.0f,
                          500.0f + static_cast<float>(i / 25) * 60.0f);
            spawner.SpawnPrefab(names[static_cast<size_t>(i) % names.size()], at, i % 2, RandomLimbDirection);
        }

        // The spin is forced, and once it shows its timer is held back every frame so it never ends.
        boss->forcedAttack = BossFinal::AttackSpin;
        boss->ChangeState(EnemyState::Attack);
        for (int i = 0; i < 600 && !Spinning(); ++i)
        {
            Frame();
        }
    }

    [[nodiscard]] bool Spinning() const
    {
        return boss->currentAttack == BossFinal::AttackSpin && boss->animIndex == BossFinal::AnimSpin;
    }

    void Frame()
    {
        player->health = Player::MaxHealth;
        boss->phaseTimer = 0.0f;
        KeepDrops(LiveDrops, {PlayerFeet.x - 900.0f, 150.0f});
        scene->Update(Dt);
        scene->camera->target = player->cameraPoint;
        scene->Draw(frame);
        UpdateSoundEmitters();
    }

    template <class T>
    [[nodiscard]] int Count() const
    {
        int count = 0;
        for (Actor* actor : *scene->actors)
        {
            count += dynamic_cast<T*>(actor) != nullptr ? 1 : 0;
        }
        return count;
    }

    BossFinal* boss = nullptr;  ///< the scene's
};
}

// One frame of the scene's update and drawing while the boss spins over the player: the boss and
// its areas, the minions' rays and AI, the drops, the limbs' trails, the physics step and the bar.
static void BM_FinalFightFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    FinalFight fight;
    if (!fight.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
    if (!fight.Spinning())
    {
        state.SkipWithError("the boss never reached its spin (are the boss's sheets generated?)");
        return;
    }
    int spinning = 0;
    for (auto _ : state)
    {
        fight.Frame();
        spinning += fight.Spinning() ? 1 : 0;
    }
    state.counters["spinningFrames"] = spinning;
    state.counters["minions"] = fight.Count<RedRobot>() + fight.Count<BasicDroneEnemy>();
    state.counters["limbs"] = fight.Count<Limbs>();
    state.counters["drops"] =
        fight.scene->bloodSplash ? static_cast<double>(fight.scene->bloodSplash->drops.size()) : 0.0;
}
BENCHMARK(BM_FinalFightFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
