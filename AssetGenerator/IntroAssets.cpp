#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AssetPaths.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The start-up intro: the maker's logo, the school's logo, the tune under them and their zap.
namespace Gen
{
namespace
{
using Synth::Rate;

const sf::Color Bone(238, 234, 222);
const sf::Color Ember(222, 62, 44);
const sf::Color Ice(206, 234, 246);
const sf::Color Teal(46, 150, 170);

void Ring(Canvas& canvas, float cx, float cy, float radius, float thickness, sf::Color colour)
{
    constexpr int Segments = 96;
    for (int i = 0; i < Segments; ++i)
    {
        const float a0 = 2.0f * Pi * static_cast<float>(i) / Segments;
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / Segments;
        canvas.Line(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, cx + std::cos(a1) * radius,
                    cy + std::sin(a1) * radius, thickness, colour);
    }
}

void Outline(Canvas& canvas, const std::vector<sf::Vector2f>& points, float thickness, sf::Color colour)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const sf::Vector2f& a = points[i];
        const sf::Vector2f& b = points[(i + 1) % points.size()];
        canvas.Line(a.x, a.y, b.x, b.y, thickness, colour);
    }
}

// One bit of a double axe: flat against the handle at x0, its cutting edge an arc bulging outward.
std::vector<sf::Vector2f> AxeBit(float x0, float cy, float direction)
{
    std::vector<sf::Vector2f> points{{x0, cy - 34.0f}};
    constexpr int Steps = 16;
    for (int i = 0; i <= Steps; ++i)
    {
        const float a = -1.05f + 2.1f * static_cast<float>(i) / Steps;
        points.push_back({x0 + direction * (70.0f + std::cos(a) * 58.0f), cy + std::sin(a) * 92.0f});
    }
    points.push_back({x0, cy + 34.0f});
    return points;
}

bool MakeMakerLogo(const fs::path& path)
{
    // A light double axe in a ring over the studio's name, on transparency: drawn negative, for a dark screen.
    constexpr int Width = 900;
    Canvas canvas(Width, 560);
    const float cx = Width * 0.5f;
    const float cy = 190.0f;
    Ring(canvas, cx, cy, 168.0f, 10.0f, Bone);
    Ring(canvas, cx, cy, 148.0f, 3.0f, sf::Color(Bone.r, Bone.g, Bone.b, 140));

    canvas.Line(cx, cy - 130.0f, cx, cy + 150.0f, 20.0f, Bone);
    for (float y = cy + 70.0f; y < cy + 140.0f; y += 16.0f)
    {
        canvas.Line(cx - 12.0f, y, cx + 12.0f, y + 8.0f, 5.0f, Ember);
    }
    canvas.FillPolygon(AxeBit(cx + 8.0f, cy - 40.0f, 1.0f), Bone);
    canvas.FillPolygon(AxeBit(cx - 8.0f, cy - 40.0f, -1.0f), Bone);
    canvas.FillCircle(cx, cy - 40.0f, 16.0f, Ember);
    canvas.FillCircle(cx, cy - 40.0f, 7.0f, Bone);

    const std::string name = "BRINDAXE";
    const int scale = 13;
    const int nameX = (Width - Canvas::TextWidth(name, scale)) / 2;
    canvas.Text(nameX, 394, name, scale, Bone);
    const std::string line = "STUDIO";
    const int small = 5;
    const int lineWidth = Canvas::TextWidth(line, small);
    const int lineX = (Width - lineWidth) / 2;
    canvas.Text(lineX, 508, line, small, Ember);
    canvas.Line(static_cast<float>(nameX), 526.0f, static_cast<float>(lineX - 24), 526.0f, 3.0f, Bone);
    canvas.Line(static_cast<float>(lineX + lineWidth + 24), 526.0f, static_cast<float>(Width - nameX), 526.0f,
                3.0f, Bone);
    return canvas.Save(path);
}

std::vector<sf::Vector2f> Shield(float cx, float top, float halfWidth, float height)
{
    return {
        {cx, top},          {cx + halfWidth, top + height * 0.12f}, {cx + halfWidth, top + height * 0.55f},
        {cx, top + height}, {cx - halfWidth, top + height * 0.55f}, {cx - halfWidth, top + height * 0.12f}};
}

