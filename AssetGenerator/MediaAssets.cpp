#include "GeneratorKit.h"
#include "PlayerPalette.h"

#include "Miscellaneous/Assets/AudioDatabasePaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The character sounds and the ambient piano the sound and music databases name by default (the
// game writes those two database files itself, pointing here), and the player's walk and run
// sheets with their animation texts, whose trigger frames the footsteps sound on.
namespace Gen
{
namespace
{

// A footstep: a low body thump whose pitch drops as it dies, and a short muffled scuff of grit.
std::vector<int16_t> Footstep(float seconds, float pitch, float grit, uint32_t seed)
{
    Noise noise(seed);
    std::vector<float> signal(static_cast<size_t>(seconds * Synth::Rate));
    float lowPassed = 0.0f;
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = static_cast<float>(i) / Synth::Rate;
        const float attack = std::min(1.0f, t / 0.003f);  // no click at the start
        phase += 2.0f * Pi * (pitch + 70.0f * std::exp(-t / 0.012f)) / Synth::Rate;
        const float thump = std::sin(phase) * std::exp(-t / 0.03f);
        lowPassed += 0.18f * ((noise.Next() * 2.0f - 1.0f) - lowPassed);
        const float scuff = lowPassed * std::exp(-t / 0.018f) * grit;
        const float tail = std::min(1.0f, (seconds - t) / 0.01f);
        signal[i] = (thump + scuff) * attack * tail;
    }
    return Synth::ToPcm(signal, 0.55f, false);
}

// A jump: a short push-off thump under a breath of air that rises and fades.
std::vector<int16_t> JumpSound()
{
    const float seconds = 0.32f;
    Noise noise(7781u);
    std::vector<float> signal(static_cast<size_t>(seconds * Synth::Rate));
    float lowPassed = 0.0f;
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = static_cast<float>(i) / Synth::Rate;
        phase += 2.0f * Pi * (75.0f + 40.0f * std::exp(-t / 0.02f)) / Synth::Rate;
        const float thump = std::sin(phase) * std::exp(-t / 0.035f);
        const float cutoff = 0.03f + 0.25f * (t / seconds);  // the air brightens as the body rises
        lowPassed += cutoff * ((noise.Next() * 2.0f - 1.0f) - lowPassed);
        const float air = lowPassed * std::sin(Pi * t / seconds) * 0.9f;
        const float attack = std::min(1.0f, t / 0.004f);
        signal[i] = (thump + air) * attack;
    }
    return Synth::ToPcm(signal, 0.5f, false);
}

// Eight seconds of slow A-minor piano, notes ringing into each other, that loops cleanly.
std::vector<int16_t> AmbientPiano()
{
    const float seconds = 8.0f;
    std::vector<float> signal(static_cast<size_t>(seconds * Synth::Rate));
    // Semitones from A3 (220 Hz) and start times in seconds.
    const std::vector<std::pair<int, float>> notes = {{0, 0.0f},  {7, 0.5f},  {12, 1.0f}, {15, 2.0f},
                                                      {-4, 4.0f}, {3, 4.5f},  {8, 5.0f},  {10, 6.0f},
                                                      {7, 6.75f}, {-2, 2.0f}, {-5, 6.0f}};
    for (const auto& [semitone, start] : notes)
    {
        const float frequency = 220.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
        for (size_t i = 0; i < signal.size(); ++i)
        {
            // Wrapped, so a note still ringing at the end carries on at the start of the next loop.
            float t = static_cast<float>(i) / Synth::Rate - start;
            if (t < 0.0f)
            {
                t += seconds;
            }
            const float attack = std::min(1.0f, t / 0.006f);
            float tone = 0.0f;
            for (int k = 1; k <= 6; ++k)
            {
                const float harmonic = static_cast<float>(k);
                tone += std::sin(2.0f * Pi * frequency * harmonic * 1.0008f * t) / std::pow(harmonic, 1.6f) *
                        std::exp(-t * (0.55f + 0.45f * harmonic));
            }
            signal[i] += tone * attack;
        }
    }
    return Synth::ToPcm(signal, 0.45f, false);
}

