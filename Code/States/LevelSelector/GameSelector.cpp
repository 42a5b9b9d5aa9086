/*
 * Runs the level selection screen: OnEnter builds the camera and pictures, Update polls the
 * buttons and moves the scenery, and a click stores the chosen level before the next scene is
 * requested. The camera is owned here and deleted on entry, on exit and in the destructor; the
 * pointer is cleared each time, so no later step deletes it twice. showCursor carries a request
 * from OnEnter to a later Update.
 */
#include "States/LevelSelector/GameSelector.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Assets/LevelSelectorAssetPaths.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>

GameSelector::GameSelector(GameData* data)
    : Scene(data), rider(SelectorAssets(data)), overlay(SelectorAssets(data)),
      riderAnimation(data ? data->assets : nullptr), elevator(SelectorAssets(data)),
      rope(SelectorAssets(data))
{}

GameSelector::~GameSelector()
{
    delete camera;
    camera = nullptr;
}

float GameSelector::WrapRopeTop(float top, float period)
{
    // The negated test also catches NaN, and it keeps a period of 0 out of the division below. A
    // top already above 0 on the screen stays where it is.
    if (!(period > 0.0f))
    {
        return std::fmin(top, 0.0f);
    }
    // With a period of 100, a top of 12 becomes 12 - 100 = -88, 250 becomes 250 - 300 = -50, and
    // exactly 200 becomes 0.
    if (top > 0.0f)
    {
        // As many whole periods as a loop of single steps would take, in one go.
        top -= std::ceil(top / period) * period;
        // Rounding can leave a sliver above the top.
        if (top > 0.0f)
        {
            top -= period;
        }
    }
    return top;
}

void GameSelector::OnEnter()
{
    // Entering twice without an exit would otherwise leak the first camera.
    delete camera;
    camera = nullptr;
    showCursor = true;
    Scene::OnEnter();

    camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}, 1.0f);
    camera->gameData = gameData;
    camera->SetZoom("SceneLoad", SceneLoadZoom);
    // View, target and position all start on the same point, so there is no gap between them on
    // the first frame.
    camera->view.setCenter(CameraCentre.x, CameraCentre.y);
    camera->target = CameraCentre;
    camera->position = CameraCentre;

    // The code below dereferences the asset cache and the loaded textures, so it cannot run
    // without them.
    if (!gameData || !gameData->assets)
    {
        return;
    }

    elevator.SetTexture(LevelSelectorAssetPaths::Elevator);
    elevator.SetScale({ElevatorScale, ElevatorScale});
    // The origin is the bottom centre, which is the point ElevatorPosition describes.
    elevator.SetOrigin({0.5f, 1.0f});
    elevator.SetPosition(ElevatorPosition);

    rope.SetTexture(LevelSelectorAssetPaths::Rope);
    rope.SetScale({1.0f, 1.0f});
    // Two periods tall, so a top anywhere within one period above the screen still covers the shaft.
    const sf::Vector2u ropeSize = rope.texture->getSize();
    // The rectangle is taller than the texture; SFML shows a second copy there only when the
    // texture is set to repeat.
    rope.sprite.setTextureRect({0, 0, static_cast<int>(ropeSize.x), static_cast<int>(ropeSize.y) * 2});
    rope.SetOrigin({0.5f, 0.0f});
    rope.SetPosition({ElevatorPosition.x, 0.0f});

    riderAnimation.Load(&rider.sprite, LevelSelectorAssetPaths::RiderAnimation, SpriteAnimation::Loop);
    riderAnchor = {elevator.position.x, elevator.position.y - RiderLift};
    rider.SetScale({-RiderScale, RiderScale});
    rider.SetPosition(riderAnchor);

    overlay.SetTexture(LevelSelectorAssetPaths::Overlay);
    const sf::Vector2u overlaySize = overlay.texture->getSize();
    // Guards the divisions against an empty texture. Each axis is scaled on its own, so the
    // overlay fills the frame without keeping its proportions.
    if (overlaySize.x > 0 && overlaySize.y > 0)
    {
        overlay.SetScale({static_cast<float>(FrameWidth) / static_cast<float>(overlaySize.x),
                          static_cast<float>(FrameHeight) / static_cast<float>(overlaySize.y)});
    }

    background.Init({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)},
                    gameData->assets->GetTexture(AssetPaths::MenuGrid));
    background.SetSpeeds(0.1f, 5.0f);
    background.SetAlphas(0.0f, 0.5f);
    background.SetScales(0.01f, 0.5f);
    background.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
}

void GameSelector::Update(float dt)
{
    Scene::Update(dt);
    // The request stays pending until there is a window, and is then cleared so the cursor is
    // shown once per entry.
    if (showCursor && gameData && gameData->window)
    {
        gameData->window->setMouseCursorVisible(true);
        showCursor = false;
    }

    // The buttons are updated first because their clicked flags are read further down in the same
    // frame.
    for (auto& [levelId, button] : mapSelector.buttons)
    {
        button.Update();
    }
    mapSelector.backButton.Update();

    elevator.drawOffset = elevatorSway.Update(dt);
    rope.drawOffset = ropeSway.Update(dt);

    riderAnimation.Update(dt);
    // Has to follow the sway update above, or the rider would trail the cabin by a frame. Adding
    // to the fixed anchor also keeps the offsets from piling up.
    rider.SetPosition(riderAnchor + elevator.drawOffset);

    background.Update(dt, gridDrift);

    // The cable moves down by a fixed step every frame and jumps back up by one period (half its
    // height) whenever its top would show: an endless descent that reads as the cabin rising.
    const float period = rope.sprite.getLocalBounds().height * 0.5f;
    // Local bounds ignore the sprite's scale, so the period matches screen pixels only while the
    // rope's scale is 1.
    rope.SetPosition({rope.position.x, WrapRopeTop(rope.position.y + ropeStep.y, period)});

    SceneManager* manager = gameData ? gameData->sceneManager : nullptr;
    for (auto& [levelId, button] : mapSelector.buttons)
    {
        if (button.clicked && gameData)
        {
            // The id exactly as keyed: the Game scene finds the file by its sanitised form.
            gameData->currentLevel = levelId;
            // Both copies of the choice are set before LoadScene is called, so they are in place
            // whenever the next scene starts to load.
            SelectedLevelId = levelId;
            if (manager)
            {
                manager->LoadScene("Game");
            }
            // The first clicked button in the container's order wins; leaving here prevents a
            // second request from another level or the back button.
            return;
        }
    }
    if (mapSelector.backButton.clicked && manager)
    {
        manager->LoadScene("Menu");
    }
}

void GameSelector::Draw(sf::RenderTarget& target)
{
    background.Draw(target);
    rope.Draw(target);
    elevator.Draw(target);
    rider.Draw(target);
    mapSelector.picture.Draw(target);
    for (const auto& [levelId, button] : mapSelector.buttons)
    {
        button.Draw(target);
    }
    mapSelector.backButton.Draw(target);
    overlay.Draw(target);
}

void GameSelector::OnExit()
{
    // The camera goes before the base class is called, so Scene::OnExit runs with a null camera,
    // as Scene::OnEnter does.
    delete camera;
    camera = nullptr;
    Scene::OnExit();
}
