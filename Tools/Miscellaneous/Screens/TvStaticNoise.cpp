/*
 * Switches a render texture between random coloured rectangles and plain black on a timer. Restart
 * arms it; from then on Update adds up the elapsed time and, when a phase has run out, either
 * clears the picture or lets DrawNoise fill it, then picks a random length for the next phase.
 */
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/VertexArray.hpp>

namespace
{
float NoisePhase()
{
    return 1.0f / static_cast<float>(Random::Next() % 5 + 1);  // 1, 0.5, 0.33, 0.25 or 0.2 s
}
}

TvStaticNoise::TvStaticNoise()
{
    create(PixelWidth, PixelHeight);
    phaseTime = NoisePhase();
}

void TvStaticNoise::Restart()
{
    running = true;
    timer = 0.0f;
    noiseShown = false;
    phaseTime = NoisePhase();
}

void TvStaticNoise::Update(float dt)
{
    if (!running)
    {
        return;
    }
    timer += dt;
    // With a 0.2 s phase and 0.5 s on the timer, the first pass leaves 0.3 and goes round again;
    // the second leaves 0.1 and switches the picture.
    while (timer > phaseTime)
    {
        timer -= phaseTime;
        // Only a remainder shorter than the phase switches it; a long frame does not skip phases.
        if (!(timer < phaseTime))
        {
            continue;
        }
        if (noiseShown)
        {
            clear(sf::Color::Black);
            display();
            noiseShown = false;
            phaseTime = static_cast<float>(Random::Next() % 4) + 0.1f;  // 0.1 .. 3.1 s pause
        }
        else
        {
            DrawNoise();
            phaseTime = NoisePhase();
            noiseShown = true;
        }
    }
}

void TvStaticNoise::DrawNoise()
{
    clear(sf::Color::Black);
    const int count = Random::Next() % 80 + 10;
    sf::VertexArray quads(sf::Quads, static_cast<size_t>(count) * 4);
    // At 240 x 135 the limits are 24 and 13. Both width and height must stay at 10 or more, or the
    // modulo below divides by zero.
    const int maxWidth = static_cast<int>(width / 10.0f);
    const int maxHeight = static_cast<int>(height / 10.0f);
    for (int i = 0; i < count; ++i)
    {
        const auto channel = [] { return static_cast<sf::Uint8>(Random::Next() % 255); };
        const sf::Uint8 red = channel();
        const sf::Uint8 green = channel();
        const sf::Uint8 blue = channel();
        const sf::Color colour(red, green, blue, 255);
        const float x = static_cast<float>(Random::Next() % static_cast<int>(width));
        const float y = static_cast<float>(Random::Next() % static_cast<int>(height));
        const float w = static_cast<float>(Random::Next() % maxWidth);
        const float h = static_cast<float>(Random::Next() % maxHeight);
        sf::Vertex* quad = &quads[static_cast<size_t>(i) * 4];
        quad[0] = sf::Vertex({x, y}, colour);
        quad[1] = sf::Vertex({x + w, y}, colour);
        quad[2] = sf::Vertex({x + w, y + h}, colour);
        quad[3] = sf::Vertex({x, y + h}, colour);
    }
    draw(quads);
    display();
}
