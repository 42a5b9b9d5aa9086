#include "Miscellaneous/SceneManager.h"

#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Core/Files.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/PerfOverlay.h"
#include "Miscellaneous/Screens/TileTransition.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <system_error>

namespace
{
// Runs one scene operation on the switch task; a failure is logged and the switch goes on with
// whatever the scene managed to build.
template <typename Operation>
void RunGuarded(const std::string& what, Operation operation)
{
    try
    {
        operation();
    }
    catch (const std::exception& exception)
    {
        LogLine("Scene switch: " + what + " failed: " + exception.what(), LogLevel::Error, true);
    }
    catch (...)
    {
        LogLine("Scene switch: " + what + " failed with an unknown exception", LogLevel::Error, true);
    }
}
}

SceneManager::SceneManager(GameData* data) : gameData(data), snapshot(new sf::Texture())
{
    transition = new TileTransition(snapshot);
    transition->Layout();

    if (gameData)
    {
        gameData->worldDef = b2DefaultWorldDef();
        gameData->worldDef.gravity = {0.0f, -9.81f};
    }

    // Capsules keep the default (not drawn) and strings draw nothing. The callbacks draw into the
    // render target passed as context, which the scene sets for each draw.
    debugDraw = b2DefaultDebugDraw();
    debugDraw.DrawPolygonFcn = DebugDrawPolygon;
    debugDraw.DrawSolidPolygonFcn = DebugDrawSolidPolygon;
    debugDraw.DrawCircleFcn = DebugDrawCircle;
    debugDraw.DrawSolidCircleFcn = DebugDrawSolidCircle;
    debugDraw.DrawSegmentFcn = DebugDrawSegment;
    debugDraw.DrawTransformFcn = DebugDrawTransform;
    debugDraw.DrawPointFcn = DebugDrawPoint;
    debugDraw.drawShapes = true;
    debugDraw.drawJoints = true;
    debugDraw.drawMass = true;
    debugDraw.context = nullptr;

    // A missing splash or noise file leaves an empty texture (no splash) or a silent noise.
    splash = new sf::Texture();
    if (FileExists(SplashPath))
    {
        splash->loadFromFile(SplashPath);
    }
    loadingScreen = new LoadingScreen(*splash);

    if (FileExists(NoisePath))
    {
        noiseBuffer.loadFromFile(NoisePath);
    }
    noiseSound.setBuffer(noiseBuffer);
    noiseSound.setLoop(true);
    noiseSound.setVolume(0.0f);
    noiseSound.play();
}

SceneManager::~SceneManager()
{
    WaitForSwitchTask();
    // The scene current at shutdown is left as a switch leaves it; then every scene goes.
    if (current)
    {
        RunGuarded("OnExit at shutdown", [this] { current->OnExit(); });
        current = nullptr;
    }
    next = nullptr;
    for (auto& [name, scene] : scenes)
    {
        delete scene;
    }
    scenes.clear();
    noiseSound.stop();
    delete loadingScreen;
    delete transition;
    delete splash;
    delete snapshot;
}

bool SceneManager::LoadScene(std::string name)
{
    if (state.load() == Loading)
    {
        return false;
    }

    const auto found = scenes.find(name);
    if (found == scenes.end())
    {
        LogLine("LoadScene: Scene '" + name + "' not found", LogLevel::Error, true);
        return false;
    }

    next = found->second;
    CaptureTransitionSnapshot(false);
    state.exchange(OutTransition);
    return true;
}

void SceneManager::CaptureTransitionSnapshot(bool growing)
{
    if (!current)
    {
        // The very first switch: nothing to break up, so the tiles vanish at once.
        transition->duration = TransitionTime;
        transition->time = 0.0f;
        transition->growing = growing;
        transition->Update(TransitionTime);
        return;
    }

    // A scene just entered lays itself out once before its first picture is taken.
    if (growing)
    {
        current->Update(0.0f);
    }
    if (sf::RenderTexture* frame = gameData ? gameData->frame : nullptr)
    {
        current->Draw(*frame);
    }
    CopyFrameToSnapshot();
    transition->Start(TransitionTime, growing);
}

