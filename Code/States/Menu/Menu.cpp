#include "States/Menu/Menu.h"

Menu::Menu(GameData* data) : Scene(data), titleCard("Menu", sf::Color(28, 30, 62), sf::Color(222, 62, 44)) {}

void Menu::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
