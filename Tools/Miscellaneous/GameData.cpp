#include "Miscellaneous/GameData.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

GameData* GetGameData()
{
    static GameData* const instance = new GameData();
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
    // The window's view is the frame's rectangle, so the frame drawn at its own size fills the
    // window once, stretched to whatever size the window has.
    const sf::Vector2f frameSize(frame->getSize());
    window->setView(sf::View(sf::FloatRect(0.0f, 0.0f, frameSize.x, frameSize.y)));
    window->draw(sf::Sprite(frame->getTexture()), sf::RenderStates(DesaturateShader::Get()));

    if (perfOverlay)
    {
        perfOverlay->Draw(*window);
    }
}
