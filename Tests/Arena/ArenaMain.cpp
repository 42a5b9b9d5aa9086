#include "Arena/ArenaScene.h"

#include "Application.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

// The test arena: the game's own start-up without the intro, then straight into the arena scene with
// the layout SKARN_ARENA_LAYOUT names. Built with the tests only, never shipped.
int main()
{
    Random::SeedFromTime();
    Logger::Get();
    MinimumLogLevel = 5;

    GameData& data = *GetGameData();
    StartGame(data);
    // Asked for after InitGame's switch to the menu, which it replaces before it ever starts.
    data.sceneManager->AddScene<ArenaScene>("Arena");
    data.sceneManager->LoadScene("Arena");

    data.clock.restart();
    while (data.window->isOpen())
    {
        RunFrame(data, data.clock.restart().asSeconds());
    }
    StopGame(data);
    return 0;
}
