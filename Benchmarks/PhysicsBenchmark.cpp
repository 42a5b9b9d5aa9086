#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// A level-sized world: 1,000 static platforms over a ground, 200 dynamic bodies resting and tumbling on them, and
// 50 ray casts a frame, stepped once per frame as a scene does. Argument 0: one 2.4 step with the
// sub-steps as position iterations; 1: the sub-steps as three whole steps of 1/180 s. The ray sensors
// case casts the same 50 rays through Raycaster, as actors do each update.

namespace
{

constexpr float TimeStep = 1.0f / 60.0f;
constexpr int SubSteps = 3;
constexpr int PlatformColumns = 40;
constexpr int PlatformRows = 25;
constexpr int DynamicBodies = 200;
constexpr int RaysPerFrame = 50;

struct Level
{
    b2WorldId world;
    std::vector<b2BodyId> bodies;
    std::vector<b2BodyId> movers;

    explicit Level(bool splitSubSteps)
    {
        b2WorldDef def = b2DefaultWorldDef();
        def.gravity = {0.0f, -9.81f};
        def.splitSubSteps = splitSubSteps;
        world = b2CreateWorld(&def);
        b2World_EnableSleeping(world, false);
        // Platforms 128 x 24 px on a 160 x 120 px grid (6400 x 3000 px).
        for (int row = 0; row < PlatformRows; ++row)
        {
            for (int column = 0; column < PlatformColumns; ++column)
            {
                const float x = static_cast<float>(column) * 160.0f + static_cast<float>(row % 2) * 40.0f;
                const float y = static_cast<float>(row) * 120.0f;
                const b2BodyId platform =
                    Physics::CreateBody(world, 0, {x, y, 0.0f, 0.0f, 0.0f}, nullptr, false);
                Physics::AddBox(platform, {0.0f, 0.0f, 0.0f, 128.0f, 24.0f}, "Platform");
                bodies.push_back(platform);
            }
        }
        // A ground under everything, so nothing falls out of the level while the benchmark runs.
        const b2BodyId ground =
            Physics::CreateBody(world, 0, {3200.0f, 3100.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
        Physics::AddBox(ground, {0.0f, 0.0f, 0.0f, 6600.0f, 40.0f}, "Platform");
        bodies.push_back(ground);
        // Boxes, circles and capsules like enemies, limbs and blood, dropped above the platforms.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0.0f, 6200.0f);
        std::uniform_int_distribution<int> row(0, PlatformRows - 1);
        for (int i = 0; i < DynamicBodies; ++i)
        {
            const float x = across(random);
            const float y = static_cast<float>(row(random)) * 120.0f - 60.0f;
            const b2BodyId body =
                Physics::CreateBody(world, 1, {x, y, 0.0f, 0.0f, 0.0f}, nullptr, i % 3 == 2);
            switch (i % 3)
            {
            case 0:
                Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 24.0f, 24.0f}, "Limb");
                break;
            case 1:
                Physics::AddCircle(body, {}, 10.0f, "Projectile");
                break;
            default:
                Physics::AddCapsule(body, {0.0f, 0.0f, 0.0f, 30.0f, 60.0f}, 0.0f, "Enemy");
                Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, 60.0f, 60.0f}, "PlayerSensor");
                break;
            }
            bodies.push_back(body);
            movers.push_back(body);
        }
        for (int i = 0; i < 60; ++i)
        {
            b2World_Step(world, TimeStep, SubSteps);
        }
    }

    ~Level()
    {
        for (b2BodyId body : bodies)
        {
            Physics::DestroyBody(body);
        }
        b2DestroyWorld(world);
    }

    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    /// Ground and wall probes from the movers, as their ray sensors cast them.
    int CastRays(int frame) const
    {
        static const uint64_t LevelGeometry = 0x1;
        int hits = 0;
        std::vector<b2BodyId> ignore(1);
        for (int i = 0; i < RaysPerFrame; ++i)
        {
            const b2BodyId body = movers[static_cast<size_t>((frame * RaysPerFrame + i) % DynamicBodies)];
            ignore[0] = body;
            const Vec2 origin = Physics::ToPixels(b2Body_GetPosition(body));
            const Vec2 translation =
                i % 2 == 0 ? Vec2{0.0f, 154.0f} : Vec2{i % 4 == 1 ? 300.0f : -300.0f, 0.0f};
            RayHit hit;
            hits +=
                Physics::RayCast(world, origin, translation, &hit, &LevelGeometry, &ignore, nullptr) ? 1 : 0;
        }
        return hits;
    }
};

void BM_PhysicsFrame(benchmark::State& state)
{
    Level level(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(level.CastRays(frame++));
        b2World_Step(level.world, TimeStep, SubSteps);
    }
    state.SetLabel(state.range(0) != 0 ? "3 x Step(1/180)" : "Step(1/60, 8, 3)");
}

void BM_PhysicsStepOnly(benchmark::State& state)
{
    Level level(state.range(0) != 0);
    for (auto _ : state)
    {
        b2World_Step(level.world, TimeStep, SubSteps);
    }
    state.SetLabel(state.range(0) != 0 ? "3 x Step(1/180)" : "Step(1/60, 8, 3)");
}

void BM_PhysicsRaysOnly(benchmark::State& state)
{
    Level level(false);
    int frame = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(level.CastRays(frame++));
    }
    state.SetLabel("50 rays");
}

// 25 movers with a ground ray and a wall ray each: 50 rays per Update, without the debug view.
void BM_PhysicsRaycasters(benchmark::State& state)
{
    Level level(false);
    GameData gameData;
    gameData.worldId = level.world;
    gameData.debugDraw = false;
    std::vector<Raycaster> raycasters;
    for (int i = 0; i < RaysPerFrame / 2; ++i)
    {
        Raycaster& rays = raycasters.emplace_back(level.movers[static_cast<size_t>(i)], &gameData);
        rays.AddRay("Ground", {0.0f, 1.0f}, 154.0f, {});
        rays.AddRay("Wall", {i % 2 == 0 ? 1.0f : -1.0f, 0.0f}, 300.0f, {});
    }
    for (auto _ : state)
    {
        for (Raycaster& rays : raycasters)
        {
            rays.Update();
        }
        benchmark::DoNotOptimize(raycasters.front().rays.begin()->second.hit);
    }
    state.SetLabel("50 rays through Raycaster");
}

}

BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsRaysOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsRaycasters)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