// One figure of a walk or run cycle in a frame of w x h pixels, feet on the bottom edge. phase in
// radians: 0 = legs furthest apart with the front foot coming down. stride: radians of leg swing.
void DrawFigure(Canvas& canvas, int left, int w, int h, float phase, float stride, float lean, bool footDown)
{
    const float cx = static_cast<float>(left) + static_cast<float>(w) * 0.5f;
    const float ground = static_cast<float>(h) - 4.0f;
    const float bob = std::abs(std::cos(phase)) * 6.0f;
    const float hipY = ground - 170.0f + bob;
    const float hipX = cx;
    const float neckX = cx + lean;
    const float neckY = hipY - 130.0f;

    // Shadow under the feet.
    for (int r = 0; r < 6; ++r)
    {
        canvas.FillCircle(cx, ground, 30.0f - static_cast<float>(r) * 4.0f, sf::Color(0, 0, 0, 18));
    }

    // phase of a limb: its swing angle is stride * sin(phase), so pi/2 is fully forward; the knee
    // bends while the leg travels forward under the body (cos(phase) > 0), lifting the foot behind.
    const auto leg = [&](float limbPhase, sf::Color colour) {
        const float thigh = 88.0f;
        const float shin = 88.0f;
        const float swing = stride * std::sin(limbPhase);
        const float bend = 0.7f * std::max(0.0f, std::cos(limbPhase));
        const float kneeX = hipX + std::sin(swing) * thigh;
        const float kneeY = hipY + std::cos(swing) * thigh;
        const float footX = kneeX + std::sin(swing - bend) * shin;
        const float footY = std::min(ground, kneeY + std::cos(swing - bend) * shin);
        canvas.Line(hipX, hipY, kneeX, kneeY, 16.0f, colour);
        canvas.Line(kneeX, kneeY, footX, footY, 14.0f, colour);
        canvas.FillRect(static_cast<int>(footX) - 7, static_cast<int>(footY) - 8, 24, 9, colour);
    };
    const auto arm = [&](float limbPhase, sf::Color colour) {
        const float swing = stride * 0.8f * std::sin(limbPhase);
        const float elbowX = neckX + std::sin(swing) * 58.0f;
        const float elbowY = neckY + 12.0f + std::cos(swing) * 58.0f;
        const float handX = elbowX + std::sin(swing + 0.5f) * 50.0f;
        const float handY = elbowY + std::cos(swing + 0.5f) * 50.0f;
        canvas.Line(neckX, neckY + 12.0f, elbowX, elbowY, 12.0f, colour);
        canvas.Line(elbowX, elbowY, handX, handY, 10.0f, colour);
        canvas.FillCircle(handX, handY, 7.0f, PlayerPalette::Skin);
    };

    // Far limbs first, in the darker shade; each arm swings against its own side's leg.
    leg(phase - Pi * 0.5f, PlayerPalette::SuitShade);
    arm(phase + Pi * 0.5f, PlayerPalette::SuitShade);
    canvas.Line(hipX, hipY, neckX, neckY, 30.0f, PlayerPalette::Suit);
    canvas.FillCircle(neckX + 4.0f, neckY - 34.0f, 26.0f, PlayerPalette::Skin);
    canvas.FillRect(static_cast<int>(neckX) - 22, static_cast<int>(neckY) - 66, 50, 16,
                    PlayerPalette::SuitShade);  // hair
    leg(phase + Pi * 0.5f, PlayerPalette::Suit);
    arm(phase - Pi * 0.5f, PlayerPalette::Suit);

    if (footDown)
    {
        // Dust where the foot lands: the frame the footstep sounds on.
        for (int i = 0; i < 5; ++i)
        {
            const float dx = static_cast<float>(i - 2) * 14.0f;
            canvas.FillCircle(cx + dx, ground - 6.0f - static_cast<float>(i % 2) * 6.0f, 8.0f,
                              sf::Color(210, 196, 170, 150));
        }
    }
}

struct SheetSpec
{
    std::string base;  ///< path without ".png" / "_Info.txt"
    std::string name;
    int frames;
    float duration;  ///< seconds per frame
    std::vector<int> footDown;
    float stride;  ///< radians of leg swing
    float lean;    ///< pixels the shoulders lead the hips
};

constexpr int FrameW = 180;
constexpr int FrameH = 400;

// The cycle's phase for a frame, so the first listed foot-down frame has the legs apart.
float PhaseOf(const SheetSpec& sheet, int frame)
{
    return 2.0f * Pi * static_cast<float>(frame - sheet.footDown.front()) / static_cast<float>(sheet.frames);
}

bool MakeSheet(const SheetSpec& sheet, const fs::path& path)
{
    const auto drawFrame = [&sheet](Canvas& frame, int i) {
        const bool footDown =
            std::find(sheet.footDown.begin(), sheet.footDown.end(), i) != sheet.footDown.end();
        DrawFigure(frame, 0, FrameW, FrameH, PhaseOf(sheet, i), sheet.stride, sheet.lean, footDown);
    };
    return SaveGridSheet(SheetGrid::Row(sheet.frames, FrameW, FrameH), drawFrame, path);
}

// Exactly what the animation tool writes: header, empty line, one block, floats in the default
// stream form, line feeds.
bool MakeInfo(const SheetSpec& sheet, const fs::path& path)
{
    return WriteTextFile(path, SingleRowInfoText(sheet.base + ".png", sheet.name, sheet.frames,
                                                 static_cast<float>(FrameW), static_cast<float>(FrameH),
                                                 sheet.duration));
}

void EnsureSheet(const SheetSpec& sheet)
{
    Ensure(sheet.base + ".png", [&](const fs::path& path) { return MakeSheet(sheet, path); });
    Ensure(sheet.base + "_Info.txt", [&](const fs::path& path) { return MakeInfo(sheet, path); });
}
}

void GenerateMediaAssets()
{
    using AudioDatabasePaths::DefaultMusics;
    using AudioDatabasePaths::DefaultSounds;
    static_assert(std::size(DefaultSounds) == 3 && std::size(DefaultMusics) == 1);
    Ensure(DefaultSounds[0].path,
           [](const fs::path& path) { return WriteSound(path, Footstep(0.14f, 58.0f, 0.35f, 1201u)); });
    Ensure(DefaultSounds[1].path,
           [](const fs::path& path) { return WriteSound(path, Footstep(0.1f, 72.0f, 0.6f, 3307u)); });
    Ensure(DefaultSounds[2].path, [](const fs::path& path) { return WriteSound(path, JumpSound()); });
    Ensure(DefaultMusics[0].path, [](const fs::path& path) { return WriteSound(path, AmbientPiano()); });

    // The player's walk sounds on frames 8 and 17, the run on 2 and 7.
    EnsureSheet({"Assets/Sprites/Entities/Player/Walk/animation", "Walk", 18, 0.05f, {8, 17}, 0.4f, 6.0f});
    EnsureSheet({"Assets/Sprites/Entities/Player/Run/animation", "Run", 8, 0.07f, {2, 7}, 0.5f, 16.0f});
}
}
