#include "BenchmarkStage.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr float Dt = 1.0f / 60.0f;  // seconds

// A static platform of the level, drawn as a plain rectangle.
class Platform : public Actor
{
public:
    Platform(GameData* data, Vec2 centre, Vec2 size) : Actor(data, centre), size(size)
    {
        body = Physics::CreateBody(data->worldId, 0, {centre.x, centre.y, 0.0f, 0.0f, 0.0f}, this, true);
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, size.x, size.y}, "Platform");
        shape.setSize({size.x, size.y});
        shape.setOrigin(size.x / 2.0f, size.y / 2.0f);
        shape.setPosition(centre.x, centre.y);
        shape.setFillColor(sf::Color(92, 96, 110));
    }
    void Draw(sf::RenderTarget& target) override { target.draw(shape); }

private:
    Vec2 size;
    sf::RectangleShape shape;
};

// A level-sized scene, current on a manager of its own, run from the game's folder: 40 placed
// emitters (half fire, half long-lived smoke: about 6,000 particles), 200 static platforms and
// 150 of the player's limbs, each trailing fire or smoke, landing on them.
class GoreScene
{
public:
    GoreScene()
    {
        MinimumLogLevel = 5;  // silent, as the game runs
        setenv("ALSOFT_DRIVERS", "null", 0);
        DesaturateShader::SetMainThread();
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        data.debugDraw = false;
        data.assets = &assets;
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>("Gore");
        scene = manager->scenes.at("Gore");
        manager->current = scene;
        scene->OnEnter();
        Random::Seed(7u);

        for (int i = 0; i < 200; ++i)
        {
            const float x = 60.0f + static_cast<float>(i % 20) * 95.0f;
            const float y = 260.0f + static_cast<float>(i / 20) * 80.0f;
            new Platform(&data, {x, y}, {70.0f, 14.0f});
        }
        for (int i = 0; i < 40; ++i)
        {
            auto* emitter = new LevelParticle(&data, {40.0f + static_cast<float>(i) * 46.0f, 1040.0f});
            emitter->rotation = -90;
            emitter->dispersion = {20.0f, 4.0f};
            if (i % 2 == 0)
            {
                emitter->type = LevelParticle::Smoke;
                emitter->lifetime = 2.2f;
                emitter->scale = {0.5f, 0.5f};
            }
            emitter->ApplyParticleType();
        }

        LimbSpawner spawner(&data);
        int index = 0;
        for (const auto& entry : std::filesystem::directory_iterator(GoreAssetPaths::PlayerLimbsFolder))
        {
            spawner.RegisterPrefabWithParams(std::to_string(index++), entry.path().string(), {0.25f, 0.25f},
                                             {0.5f, 0.5f}, 1.0f);
        }
        for (int i = 0; i < 150 && index > 0; ++i)
        {
            const Vec2 at(80.0f + static_cast<float>(i % 30) * 60.0f,
                          100.0f + static_cast<float>(i / 30) * 40.0f);
            spawner.SpawnPrefab(std::to_string(i % index), at, i % 2, RandomLimbDirection);
        }
        // Two seconds in: the limbs have landed and the emitters are full.
        for (int i = 0; i < 120; ++i)
        {
            Frame();
        }
    }
    ~GoreScene()
    {
        manager.reset();
        DesaturateShader::SetMainThread(std::thread::id());
    }
    GoreScene(const GoreScene&) = delete;
    GoreScene& operator=(const GoreScene&) = delete;

    void Frame()
    {
        scene->Update(Dt);
        scene->Draw(frame);
    }

    [[nodiscard]] size_t LiveParticles() const
    {
        size_t count = 0;
        for (LevelParticle* emitter : scene->GetActorsOfType<LevelParticle>())
        {
            count += emitter->particles.particles.size();
        }
        return count;
    }

    GameData data;
    AssetManager assets;
    sf::RenderTexture frame;
    std::unique_ptr<SceneManager> manager;
    Scene* scene = nullptr;  ///< owned by the manager
};

}

// One frame (scene update with its physics step, then its drawing) from 2 s to 8 s of game time:
// the fire trails turn to smoke at 6 s on the way.
static void BM_EffectsFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GoreScene gore;
    state.counters["particles"] = static_cast<double>(gore.LiveParticles());
    state.counters["limbs"] = static_cast<double>(gore.scene->GetActorsOfType<Limbs>().count);
    for (auto _ : state)
    {
        gore.Frame();
    }
    state.counters["particlesAtEnd"] = static_cast<double>(gore.LiveParticles());
}
BENCHMARK(BM_EffectsFrame)->Iterations(360)->Unit(benchmark::kMillisecond);

// The same frames without the drawing: what the particles, limbs and physics cost on their own.
static void BM_EffectsUpdateOnly(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    GoreScene gore;
    for (auto _ : state)
    {
        gore.scene->Update(Dt);
    }
    state.counters["particlesAtEnd"] = static_cast<double>(gore.LiveParticles());
}
BENCHMARK(BM_EffectsUpdateOnly)->Iterations(360)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
