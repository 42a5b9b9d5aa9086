#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AssetPaths.h"

#include <cmath>
#include <cstdint>
#include <vector>

// What the scene switch shows and plays: the loading screen's splash picture and the noise loop.
namespace Gen
{
namespace
{

const sf::Color Night(14, 12, 30);
const sf::Color Dusk(88, 40, 92);
const sf::Color Ember(222, 62, 44);
const sf::Color Steel(176, 190, 214);

bool MakeSplash(const fs::path& path)
{
    // 960x540, stretched to the full frame: a city skyline under a red moon and the game's name.
    Canvas canvas(960, 540);
    canvas.VerticalGradient(Night, Dusk);

    Noise noise(20240617u);
    for (int i = 0; i < 160; ++i)
    {
        const int x = static_cast<int>(noise.Next() * 960.0f);
        const int y = static_cast<int>(noise.Next() * 300.0f);
        canvas.Blend(x, y, sf::Color(230, 230, 255, static_cast<sf::Uint8>(80 + noise.Next() * 170.0f)));
    }

    for (int ring = 6; ring >= 1; --ring)
    {
        canvas.FillCircle(700.0f, 170.0f, 70.0f + static_cast<float>(ring) * 9.0f,
                          sf::Color(Ember.r, Ember.g, Ember.b, 14));
    }
    canvas.FillCircle(700.0f, 170.0f, 70.0f, sf::Color(236, 96, 70));
    canvas.FillCircle(722.0f, 150.0f, 58.0f, sf::Color(246, 132, 96, 120));

    // Two rows of towers, the far one lighter, with a few lit windows on the near one.
    int x = 0;
    while (x < 960)
    {
        const int w = 30 + static_cast<int>(noise.Next() * 50.0f);
        const int h = 120 + static_cast<int>(noise.Next() * 140.0f);
        canvas.FillRect(x, 540 - 90 - h, w, h + 90, sf::Color(44, 30, 70));
        x += w + static_cast<int>(noise.Next() * 12.0f);
    }
    x = 0;
    while (x < 960)
    {
        const int w = 40 + static_cast<int>(noise.Next() * 70.0f);
        const int h = 80 + static_cast<int>(noise.Next() * 120.0f);
        const int top = 540 - 40 - h;
        canvas.FillRect(x, top, w, h + 40, sf::Color(20, 14, 34));
        for (int wy = top + 10; wy < 500; wy += 16)
        {
            for (int wx = x + 6; wx + 6 < x + w; wx += 12)
            {
                if (noise.Next() < 0.18f)
                {
                    canvas.FillRect(wx, wy, 5, 7, sf::Color(255, 196, 110, 200));
                }
            }
        }
        x += w + 4;
    }
    canvas.FillRect(0, 500, 960, 40, sf::Color(10, 8, 20));

    // The name, with a red blade under it like the window icon.
    const std::string title = "SKARNVEIL";
    const int scale = 11;
    const int titleX = (960 - Canvas::TextWidth(title, scale)) / 2;
    canvas.Text(titleX + 6, 96 + 6, title, scale, sf::Color(0, 0, 0, 160));
    canvas.Text(titleX, 96, title, scale, Steel);
    canvas.Line(static_cast<float>(titleX), 196.0f, static_cast<float>(960 - titleX), 188.0f, 7.0f, Ember);
    canvas.Line(static_cast<float>(titleX), 196.0f, static_cast<float>(960 - titleX), 188.0f, 2.0f,
                sf::Color::White);
    return canvas.Save(path);
}

bool MakeNoise(const fs::path& path)
{
    // One second of crackling static over a mains hum. The hum has a whole number of cycles, and
    // the start is cross-faded with what follows the end, so the loop has no seam.
    using Synth::Rate;
    constexpr size_t Length = Rate;
    constexpr size_t Fade = Rate / 20;
    Noise noise(77u);
    std::vector<float> raw(Length + Fade);
    float low = 0.0f;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        const float white = noise.Next() * 2.0f - 1.0f;
        low += (white - low) * 0.35f;
        const float crackle = noise.Next() < 0.0015f ? (noise.Next() * 2.0f - 1.0f) * 0.8f : 0.0f;
        const float t = static_cast<float>(i) / static_cast<float>(Rate);
        const float hum = std::sin(2.0f * Pi * 50.0f * t) * 0.08f + std::sin(2.0f * Pi * 150.0f * t) * 0.03f;
        raw[i] = low * 0.35f + white * 0.08f + crackle + hum;
    }
    std::vector<int16_t> samples(Length);
    for (size_t i = 0; i < Length; ++i)
    {
        float v = raw[i];
        if (i < Fade)
        {
            const float w = static_cast<float>(i) / static_cast<float>(Fade);
            v = raw[i] * w + raw[Length + i] * (1.0f - w);
        }
        samples[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 26000.0f));
    }
    return WriteSound(path, samples, Rate);
}
}

void GenerateSceneAssets()
{
    Ensure(AssetPaths::Splash, MakeSplash);
    Ensure(AssetPaths::Noise, MakeNoise);
}
}
