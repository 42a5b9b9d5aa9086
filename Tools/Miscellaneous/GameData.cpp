#include "Miscellaneous/GameData.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

GameData* GetGameData()
{
    static GameData* instance = [] {
        auto* data = new GameData();
        data->assets = new AssetManager();
        return data;
    }();
    return instance;
}

std::array<sf::Font, FontCount>& FontTable()
{
    static std::array<sf::Font, FontCount> fonts;
    return fonts;
}

void GameData::BindDefaultInputs()
{
    // The input actions arrive with their own module; nothing to bind until then.
}

void GameData::DrawFrame()
{
    if (!frame || !window)
    {
        return;
    }
    frame->clear(sf::Color::Black);
    if (sceneManager)
    {
        sceneManager->DrawInto(*frame);
    }
    frame->display();

    // A percent queued by the scene-switch task takes effect here, on the GL thread.
    DesaturateShader::ApplyPending();
    sf::Sprite sprite(frame->getTexture());
    const sf::Vector2u windowSize = window->getSize();
    const sf::Vector2u textureSize = frame->getTexture().getSize();
    sprite.setScale(static_cast<float>(windowSize.x) / static_cast<float>(textureSize.x),
                    static_cast<float>(windowSize.y) / static_cast<float>(textureSize.y));
    window->draw(sprite, sf::RenderStates(DesaturateShader::Get()));

    if (perfOverlay)
    {
        perfOverlay->Draw(*window);
    }
}