bool MakeSchoolLogo(const fs::path& path)
{
    // A teal crest with a light star over the school's name.
    constexpr int Width = 820;
    Canvas canvas(Width, 620);
    const float cx = Width * 0.5f;
    canvas.FillPolygon(Shield(cx, 24.0f, 150.0f, 320.0f), Teal);
    Outline(canvas, Shield(cx, 24.0f, 150.0f, 320.0f), 8.0f, Ice);
    Outline(canvas, Shield(cx, 48.0f, 122.0f, 272.0f), 3.0f, sf::Color(Ice.r, Ice.g, Ice.b, 150));

    std::vector<sf::Vector2f> star;
    for (int i = 0; i < 10; ++i)
    {
        const float a = -Pi * 0.5f + Pi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? 78.0f : 32.0f;
        star.push_back({cx + std::cos(a) * r, 168.0f + std::sin(a) * r});
    }
    canvas.FillPolygon(star, Ice);
    canvas.Line(cx - 56.0f, 262.0f, cx + 56.0f, 262.0f, 6.0f, Ice);

    const std::string name = "TALVIXEN";
    const int scale = 12;
    canvas.Text((Width - Canvas::TextWidth(name, scale)) / 2, 400, name, scale, Ice);
    const std::string motto = "INSTITUTE OF PLAY";
    const int small = 5;
    canvas.Text((Width - Canvas::TextWidth(motto, small)) / 2, 520, motto, small, Teal);
    return canvas.Save(path);
}

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Adds one note into out at start (samples): a wave with a quick attack, a decay, and a short
// release that reaches zero by the end of its length, so notes laid end to end never click.
template <typename Wave>
void AddNote(std::vector<float>& out, size_t start, size_t length, float frequency, float gain, float decay,
             Wave wave)
{
    const size_t attack = Rate / 200;
    const size_t release = Rate / 100;
    for (size_t i = 0; i < length && start + i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        float envelope = std::exp(-t * decay);
        if (i < attack)
        {
            envelope *= static_cast<float>(i) / attack;
        }
        if (i + release > length)
        {
            envelope *= static_cast<float>(length - i) / release;
        }
        float phase = t * frequency;
        phase -= std::floor(phase);
        out[start + i] += wave(phase) * envelope * gain;
    }
}

bool MakeIntroTune(const fs::path& path)
{
    // Four seconds at 120 beats a minute, A minor, F, C, G: a square-wave arpeggio in eighths over a
    // triangle bass and a ticking hat. Every note has died away by the end of its slot, so the
    // loop joins without a seam.
    constexpr size_t Eighth = Rate / 4;
    constexpr size_t Length = Eighth * 16;
    const int chords[4][4] = {{69, 72, 76, 81}, {65, 69, 72, 77}, {72, 76, 79, 84}, {67, 71, 74, 79}};
    const int bass[4] = {45, 41, 48, 43};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 1};
    auto square = [](float phase) { return phase < 0.25f ? 1.0f : -1.0f; };
    auto triangle = [](float phase) { return 4.0f * std::fabs(phase - 0.5f) - 1.0f; };

    std::vector<float> mix(Length, 0.0f);
    Noise noise(4242u);
    for (size_t slot = 0; slot < 16; ++slot)
    {
        const size_t chord = slot / 4;
        const int note = chords[chord][pattern[slot % 8]];
        AddNote(mix, slot * Eighth, Eighth, Midi(note), 0.22f, 5.0f, square);
        if (slot % 2 == 0)
        {
            AddNote(mix, slot * Eighth, Eighth * 2, Midi(bass[chord]), 0.45f, 1.5f, triangle);
        }
        AddNote(mix, slot * Eighth, Rate / 25, 1.0f, slot % 2 == 0 ? 0.10f : 0.06f, 60.0f,
                [&noise](float) { return noise.Next() * 2.0f - 1.0f; });
    }
    std::vector<int16_t> samples(Length);
    for (size_t i = 0; i < Length; ++i)
    {
        samples[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, mix[i])) * 28000.0f));
    }
    return WriteSound(path, samples, Rate);
}

bool MakeZap(const fs::path& path)
{
    // A third of a second: a square wave diving from high to low, its pitch scrambled every 12 ms
    // and roughened with noise, dying out fast.
    constexpr size_t Length = Rate / 3;
    constexpr size_t Hop = Rate * 12 / 1000;
    Noise noise(909u);
    std::vector<int16_t> samples(Length);
    float phase = 0.0f;
    float jitter = 1.0f;
    for (size_t i = 0; i < Length; ++i)
    {
        if (i % Hop == 0)
        {
            jitter = 0.6f + noise.Next() * 0.8f;
        }
        const float t = static_cast<float>(i) / static_cast<float>(Length);
        const float frequency = 1900.0f * std::pow(120.0f / 1900.0f, t) * jitter;
        phase += frequency / Rate;
        phase -= std::floor(phase);
        const float wave = (phase < 0.5f ? 1.0f : -1.0f) * 0.7f + (noise.Next() * 2.0f - 1.0f) * 0.3f;
        float envelope = std::exp(-t * 4.0f);
        if (i < Rate / 400)
        {
            envelope *= static_cast<float>(i) / (Rate / 400);
        }
        envelope *= 1.0f - t;
        samples[i] = static_cast<int16_t>(std::lround(wave * envelope * 26000.0f));
    }
    return WriteSound(path, samples, Rate);
}
}

void GenerateIntroAssets()
{
    Ensure(AssetPaths::IntroMakerLogo, MakeMakerLogo);
    Ensure(AssetPaths::IntroSchoolLogo, MakeSchoolLogo);
    Ensure(AssetPaths::IntroMusic, MakeIntroTune);
    Ensure(AssetPaths::IntroZap, MakeZap);
}
}
