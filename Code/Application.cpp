#include "Application.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Config/Config.h"
#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Core/Files.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/Intro.h"
#include "Miscellaneous/Screens/PerfOverlay.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/AnimationTool/Anim.h"
#include "States/AnimationTool/AnimPreview.h"
#include "States/Game/Game.h"
#include "States/Game/Gameover.h"
#include "States/LevelEditor/LevelEditor.h"
#include "States/LevelSelector/GameSelector.h"
#include "States/Menu/Menu.h"
#include "States/SceneTitleCard.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Cursor.hpp>
#include <SFML/Window/Event.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace
{
constexpr float MaxFrameTime = 0.1f;  // seconds; a stall never becomes a huge physics step

struct CursorHolder
{
    sf::Image image;
    std::unique_ptr<sf::Cursor> cursor;
};
CursorHolder cursorHolder;
}

float AdvanceFrameTime(GameData& data, float rawDt)
{
    data.rawDt = rawDt;
    float t = rawDt;
    if (data.slowMotionRemaining > 0.0f)
    {
        // The frame in which the slow motion runs out is still scaled.
        data.slowMotionRemaining -= rawDt;
        t = static_cast<float>(data.timeScalePercent) / 100.0f * rawDt;
    }
    else
    {
        data.timeScalePercent = 100;
    }
    data.dt = std::min(t, MaxFrameTime);
    return data.dt;
}

void StartGame(GameData& data, const StartOptions& options)
{
    // Started twice, the first run's objects would be lost.
    SKARN_ASSERT(!data.window && !data.sceneManager && !data.assets && !data.input);
    if (data.window || data.sceneManager || data.assets || data.input)
    {
        return;
    }
    data.assets = new AssetManager();
    data.sceneManager = new SceneManager(&data);
    data.window = new sf::RenderWindow();
    data.frame = new sf::RenderTexture();
    data.input = new InputMap();
    data.input->gameData = &data;
    DesaturateShader::SetMainThread();

    OpenWindow(data);
    if (!options.capFrameRate)
    {
        data.window->setFramerateLimit(0);
    }
    InstallIcon(data);
    data.perfOverlay = new PerfOverlay();
    if (options.buildScenes)
    {
        InitGame(&data);
    }
    if (options.playIntro)
    {
        RunIntro(*data.window);
    }
    InstallCursor(data);
}

void StopGame(GameData& data)
{
    // First the scenes: a switch still running owns the ones it is leaving and entering.
    delete data.sceneManager;
    data.sceneManager = nullptr;
    delete data.settings;
    data.settings = nullptr;
    delete data.perfOverlay;
    data.perfOverlay = nullptr;
    delete data.input;
    data.input = nullptr;

    // GL objects while the window's context is still there.
    DesaturateShader::Destroy();
    DesaturateShader::SetMainThread(std::thread::id());

    data.windowView = nullptr;
    delete data.window;
    data.window = nullptr;
    // The window used the cursor until it closed.
    cursorHolder.cursor.reset();
    delete data.frame;
    data.frame = nullptr;
    delete data.assets;
    data.assets = nullptr;
}

void InitGame(GameData* data)
{
    for (int i = 0; i < FontCount; ++i)
    {
        const std::string path = AssetPaths::FontPath(i);
        if (!FileExists(path) || !FontTable()[static_cast<size_t>(i)].loadFromFile(path))
        {
            LogLine("Missing font " + path, LogLevel::Warning, true);
        }
    }

    // Every scene is built once, here, while no scene is current; the manager owns them for the run.
    SceneManager* scenes = data->sceneManager;
    if (scenes)
    {
        scenes->AddScene<GameSelector>("GameSelector");
        scenes->AddScene<Game>("Game");
        scenes->AddScene<Menu>("Menu");
        scenes->AddScene<Gameover>("Gameover");
        scenes->AddScene<LevelEditor>("LevelEditor");
        scenes->AddScene<Anim>("Anim");
        scenes->AddScene<AnimPreview>("Preview");
    }

    data->BindDefaultInputs();
    // The window mode Config.ini names is not applied here: the window opens borderless.
    ApplyConfig(data, LoadConfig());
    // After Config.ini: the settings file's volumes win. Lives for the run.
    data->settings = new Settings(data);

    // The menu is entered by the first switch, during the first frames of the main loop.
    if (scenes)
    {
        scenes->LoadScene("Menu");
    }

    LogLine("Everything loaded successfully !", LogLevel::Success, false);
}

