#include "Arena/ArenaScene.h"
#include "Arena/FrameCounterProperty.h"
#include "Support/UndrawnFrame.h"

#include "Application.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

// The test arena: the game's own start-up without the intro, then straight into the arena scene with
// the layout SKARN_ARENA_LAYOUT names. Built with the tests only, never shipped.
// With SKARN_ARENA_FIXED_STEP set, every frame counts as 1/60 s whatever the clock says: the physics
// world always steps 1/60 s per update, so on a loaded machine drops, timers and flashes keep pace
// with it and a test sees the same play at any frame rate. The frame count is published on the window
// so a test also waits in those frames.
// With SKARN_ARENA_PLAYER_AT set to "x,y" (pixels, y down), the player of the first level that runs
// is put there once, as an in-process test puts it: on a trigger the test wants reached, say.
// The test driving it may have frames go undrawn while it waits in game time (FrameCounterProperty's
// "_SKARN_DRAW"): the frames up to the one it names are updated as the game updates them, with what
// a draw changes besides the picture (KeepDrawSideState), and not displayed, so not held to the
// window's 60 frames a second either; that one is drawn, and the game waits on it until the test asks
// for more. So a test looking every so many frames sees exactly those frames. A switch's frames are
// always drawn (MayGoUndrawn). Without a request every frame is drawn, as the game draws them.
namespace
{
std::optional<Vec2> ReadPlace(const char* text)
{
    float x = 0.0f;
    float y = 0.0f;
    if (text == nullptr || std::sscanf(text, "%f,%f", &x, &y) != 2)
    {
        return std::nullopt;
    }
    return Vec2{x, y};
}

/// True once the running game scene's player stands at place.
bool PutPlayer(GameData& data, Vec2 place)
{
    auto* game = dynamic_cast<Game*>(data.sceneManager->current);
    if (game == nullptr || game->player == nullptr ||
        data.sceneManager->state.load() != SceneManager::Running)
    {
        return false;
    }
    game->player->position = place;
    game->player->SyncBodyTransform();
    return true;
}
}

int main()
{
    constexpr float FixedStep = 1.0f / 60.0f;  // seconds
    const bool fixedStep = std::getenv("SKARN_ARENA_FIXED_STEP") != nullptr;

    Random::SeedFromTime();
    Logger::Get();
    MinimumLogLevel = 5;

    GameData& data = *GetGameData();
    StartGame(data);
    // Asked for after InitGame's switch to the menu, which it replaces before it ever starts.
    data.sceneManager->AddScene<ArenaScene>("Arena");
    data.sceneManager->LoadScene("Arena");
    // With SKARN_ARENA_LEVEL set, the game scene itself plays that level id instead.
    if (const char* level = std::getenv("SKARN_ARENA_LEVEL"))
    {
        SelectedLevelId = level;
        data.sceneManager->LoadScene("Game");
    }

    std::optional<Vec2> playerPlace = ReadPlace(std::getenv("SKARN_ARENA_PLAYER_AT"));
    FrameCounterProperty frameCounter(*data.window);
    long frame = 0;
    long pictureDrawn = 0;  // the last picture the test asked for that a frame drew
    data.clock.restart();
    while (data.window->isOpen())
    {
        const FrameCounterProperty::DrawRequest request = frameCounter.ReadDrawRequest();
        if (!request.everyFrame && request.picture == pictureDrawn)
        {
            // The picture asked for is on the screen: the game waits on that frame until the test asks
            // for more. Its events wait too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            data.clock.restart();
            continue;
        }
        if (!request.everyFrame)
        {
            FrameCounterProperty::CatchUpOnInput();
        }
        const float elapsed = data.clock.restart().asSeconds();
        UpdateFrame(data, fixedStep ? FixedStep : elapsed);
        const bool asked = request.everyFrame || frame + 1 >= request.frame;
        if (asked || !MayGoUndrawn(data))
        {
            PresentFrame(data);
        }
        else
        {
            KeepDrawSideState(data);
        }
        if (playerPlace && PutPlayer(data, *playerPlace))
        {
            playerPlace.reset();
        }
        // A closed window is gone from the server: a property change on it would be an X error.
        if (data.window->isOpen())
        {
            frameCounter.Publish(++frame);
            if (asked)
            {
                pictureDrawn = request.picture;
                frameCounter.PublishDrawn(pictureDrawn, frame);
            }
        }
    }
    StopGame(data);
    return 0;
}
