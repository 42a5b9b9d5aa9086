#include "States/Game/Gameover.h"

Gameover::Gameover(GameData* data)
    : Scene(data), titleCard("Gameover", sf::Color(70, 16, 20), sf::Color(240, 90, 80))
{}

void Gameover::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
