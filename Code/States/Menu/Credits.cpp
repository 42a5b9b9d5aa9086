#include "States/Menu/Credits.h"

#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

Credits::Credits(sf::RenderWindow* window, GameData* data)
    : window(window), gameData(data), card("CREDITS", sf::Color(12, 12, 20), sf::Color(170, 40, 50))
{}

void Credits::Run()
{
    if (window == nullptr)
    {
        return;
    }
    while (window->isOpen())
    {
        sf::Event event;
        while (window->pollEvent(event))
        {
            if (event.type == sf::Event::KeyPressed)
            {
                return;
            }
            if (event.type == sf::Event::Closed)
            {
                window->close();
                return;
            }
        }
        DrawFrame();
    }
}

void Credits::DrawFrame()
{
    sf::RenderTexture* frame = gameData != nullptr ? gameData->frame : nullptr;
    if (frame == nullptr)
    {
        card.DrawCard(*window);
        window->display();
        return;
    }
    // Drawn at the game's frame size and stretched over the window, as every frame of the game is.
    card.DrawCard(*frame);
    frame->display();
    sf::Sprite picture(frame->getTexture());
    const sf::Vector2u frameSize = frame->getSize();
    const sf::Vector2u windowSize = window->getSize();
    picture.setScale(static_cast<float>(windowSize.x) / static_cast<float>(frameSize.x),
                     static_cast<float>(windowSize.y) / static_cast<float>(frameSize.y));
    window->setView(window->getDefaultView());
    window->clear();
    window->draw(picture);
    window->display();
}