void HandleWindowEvent(GameData& data, const sf::Event& event)
{
    if (event.type == sf::Event::Closed && data.window)
    {
        data.window->close();
    }

    if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::K && data.perfOverlay)
    {
        data.perfOverlay->CycleMode();
    }

    SceneManager* manager = data.sceneManager;
    if (!manager)
    {
        return;
    }
    // While the switch task may run, the current scene is the task's: no event goes near it.
    const int state = manager->state.load();
    if (state == SceneManager::Loading)
    {
        return;
    }
    if (auto* editor = dynamic_cast<LevelEditor*>(manager->current))
    {
        editor->HandleInput(event);
    }
    // Only a running scene hears events (read again: the editor may have asked for a switch); the
    // editor thus gets each one twice while it runs.
    if (manager->state.load() == SceneManager::Running && manager->current)
    {
        // The placeholder scenes host the settings overlay through their title card; the game scene
        // and the menu host it themselves.
        if (!dynamic_cast<Game*>(manager->current) && !dynamic_cast<Menu*>(manager->current))
        {
            SceneTitleCard::HandleSettingsEvent(data, event);
        }
        manager->current->HandleEvent(event);
    }
}

void RunFrame(GameData& data, float rawDt)
{
    UpdateFrame(data, rawDt);
    PresentFrame(data);
}

void UpdateFrame(GameData& data, float rawDt)
{
    const float dt = AdvanceFrameTime(data, rawDt);

    if (data.window)
    {
        sf::Event event;
        while (data.window->pollEvent(event))
        {
            HandleWindowEvent(data, event);
        }
    }

    // Not while the switch task may run: its OnEnter may be adding listeners.
    if (data.input && (!data.sceneManager || data.sceneManager->state.load() != SceneManager::Loading))
    {
        data.input->Update(dt);
    }

    if (data.perfOverlay)
    {
        data.perfOverlay->Update(dt);
        data.perfOverlay->AdvanceResetTimer(dt);
    }

    if (data.sceneManager)
    {
        data.sceneManager->Update(dt);
    }

    // Not while the switch task may run: its OnExit and OnEnter change the sound lists.
    if (!data.sceneManager || data.sceneManager->state.load() != SceneManager::Loading)
    {
        UpdateSoundEmitters();
    }
}

void PresentFrame(GameData& data)
{
    if (!data.window)
    {
        return;
    }
    data.window->clear(sf::Color(63, 70, 98, 255));
    data.DrawFrame();
    data.window->display();
}

void OpenWindow(GameData& data)
{
    data.frame->create(FrameWidth, FrameHeight);
    data.window->create(sf::VideoMode(FrameWidth, FrameHeight, 32), "SKARNVEIL", sf::Style::None);
    // Borderless at the full frame size: it belongs at the screen's origin, not centred off the edge.
    data.window->setPosition(sf::Vector2i(0, 0));
    data.window->setFramerateLimit(60);
    data.window->setKeyRepeatEnabled(false);
}

bool InstallIcon(GameData& data)
{
    // Read from the file itself, not through the texture cache, whose fallback picture would
    // otherwise become the icon of a missing or corrupt file.
    sf::Image icon;
    if (!FileExists(AssetPaths::Icon) || !icon.loadFromFile(AssetPaths::Icon) || icon.getSize().x == 0 ||
        icon.getSize().y == 0)
    {
        LogLine(std::string("No window icon: cannot read ") + AssetPaths::Icon, LogLevel::Warning, true);
        return false;
    }
    data.window->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    return true;
}

bool InstallCursor(GameData& data)
{
    // Built only from a real image: a missing file keeps the system cursor.
    if (!cursorHolder.image.loadFromFile(AssetPaths::Cursor) || cursorHolder.image.getSize().x == 0)
    {
        return false;
    }
    auto cursor = std::make_unique<sf::Cursor>();
    if (!cursor->loadFromPixels(cursorHolder.image.getPixelsPtr(), cursorHolder.image.getSize(),
                                sf::Vector2u(AssetPaths::CursorHotspotX, AssetPaths::CursorHotspotY)))
    {
        return false;
    }
    data.window->setMouseCursor(*cursor);
    cursorHolder.cursor = std::move(cursor);
    return true;
}

int RunGame()
{
    Random::SeedFromTime();
    Logger::Get();
    MinimumLogLevel = 5;

    GameData& data = *GetGameData();
    StartGame(data, {.playIntro = true});

    data.clock.restart();
    while (data.window->isOpen())
    {
        RunFrame(data, data.clock.restart().asSeconds());
    }

    data.perfOverlay->ReportSession();
    StopGame(data);
    return 0;
}
