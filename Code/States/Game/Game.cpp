#include "States/Game/Game.h"

Game::Game(GameData* data) : Scene(data), titleCard("Game", sf::Color(30, 52, 30), sf::Color(150, 220, 90))
{
    parallaxEnabled = true;
    cameraBlockersEnabled = true;
    bloodEnabled = true;
}

void Game::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
