#include "States/LevelSelector/GameSelector.h"

GameSelector::GameSelector(GameData* data)
    : Scene(data), titleCard("GameSelector", sf::Color(18, 60, 66), sf::Color(120, 220, 210))
{}

void GameSelector::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
