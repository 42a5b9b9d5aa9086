/*
 * Draws the scene with a title card on top, ignores input events and switches bloodEnabled on when
 * constructed.
 */
#include "States/LevelEditor/LevelEditor.h"

LevelEditor::LevelEditor(GameData* data)
    : Scene(data), titleCard("LevelEditor", sf::Color(44, 48, 56), sf::Color(250, 190, 60))
{
    bloodEnabled = true;
}

void LevelEditor::HandleInput(const sf::Event&) {}

void LevelEditor::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
