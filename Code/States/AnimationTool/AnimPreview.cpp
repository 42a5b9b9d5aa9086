/*
 * Draws the base scene, then a title card in its own colours on top.
 */
#include "States/AnimationTool/AnimPreview.h"

AnimPreview::AnimPreview(GameData* data)
    : Scene(data), titleCard("AnimPreview", sf::Color(70, 50, 20), sf::Color(255, 200, 90))
{}

void AnimPreview::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
