#pragma once

#include "States/SceneTitleCard.h"

namespace sf
{
class RenderWindow;
}
struct GameData;

// The credits roll at the end of the game: runs its own loop on the window, on the calling thread,
// until a key is pressed. For now it shows its title on a dark card. May be built as a local object.
class Credits
{
public:
    /// Both borrowed; without a window Run returns at once.
    Credits(sf::RenderWindow* window, GameData* data);
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    /// Blocks until a key is pressed or the window closes.
    void Run();

private:
    sf::RenderWindow* window = nullptr;
    GameData* gameData = nullptr;
    SceneTitleCard card;

    void DrawFrame();
};
