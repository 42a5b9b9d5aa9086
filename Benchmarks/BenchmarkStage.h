#pragma once

#include "States/Game/Actor/Player/Player.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

/// False, with the benchmark marked skipped, when there is no display for GL.
inline bool HasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY"))
    {
        return true;
    }
    state.SkipWithError("needs a display for GL (Xvfb is fine)");
    return false;
}

// A scene of its own, current on a manager of its own, with a game camera, a full-size frame to draw
// into and scripted keys, run from the game's folder. Silent, as the game runs; random draws start
// from seed so that runs compare. With blood the scene makes its blood layer when it is entered.
class BenchmarkStage
{
public:
    static constexpr float Dt = 1.0f / 60.0f;  ///< seconds

    BenchmarkStage(const std::string& sceneName, unsigned seed, bool blood = false)
    {
        MinimumLogLevel = 5;
        setenv("ALSOFT_DRIVERS", "null", 0);
        DesaturateShader::SetMainThread();
        Random::Seed(seed);
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        data.debugDraw = false;
        data.assets = &assets;
        data.timeScalePercent = 100;
        data.rawDt = Dt;
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>(sceneName);
        scene = manager->scenes.at(sceneName);
        manager->current = scene;
        scene->bloodEnabled = blood;
        scene->OnEnter();
        scene->camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
        SetInputSource(&keys);
    }
    ~BenchmarkStage()
    {
        SetInputSource(nullptr);
        manager->current = nullptr;
        scene->OnExit();
        delete scene->camera;
        scene->camera = nullptr;
        manager.reset();
        DesaturateShader::SetMainThread(std::thread::id());
    }
    BenchmarkStage(const BenchmarkStage&) = delete;
    BenchmarkStage& operator=(const BenchmarkStage&) = delete;

    /// A box collider: centre and size in pixels.
    ActorLevelFloorCollider* Block(Vec2 centre, Vec2 size)
    {
        auto* block = new ActorLevelFloorCollider(&data, centre);
        block->size = size;
        block->ApplyProperties();
        return block;
    }
    /// pieces colliders side by side from x 0, each pieceWidth wide and 80 px thick, their tops at top.
    void Floor(int pieces, float pieceWidth, float top)
    {
        for (int i = 0; i < pieces; ++i)
        {
            Block({(static_cast<float>(i) + 0.5f) * pieceWidth, top + 40.0f}, {pieceWidth, 80.0f});
        }
    }

    /// Tops the blood layer up to count live drops that never die, spawned in rows of 60 from left
    /// (31 px apart, rows 8 px apart downward) with no speed of their own: drops that fell onto a
    /// floor are replaced every frame.
    void KeepDrops(int count, Vec2 left)
    {
        BloodSplashSystem* blood = scene->bloodSplash;
        if (!blood)
        {
            return;
        }
        for (int i = 0; static_cast<int>(blood->drops.size()) < count; ++i)
        {
            blood->spawnedThisFrame = 0;
            blood->SpawnBlood(
                {left.x + static_cast<float>(i % 60) * 31.0f, left.y + static_cast<float>(i / 60) * 8.0f},
                {1.0f, 0.0f}, 0.11f);
            ::Blood* drop = blood->drops.back();
            drop->velocity = {0.0f, 0.0f};
            drop->lifetime = 1e9f;
        }
    }

    GameData data;
    AssetManager assets;
    sf::RenderTexture frame;
    std::unique_ptr<SceneManager> manager;
    Scene* scene = nullptr;    ///< owned by the manager
    Player* player = nullptr;  ///< the scene's
    ScriptedInputSource keys;
};
