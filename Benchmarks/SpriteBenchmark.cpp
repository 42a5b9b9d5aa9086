#include "BenchmarkStage.h"

#include "States/Game/Actor/Visual/BasicCube.h"

#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

// 1,000 level sprites over a 1920 x 1080 view: 600 plain ones (a third of them spinning), 300 tiled
// ones scrolling around the camera at layer sizes, and 100 through the Shimmer shader with its timer
// and tint. Run from the game's folder (scripts/bench.sh does).
namespace
{
void PlaceSprites(BenchmarkStage& stage)
{
    for (int i = 0; i < 1000; ++i)
    {
        const Vec2 at{static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)};
        auto* sprite = new SpriteActor(&stage.data, at);
        sprite->layer = (i % 5) - 2;
        if (i < 300)
        {
            sprite->textureName = "Assets/Shaders/Textures/ShimmerNoise.png";
            sprite->repeatX = true;
            sprite->repeatY = i % 2 == 0;
            sprite->repeatSize = {1920.0f, 360.0f};
            sprite->repeatScrollSpeed = {static_cast<float>(i % 40) - 20.0f, 0.0f};
        }
        else if (i < 400)
        {
            sprite->textureName = "Assets/Sprites/Icon.png";
            sprite->shaderName = "Shimmer";
            sprite->shaderEnabled = true;
            sprite->OnShaderChanged();
            for (ShaderUniform& uniform : sprite->uniforms)
            {
                if (uniform.name == "tint")
                {
                    uniform.vec4Value[0] = 0.2f + static_cast<float>(i % 8) * 0.1f;
                }
                if (uniform.name == "intensity")
                {
                    uniform.floatValue = 0.5f;
                }
            }
        }
        else
        {
            sprite->textureName = "Assets/Sprites/Icon.png";
            sprite->rotationVelocity = i % 3 == 0 ? 45.0f : 0.0f;
            sprite->scale = {0.5f, 0.5f};
        }
        sprite->refreshPending = true;
    }
}
}

// One frame: the scene updated and drawn, waited for on the GPU.
static void BM_SpriteFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("SpriteBenchmark", 2024u);
    GameCamera& camera = *stage.scene->camera;
    PlaceSprites(stage);

    int frame = 0;
    for (auto _ : state)
    {
        // The camera drifts, so the tiled areas follow it and their offsets change every frame.
        camera.view.setCenter(960.0f + static_cast<float>(frame % 600), 540.0f);
        stage.scene->Update(BenchmarkStage::Dt);
        stage.scene->Draw(stage.frame);
        glFinish();
        ++frame;
    }
    state.counters["sprites"] = static_cast<double>(stage.scene->GetActorsOfType<SpriteActor>().count);
}
BENCHMARK(BM_SpriteFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The same sprites updated only: scrolling, spinning and the shader clocks.
static void BM_SpriteUpdateOnly(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    BenchmarkStage stage("SpriteBenchmark", 2024u);
    PlaceSprites(stage);
    for (auto _ : state)
    {
        stage.scene->Update(BenchmarkStage::Dt);
    }
}
BENCHMARK(BM_SpriteUpdateOnly)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
