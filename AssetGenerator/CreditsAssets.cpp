#include "GeneratorKit.h"

#include "Miscellaneous/Assets/CreditsAssetPaths.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The credits roll: the game's logo, the sine waves that scroll over its grid and its looping beat.
namespace Gen
{
namespace
{
const sf::Color Bone(238, 234, 222);
const sf::Color Ember(222, 62, 44);
const sf::Color EmberDeep(120, 26, 20);
const sf::Color Steel(176, 190, 214);
const sf::Color Ink(24, 22, 34);

// The game's name in heavy block letters over an ember shadow, a long blade under it and a short
// line of small capitals: readable at a glance on the dark roll.
bool MakeGameLogo(const fs::path& path)
{
    constexpr int Width = static_cast<int>(CreditsAssetPaths::GameLogoWidth);
    constexpr int Height = static_cast<int>(CreditsAssetPaths::GameLogoHeight);
    Canvas canvas(Width, Height);

    const std::string name = "SKARNVEIL";
    constexpr int Scale = 24;
    const int nameWidth = Canvas::TextWidth(name, Scale);
    const int nameX = (Width - nameWidth) / 2;
    constexpr int NameY = 70;
    canvas.Text(nameX + 12, NameY + 12, name, Scale, EmberDeep);
    canvas.Text(nameX + 6, NameY + 6, name, Scale, Ember);
    canvas.Text(nameX, NameY, name, Scale, Bone);

    // The blade: a steel edge from hilt to point, an ember grip and guard on the left.
    const float bladeY = NameY + 7.0f * Scale + 70.0f;
    const float left = static_cast<float>(nameX) - 10.0f;
    const float right = static_cast<float>(nameX + nameWidth) + 10.0f;
    canvas.FillPolygon({{left + 150.0f, bladeY - 16.0f},
                        {right - 60.0f, bladeY - 16.0f},
                        {right, bladeY},
                        {right - 60.0f, bladeY + 16.0f},
                        {left + 150.0f, bladeY + 16.0f}},
                       Steel);
    canvas.Line(left + 160.0f, bladeY, right - 40.0f, bladeY, 3.0f, Bone);
    canvas.FillRect(static_cast<int>(left + 130.0f), static_cast<int>(bladeY) - 46, 20, 92, Ember);
    canvas.FillRect(static_cast<int>(left + 20.0f), static_cast<int>(bladeY) - 11, 112, 22, EmberDeep);
    canvas.FillCircle(left + 14.0f, bladeY, 18.0f, Ember);
    canvas.FillCircle(left + 14.0f, bladeY, 7.0f, Ink);

    const std::string line = "A DESCENT IN STEEL AND EMBERS";
    constexpr int Small = 5;
    canvas.Text((Width - Canvas::TextWidth(line, Small)) / 2, static_cast<int>(bladeY) + 70, line, Small,
                Steel);
    return canvas.Save(path);
}

// Three sine waves across the whole frame, each a whole number of periods wide so the picture joins
// its own left edge when it scrolls sideways; soft edges keep them smooth at a quarter of their alpha.
bool MakeSineWaves(const fs::path& path)
{
    constexpr int Width = static_cast<int>(CreditsAssetPaths::SineWaveWidth);
    constexpr int Height = static_cast<int>(CreditsAssetPaths::SineWaveHeight);
    Canvas canvas(Width, Height);
    struct Wave
    {
        float middle;     ///< pixels from the top
        float amplitude;  ///< pixels
        int periods;      ///< across the width
        float phase;      ///< radians
        float thickness;  ///< pixels
        sf::Color colour;
    };
    const Wave waves[] = {
        {620.0f, 150.0f, 2, 0.0f, 7.0f, sf::Color(220, 236, 255)},
        {680.0f, 90.0f, 3, 1.3f, 4.0f, sf::Color(150, 200, 255)},
        {760.0f, 60.0f, 5, 2.6f, 3.0f, sf::Color(255, 255, 255)},
    };
    constexpr int Step = 4;  // pixels between the points of a wave
    for (const Wave& wave : waves)
    {
        const auto y = [&wave](int x) {
            return wave.middle + wave.amplitude * std::sin(2.0f * Pi * static_cast<float>(wave.periods) *
                                                               static_cast<float>(x) / Width +
                                                           wave.phase);
        };
        for (int x = -Step; x <= Width; x += Step)
        {
            const float x0 = static_cast<float>(x);
            const float x1 = static_cast<float>(x + Step);
            canvas.Line(x0, y(x), x1, y(x + Step), wave.thickness + 6.0f,
                        Art::WithAlpha(wave.colour, sf::Uint8(70)));
            canvas.Line(x0, y(x), x1, y(x + Step), wave.thickness, wave.colour);
        }
    }
    return canvas.Save(path);
}

// Adds voice(t) into the loop from start seconds for length seconds, wrapping past its end, so the
// last notes ring on into the loop's start and it joins without a seam.
template <typename Voice>
void AddWrapped(Synth::Signal& signal, float start, float length, Voice voice)
{
    const size_t first = static_cast<size_t>(start * static_cast<float>(Synth::Rate));
    const size_t count = static_cast<size_t>(length * static_cast<float>(Synth::Rate));
    for (size_t k = 0; k < count; ++k)
    {
        signal[(first + k) % signal.size()] += voice(Synth::TimeOf(k));
    }
}

float Semitone(int fromA2) { return 110.0f * std::pow(2.0f, static_cast<float>(fromA2) / 12.0f); }

// Eight seconds of break beat at 120 beats a minute in E minor: a kick and snare pattern with
// sixteenth hats, a plucked square bass, and a bright arpeggio that answers every second bar.
std::vector<int16_t> CreditsLoop()
{
    constexpr float Seconds = 8.0f;
    constexpr float Sixteenth = 0.125f;
    Synth::Signal signal(static_cast<size_t>(Seconds * static_cast<float>(Synth::Rate)), 0.0f);

    // One bar of sixteenths: K kick, S snare, G ghost snare.
    const std::string beat = "K.G.S..KK.K.S.G.";
    Noise noise(2611u);
    for (int bar = 0; bar < 4; ++bar)
    {
        for (int step = 0; step < 16; ++step)
        {
            const float at = (static_cast<float>(bar) * 16.0f + static_cast<float>(step)) * Sixteenth;
            const char hit = beat[static_cast<size_t>(step)];
            if (hit == 'K')
            {
                AddWrapped(signal, at, 0.3f, [](float t) {
                    const float hz = 55.0f + 110.0f * std::exp(-t / 0.02f);
                    return 0.9f * std::sin(2.0f * Pi * hz * t) * std::exp(-t / 0.09f);
                });
            }
            else if (hit == 'S' || hit == 'G')
            {
                const float gain = hit == 'S' ? 0.55f : 0.15f;
                AddWrapped(signal, at, 0.2f, [&noise, gain](float t) {
                    const float body = 0.4f * std::sin(2.0f * Pi * 190.0f * t) * std::exp(-t / 0.03f);
                    return gain * ((noise.Next() * 2.0f - 1.0f) * std::exp(-t / 0.05f) + body);
                });
            }
            const float hat = step % 4 == 2 ? 0.16f : 0.07f;
            AddWrapped(signal, at, 0.05f, [&noise, hat](float t) {
                return hat * (noise.Next() * 2.0f - 1.0f) * std::exp(-t / 0.012f);
            });
        }
    }

    // The bass: E, C, D, B, two bars each pair, in eighth-note stabs.
    const int roots[4] = {7, 3, 5, 2};
    for (int bar = 0; bar < 4; ++bar)
    {
        const float hz = Semitone(roots[bar] - 12);
        for (int eighth = 0; eighth < 8; ++eighth)
        {
            if (eighth == 3 || eighth == 7)
            {
                continue;
            }
            const float at = static_cast<float>(bar) * 2.0f + static_cast<float>(eighth) * 0.25f;
            AddWrapped(signal, at, 0.24f, [hz](float t) {
                float phase = hz * t;
                phase -= std::floor(phase);
                const float attack = std::min(1.0f, t / 0.004f);
                const float release = std::min(1.0f, (0.24f - t) / 0.02f);
                return 0.28f * (phase < 0.5f ? 1.0f : -1.0f) * attack * release * std::exp(-t / 0.18f);
            });
        }
    }
    // The answer: a rising arpeggio over bars 2 and 4.
    const int arpeggio[8] = {19, 22, 26, 29, 31, 29, 26, 22};
    for (const int bar : {1, 3})
    {
        for (int step = 0; step < 8; ++step)
        {
            const float hz = Semitone(arpeggio[step] + (bar == 3 ? -2 : 0));
            const float at = static_cast<float>(bar) * 2.0f + 1.0f + static_cast<float>(step) * Sixteenth;
            AddWrapped(signal, at, 0.3f, [hz](float t) {
                const float attack = std::min(1.0f, t / 0.003f);
                return 0.12f * attack * std::sin(2.0f * Pi * hz * t) * std::exp(-t / 0.1f);
            });
        }
    }
    return Synth::ToPcm(signal, 0.6f, false);
}
}

void GenerateCreditsAssets()
{
    Ensure(CreditsAssetPaths::GameLogo, MakeGameLogo);
    Ensure(CreditsAssetPaths::SineWave, MakeSineWaves);
    Ensure(CreditsAssetPaths::Music, [](const fs::path& path) { return WriteSound(path, CreditsLoop()); });
}
}
