#include "States/Game/Game.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/PlayerSpawning.h"
#include "States/Game/PlayerStart.h"
#include "States/Game/SelectedLevel.h"
#include "States/Game/SnapshotActors.h"
#include "States/Game/SpawnRecords.h"
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Level/LevelFiles.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr Vec2 FrameCentre{FrameWidth * 0.5f, FrameHeight * 0.5f};  // pixels

/// Puts the view, the follow target and the smoothed centre on one point: the view jumps there.
void PlaceCamera(GameCamera& camera, Vec2 centre)
{
    camera.view.setCenter(centre.x, centre.y);
    camera.target = centre;
    camera.position = centre;
}
}

Game::Game(GameData* data) : Scene(data)
{
    parallaxEnabled = true;
    cameraBlockersEnabled = true;
    bloodEnabled = true;
}

Game::~Game()
{
    if (const auto listeners = debugListeners.lock())
    {
        listeners->Remove(debugListenerId);
    }
    delete camera;
    camera = nullptr;
}

void Game::OnEnter()
{
    delete camera;
    camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}, 1.0f);
    camera->gameData = gameData;
    PlaceCamera(*camera, FrameCentre);

    Scene::OnEnter();
    player = nullptr;

    // Read once: the selection may change on the main thread for the next visit.
    const std::string levelId = SelectedLevelId;
    if (gameData)
    {
        gameData->currentLevel = levelId;
    }

    LevelSnapshot level;
    if (LoadLevelSnapshot(levelId, level))
    {
        BuildLevel(level);
        // Unlike other lines, shown unless logging is silenced altogether.
        LogLine("Game loaded level from editor snapshot: " + levelId, LogLevel::Success, false);
    }
    else
    {
        LogLine("Could not load level snapshot '" + levelId + "'. Fallback to default test scene.",
                LogLevel::Warning, true);
    }

    if (player)
    {
        const float height = player->GetBounds().height;
        PlaceCamera(*camera, {player->position.x, player->position.y - CameraLiftInPlayerHeights * height});
    }

    parallaxEnabled = true;
    SortActorsByLayer();
    // The mask is drawn with GL, which a context without a window (a test) cannot have; the first
    // draw builds it then.
    if (bloodEnabled && gameData && gameData->window)
    {
        BuildBloodCollisionMask();
    }
}

void Game::BuildLevel(const LevelSnapshot& level)
{
    // Lives for this entry only: stored ids to the actors built for them; a repeated id keeps the last.
    std::map<std::string, Actor*> built;
    for (const ObjectSnapshot& object : level.objects)
    {
        if (Actor* actor = CreateActorFromSnapshot(gameData, object))
        {
            built[object.objectId] = actor;
        }
    }
    ResolveSnapshotReferences(level.objects, built);

    const std::optional<Vec2> start = ChoosePlayerStart(level.objects);
    player = start ? SpawnPlayerAt(gameData, *start) : MakePlayer(gameData);

    // The enemies belong to the scene from their construction; the list only collects them.
    std::vector<Actor*> spawned;
    for (const ObjectSnapshot& object : level.objects)
    {
        EnemySpawnRecord spawn;
        if (ReadEnemySpawnRecord(object, spawn))
        {
            LevelEnemySpawn::SpawnEnemies(gameData, player, {spawn.x, spawn.y}, spawn.radius, spawn.count,
                                          spawn.type, spawned, nullptr);
        }
    }
}

void Game::Update(float dt)
{
    AddDebugListener();
    Scene::Update(dt);
    if (camera)
    {
        if (player)
        {
            camera->target = ApplyCameraBlockers(player->cameraPoint);
        }
        camera->Update();
    }
    if (gameData && gameData->window)
    {
        gameData->window->setMouseCursorVisible(false);
    }
}

void Game::AddDebugListener()
{
    if (!gameData || !gameData->input)
    {
        return;
    }
    Input& debug = (*gameData->input)["DEBUG"];
    if (!debug.onPressed || debugListeners.lock() == debug.onPressed)
    {
        return;
    }
    // The action's record was replaced (a rebinding) or never heard of us: one listener, in the
    // list that is live now.
    if (const auto old = debugListeners.lock())
    {
        old->Remove(debugListenerId);
    }
    debugListenerId = debug.onPressed->Add(this, &Game::OnDebugAction);
    debugListeners = debug.onPressed;
}

void Game::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    const sf::View saved = target.getView();
    target.setView(target.getDefaultView());
    if (gameData && gameData->settings && gameData->settings->open)
    {
        gameData->settings->Draw(target);
    }
    target.setView(saved);
}

void Game::OnKeyPressed(sf::Keyboard::Key key)
{
    Scene::OnKeyPressed(key);
    Settings* settings = gameData ? gameData->settings : nullptr;
    if (key != sf::Keyboard::Escape || !settings)
    {
        return;
    }
    if (settings->open)
    {
        settings->open = false;
        settings->selectedSlider = -1;
    }
    else
    {
        settings->open = true;
        settings->tab = 0;
        settings->selectedSlider = 0;
    }
}

void Game::OnMouseButtonPressed(sf::Event::MouseButtonEvent button)
{
    Settings* settings = gameData ? gameData->settings : nullptr;
    if (button.button != sf::Mouse::Left || !settings || !settings->open)
    {
        return;
    }
    // Where the mouse is now, which may differ from where the press was queued.
    const sf::Vector2i mouse = GetInputSource().GetMousePosition(gameData->window);
    settings->OnMouseButtonPressed(OverlayPoint(mouse.x, mouse.y));
}

void Game::OnMouseMoved(sf::Event::MouseMoveEvent move)
{
    Settings* settings = gameData ? gameData->settings : nullptr;
    if (!settings || !settings->open)
    {
        return;
    }
    settings->OnMouseMoved(OverlayPoint(move.x, move.y),
                           GetInputSource().IsMouseButtonPressed(sf::Mouse::Left));
}

void Game::OnDebugAction(Input) {}

Vec2 Game::OverlayPoint(int x, int y) const
{
    if (!gameData || !gameData->window)
    {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    const sf::Vector2f point = gameData->window->mapPixelToCoords({x, y}, gameData->window->getDefaultView());
    return {point.x, point.y};
}
