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

// A scene of its own, current on a manager of its own, run from the game's folder: a floor of
// FloorPieces colliders side by side, and the player running right on it, held keys D and LShift
// from a scripted source.
class RunningPlayer
{
public:
    RunningPlayer()
    {
        MinimumLogLevel = 5;  // silent, as the game runs
        setenv("ALSOFT_DRIVERS", "null", 0);
        DesaturateShader::SetMainThread();
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        data.debugDraw = false;
        data.assets = &assets;
        data.timeScalePercent = 100;
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>("Run");
        scene = manager->scenes.at("Run");
        manager->current = scene;
        scene->OnEnter();
        scene->camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});

        for (int i = 0; i < FloorPieces; ++i)
        {
            auto* piece = new ActorLevelFloorCollider(
                &data, {(static_cast<float>(i) + 0.5f) * PieceWidth, FloorTop + 40.0f});
            piece->size = {PieceWidth, 80.0f};
            piece->ApplyProperties();
        }
        player = SpawnPlayerAt(&data, Spawn);
        if (!player)
        {
            return;
        }
        // The run outlasts the health drain (45 s), which would end it in a death.
        player->healthDrain = 0.0f;
        SetInputSource(&keys);
        keys.SetKey(sf::Keyboard::D, true);
        keys.SetKey(sf::Keyboard::LShift, true);
        // Half a second to land, turn and reach running speed.
        for (int i = 0; i < 30; ++i)
        {
            Update();
        }
    }
    ~RunningPlayer()
    {
        SetInputSource(nullptr);
        manager->current = nullptr;
        scene->OnExit();
        delete scene->camera;
        scene->camera = nullptr;
        manager.reset();
        DesaturateShader::SetMainThread(std::thread::id());
    }
    RunningPlayer(const RunningPlayer&) = delete;
    RunningPlayer& operator=(const RunningPlayer&) = delete;

    /// What the scene does for the player in one update: its own frame, then the world's step with
    /// the contact and sensor reports handed back to it.
    void Update()
    {
        player->Update(Dt);
        scene->StepPhysics();
    }

    GameData data;
    AssetManager assets;
    sf::RenderTexture frame;
    std::unique_ptr<SceneManager> manager;
    Scene* scene = nullptr;    ///< owned by the manager
    Player* player = nullptr;  ///< the scene's
    ScriptedInputSource keys;
};

bool HasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY"))
    {
        return true;
    }
    state.SkipWithError("needs a display for GL (Xvfb is fine)");
    return false;
}
}

// One player update and one physics step while running across the floor's colliders: the rays,
// the contacts of the box with each piece it crosses, the animation and sounds.
static void BM_PlayerRunUpdate(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    RunningPlayer run;
    if (!run.player)
    {
        state.SkipWithError("the player could not be made (run from the game's folder)");
        return;
    }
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

BENCHMARK_MAIN();
