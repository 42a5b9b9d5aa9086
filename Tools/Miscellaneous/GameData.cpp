#include "Miscellaneous/GameData.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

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
    if (!input)
    {
        return;
    }
    // Keys as sf::Keyboard codes, which Config.ini also uses to rebind them. Key actions that are
    // not axes carry the axis value 1, unused.
    input->BindKey("WalkForward", sf::Keyboard::Z, true, -1.0f);
    input->BindKey("WalkBackward", sf::Keyboard::S, true, 1.0f);
    input->BindKey("WalkLeft", sf::Keyboard::Q, true, -1.0f);
    input->BindKey("WalkRight", sf::Keyboard::D, true, 1.0f);
    input->BindKey("Jump", sf::Keyboard::Space, false, 1.0f);
    input->BindKey("Run", sf::Keyboard::LShift, false, 1.0f);
    input->BindMouseButton("LightAttack", sf::Mouse::Left);
    input->BindMouseButton("HeavyAttack", sf::Mouse::Right);
    input->BindKey("DEBUG", sf::Keyboard::K, false, 1.0f);
    input->BindKey("Interact", sf::Keyboard::E, false, 1.0f);
    input->BindKey("ZoomUp", sf::Keyboard::C, false, 1.0f);
    input->BindKey("ZoomDown", sf::Keyboard::W, false, 1.0f);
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