void SceneManager::Update(float dt)
{
    const float t = std::clamp(dt, 0.0f, 1.0f);

    if (state.load() != Running)
    {
        loadingScreen->Update(dt);
        FadeNoise(NoiseVolume, t);
    }

    switch (state.load())
    {
    case OutTransition:
        if (!transition->IsFinished())
        {
            transition->Update(dt);
        }
        FadeNoise(NoiseVolume, t);
        if (transition->IsFinished())
        {
            state.exchange(Loading);
            StartSwitchTask();
        }
        break;

    case Loading:
        if (!loadTask.valid() || loadTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        {
            bool completed = false;
            try
            {
                completed = loadTask.valid() && loadTask.get();
            }
            catch (const std::exception& exception)
            {
                LogLine(std::string("Scene switch: the task failed: ") + exception.what(), LogLevel::Error,
                        true);
            }
            // Never leave the loading screen up for good: the new scene runs with what it built.
            if (!completed)
            {
                LogLine("Scene switch: the task did not complete; showing the scene as it is",
                        LogLevel::Warning, true);
            }
            state.exchange(InTransition);
            CaptureTransitionSnapshot(true);
        }
        break;

    case InTransition:
        if (!transition->IsFinished())
        {
            transition->Update(dt);
        }
        if (transition->IsFinished())
        {
            state.exchange(Running);
        }
        FadeNoise(0.0f, t);
        break;

    case Running:
        if (current)
        {
            if (gameData)
            {
                gameData->windowView = gameData->window ? &gameData->window->getView() : nullptr;
            }
            current->Update(dt);
        }
        noiseSound.setVolume(0.0f);
        break;

    default:
        break;
    }

    if (gameData && gameData->perfOverlay)
    {
        gameData->debugDraw = gameData->perfOverlay->detailed;
    }
}

void SceneManager::DrawInto(sf::RenderTarget& target)
{
    const int now = state.load();
    if (now != Running)
    {
        target.setView(target.getDefaultView());
        loadingScreen->Draw(target);
        if (now != Loading)
        {
            DrawTiles(target);
        }
        return;
    }

    if (!current)
    {
        return;
    }
    current->Draw(target);

    if (overlayTransition)
    {
        // The running scene becomes the tiles' picture every frame while a level object runs them.
        CopyFrameToSnapshot();
        target.setView(target.getDefaultView());
        loadingScreen->Draw(target);
        DrawTiles(target);
    }
}

void SceneManager::WaitForSwitchTask()
{
    if (loadTask.valid())
    {
        loadTask.wait();
    }
}

void SceneManager::StartSwitchTask()
{
    try
    {
        const bool drawing = gameData && (gameData->window || gameData->frame);
        loadTask = std::async(std::launch::async, [this, drawing] {
            // One GL context of the task's own for the whole switch. Without it, the graphics
            // library borrows its shared context for every texture call and makes a new context for
            // every render texture the scenes draw into, all beside the main thread's drawing.
            std::optional<sf::Context> context;
            if (drawing)
            {
                context.emplace();
            }
            return RunSwitch();
        });
    }
    catch (const std::system_error& error)
    {
        // No thread to be had: switch on this thread rather than never.
        LogLine(std::string("Scene switch: no task thread (") + error.what() + "); switching in place",
                LogLevel::Error, true);
        std::promise<bool> done;
        done.set_value(RunSwitch());
        loadTask = done.get_future();
    }
}

bool SceneManager::RunSwitch()
{
    const auto nameOf = [this](const Scene* scene) {
        for (const auto& [name, registered] : scenes)
        {
            if (registered == scene)
            {
                return name;
            }
        }
        return std::string("?");
    };

    if (current)
    {
        RunGuarded("OnExit of '" + nameOf(current) + "'", [this] { current->OnExit(); });
    }
    current = next;
    next = nullptr;
    if (current)
    {
        RunGuarded("OnEnter of '" + nameOf(current) + "'", [this] { current->OnEnter(); });
    }
    return true;
}

void SceneManager::CopyFrameToSnapshot()
{
    sf::RenderTexture* frame = gameData ? gameData->frame : nullptr;
    if (!frame)
    {
        return;
    }
    frame->display();
    if (snapshot->getSize() != frame->getSize())
    {
        snapshot->create(frame->getSize().x, frame->getSize().y);
    }
    snapshot->update(frame->getTexture());
}

void SceneManager::FadeNoise(float towards, float t)
{
    // towards is 0..100 before the player's effects volume scales it.
    const float target = towards * AudioVolumes::Sfx() / 100.0f;
    const float volume = noiseSound.getVolume();
    noiseSound.setVolume(volume + (target - volume) * t);
}

void SceneManager::DrawTiles(sf::RenderTarget& target)
{
    target.setView(target.getDefaultView());
    transition->Draw(target);
}
