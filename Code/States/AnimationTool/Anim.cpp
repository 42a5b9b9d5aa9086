/*
 * Draws the base scene first, then the title card over it.
 */
#include "States/AnimationTool/Anim.h"

Anim::Anim(GameData* data) : Scene(data), titleCard("Anim", sf::Color(52, 26, 70), sf::Color(200, 140, 255))
{}

void Anim::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.Draw(target);
}
