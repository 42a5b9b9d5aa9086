/*
 * Plays two logos in turn with looping music, each torn by a glitch on arrival and departure, and
 * blocks the caller until the sequence ends or a key is pressed. RunIntro drives it: Update
 * measures the time and calls Step, which moves the sprite, starts the sounds and sets the tearing
 * uniforms, then Draw renders the sprite to a canvas and that canvas through the CRT shader to the
 * window. The done flag, set by the last step or by a key press, ends the loop.
 */
#include "Miscellaneous/Screens/Intro.h"

#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/Files.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace
{
constexpr float CentreX = FrameWidth * 0.5f;  // pixels
constexpr float TearStrength = 0.05f;         // "u_crispOffset" scale of the tearing and the wobble
constexpr auto StepPause = std::chrono::milliseconds(40);

// A missing logo or sound is only a warning: the intro then shows nothing or plays nothing there.
template <typename Resource>
void LoadOrWarn(Resource& resource, const char* path)
{
    if (!FileExists(path) || !resource.loadFromFile(path))
    {
        LogLine(std::string("Intro: cannot load ") + path, LogLevel::Warning, true);
    }
}
}

// The window is borrowed and may be null: Draw then stops after rendering the canvas.
Intro::Intro(sf::RenderWindow* window) : window(window)
{
    LoadOrWarn(makerLogo, AssetPaths::IntroMakerLogo);
    LoadOrWarn(schoolLogo, AssetPaths::IntroSchoolLogo);
    canvas.create(FrameWidth, FrameHeight);
    noise = new TvStaticNoise();

    crtShader.loadFromMemory(LoadingScreen::CrtShaderSource(), sf::Shader::Fragment);
    crtShader.setUniform("source", sf::Shader::CurrentTexture);
    crtShader.setUniform("screenResolution",
                         sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
    crtShader.setUniform("resolutionTarget", sf::Glsl::Vec2(960.0f, 540.0f));
    crtShader.setUniform("colorMod", sf::Glsl::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    crtShader.setUniform("blurScale", 1);
    crtShader.setUniform("u_exposure", 1.5f);
    // The shader refers to the noise texture without copying it, so noise has to live as long as
    // the shader is drawn with.
    crtShader.setUniform("u_glitchTex", noise->getTexture());
    // "percent" keeps its default 0: the bright scan line rests on the bottom edge.
    noise->Restart();

    LoadOrWarn(musicBuffer, AssetPaths::IntroMusic);
    LoadOrWarn(zapBuffer, AssetPaths::IntroZap);
    music.setBuffer(musicBuffer);
    zap.setBuffer(zapBuffer);
    music.setVolume(Volume);
    zap.setVolume(Volume);
    music.setLoop(true);
    music.play();
}

Intro::~Intro()
{
    music.stop();
    zap.stop();
    delete noise;
}

void Intro::Update()
{
    // The clock covers the whole pass, so dt includes the previous pause and draw.
    Step(clock.restart().asSeconds());
    std::this_thread::sleep_for(StepPause);
}

// Steps 0 to 3 run the first logo and 4 to 7 the second; step 8 falls to the default and finishes.
// Only steps 3 and 7 last by time, the others take one call each.
void Intro::Step(float dt)
{
    noise->Update(dt);
    switch (step)
    {
    case 0:
    case 4:
        ShowImage(step == 0 ? makerLogo : schoolLogo);
        phaseTime = 0.0f;
        ++step;
        zap.play();
        // The pitch stays on the sound between plays, so the entry has to undo the exit's value.
        zap.setPitch(ZapInPitch);
        break;
    case 1:
    case 5:
        sprite.setPosition(CentreX, 0.0f);
        ++step;
        break;
    case 2:
    case 6:
        sprite.setPosition(CentreX, JumpDown);
        ++step;
        break;
    case 3:
    case 7:
        sprite.setPosition(CentreX, Centre);
        phaseTime += dt;
        glitch = GlitchAt(phaseTime, glitchTime, holdTime);
        if (glitch.over)
        {
            ++step;
            sprite.setPosition(CentreX, Leaving);
            zap.play();
            zap.setPitch(ZapOutPitch);
        }
        // Also runs on the final call, whose zero offset turns the tearing off before the next
        // logo.
        ApplyGlitch(glitch);
        break;
    default:
        done = true;
        break;
    }
}

void Intro::ShowImage(const sf::Texture& texture)
{
    // Passing true resets the texture rectangle; otherwise the second logo would be cut to the
    // size of the first.
    sprite.setTexture(texture, true);
    const sf::Vector2u size = texture.getSize();
    sprite.setOrigin(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f);
    const float scale = ImageScale(size.y);
    sprite.setScale(scale, scale);
    sprite.setPosition(CentreX, Centre);
}

void Intro::Draw()
{
    canvas.clear(sf::Color(20, 20, 20, 255));
    canvas.draw(sprite);
    canvas.display();
    if (!window)
    {
        return;
    }
    window->clear(sf::Color::Black);
    const sf::Sprite picture(canvas.getTexture());
    window->draw(picture, sf::Shader::isAvailable() ? &crtShader : nullptr);
    window->display();
}

// Shrinks only: an image twice the frame's height gets 0.5, one half as tall keeps 1. Height 0 is
// a texture that did not load.
float Intro::ImageScale(unsigned height)
{
    if (height == 0)
    {
        return 1.0f;
    }
    return std::min(static_cast<float>(FrameHeight) / static_cast<float>(height), 1.0f);
}

Intro::Glitch Intro::GlitchAt(float t, float glitch, float hold)
{
    if (t < glitch)
    {
        // Deliberately violent: about 1.38 falling to 1.33, a hard tear rather than a fade.
        return {t, (1.0f - (t - hold) / glitch) * TearStrength, false};
    }
    if (t <= hold + glitch)
    {
        return {0.0f, 0.0f, false};
    }
    // With glitch 1 and hold 4, the offset falls from 0.25 to 0.20 before t = 1, is 0 through t =
    // 5, then climbs from 0.05 to 0.10 at t = 6; anything later is over.
    if (t <= hold + 2.0f * glitch)
    {
        return {t, (t - hold) * TearStrength / glitch, false};
    }
    return {0.0f, 0.0f, true};
}

void Intro::ApplyGlitch(const Glitch& values)
{
    crtShader.setUniform("u_time", values.time);
    crtShader.setUniform("u_crispOffset", values.crispOffset);
}

void RunIntro(sf::RenderWindow& window)
{
    Intro intro(&window);
    while (!intro.done)
    {
        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::KeyPressed)
            {
                // The current pass still updates and draws once before the loop ends.
                intro.done = true;
            }
        }
        intro.Update();
        intro.Draw();
    }
    intro.music.stop();
}
