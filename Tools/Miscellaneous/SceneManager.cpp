#include "Miscellaneous/SceneManager.h"

void SceneManager::Update(float)
{
}

void SceneManager::DrawInto(sf::RenderTarget&)
{
}
