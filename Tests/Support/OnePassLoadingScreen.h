#pragma once

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

// The loading screen's picture drawn the first way: the whole canvas composed every frame, then one
// pass of the CRT shader (ten fetches for every pixel) with the screen's uniforms. The reference the
// screen's own drawing must match, and the baseline its cost is measured against. Needs GL.
class OnePassLoadingScreen
{
public:
    /// splash: borrowed, must outlive this.
    OnePassLoadingScreen(const LoadingScreen& screen, const sf::Texture& splash)
    {
        canvas.create(FrameWidth, FrameHeight);
        terminal.create(static_cast<unsigned>(LoadingScreen::TerminalWidth),
                        static_cast<unsigned>(LoadingScreen::TerminalHeight));
        terminalSprite.setTexture(terminal.getTexture(), true);
        terminalSprite.setPosition(56.0f, 162.0f);
        terminalSprite.setScale(0.4f, 0.4f);
        const sf::Vector2u splashSize = splash.getSize();
        if (splashSize.x > 0 && splashSize.y > 0)
        {
            splashSprite.setTexture(splash, true);
            splashSprite.setScale(static_cast<float>(FrameWidth) / static_cast<float>(splashSize.x),
                                  static_cast<float>(FrameHeight) / static_cast<float>(splashSize.y));
        }
        splashSprite.setColor(sf::Color(150, 150, 150, 255));
        ready = crt.loadFromMemory(LoadingScreen::CrtShaderSource(), sf::Shader::Fragment);
        crt.setUniform("source", sf::Shader::CurrentTexture);
        crt.setUniform("screenResolution",
                       sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
        crt.setUniform("resolutionTarget", sf::Glsl::Vec2(960.0f, 540.0f));
        crt.setUniform("colorMod", sf::Glsl::Vec4(0.8f, 1.0f, 0.8f, 1.0f));
        crt.setUniform("blurScale", 1);
        crt.setUniform("u_exposure", 2.5f);
        crt.setUniform("u_glitchTex", screen.noise->getTexture());
    }

    void Draw(LoadingScreen& screen, sf::RenderTarget& target)
    {
        crt.setUniform("percent", screen.ScanPercent());
        canvas.clear(sf::Color(50, 50, 50, 255));
        terminal.clear(sf::Color(50, 50, 50, 150));
        for (size_t i = screen.lines.size(); i-- > 0;)
        {
            TerminalLine* line = screen.lines[i];
            line->label.setPosition(line->x, line->y);
            terminal.draw(line->label);
        }
        terminal.display();
        canvas.draw(splashSprite);
        canvas.draw(screen.loadingLabel);
        sf::Text echo = screen.loadingLabel;
        echo.move(10.0f, 10.0f);
        echo.setFillColor(sf::Color(150, 150, 150, 150));
        canvas.draw(echo);
        canvas.draw(terminalSprite);
        canvas.display();
        target.draw(sf::Sprite(canvas.getTexture()), &crt);
    }

    bool ready = false;
    sf::RenderTexture canvas;
    sf::RenderTexture terminal;
    sf::Sprite terminalSprite;
    sf::Sprite splashSprite;
    sf::Shader crt;
};

/// A plain picture of the scene a switch leaves (a blue frame with one yellow block), for the tiles
/// drawn over the loading screen mid-switch. Needs GL.
inline sf::Texture LeftScenePicture()
{
    sf::RenderTexture scene;
    scene.create(FrameWidth, FrameHeight);
    scene.clear(sf::Color(60, 90, 120));
    sf::RectangleShape block({600.0f, 300.0f});
    block.setPosition(400.0f, 500.0f);
    block.setFillColor(sf::Color(200, 160, 40));
    scene.draw(block);
    scene.display();
    return scene.getTexture();
}
