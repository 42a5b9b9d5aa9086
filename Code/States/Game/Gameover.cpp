/*
 * Passes the game data to the scene base and adds nothing.
 */
#include "States/Game/Gameover.h"

Gameover::Gameover(GameData* data) : Scene(data) {}
