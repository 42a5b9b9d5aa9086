#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AudioDatabasePaths.h"
#include "Miscellaneous/Core/JsonFiles.h"

#include <json/value.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// The ambience loops audio sources play (one per level theme) and the sound and music databases
// that name them next to the game's default entries. Every loop joins its end to its start.
namespace Gen
{
namespace
{
using Synth::Rate;
using Synth::Signal;
using Synth::TimeOf;

constexpr float LoopSeconds = 4.0f;
constexpr float JoinSeconds = 0.5f;  // the overlap faded across the loop's seam

// signal holds seconds + JoinSeconds of sound; its tail is faded into its head, so the returned
// seconds play end to start without a seam.
Signal CloseLoop(const Signal& signal, float seconds)
{
    const size_t length = static_cast<size_t>(seconds * Rate);
    const size_t join = static_cast<size_t>(JoinSeconds * Rate);
    Signal loop(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < join && length + i < signal.size(); ++i)
    {
        const float w = static_cast<float>(i) / static_cast<float>(join);
        loop[i] = loop[i] * w + signal[length + i] * (1.0f - w);
    }
    return loop;
}

// A tone that fits a whole number of cycles into the loop, so it needs no fade at the seam.
float LoopHz(float hz) { return std::round(hz * LoopSeconds) / LoopSeconds; }

// Mains hum of deep machinery: a 55 Hz tone with its harmonics breathing slowly, over rumble.
Signal UndergroundHum()
{
    Signal rumble = Synth::Rumble(LoopSeconds + JoinSeconds, 90.0f, 4401u);
    Signal hum(rumble.size(), 0.0f);
    const float harmonics[] = {1.0f, 2.0f, 3.0f, 5.0f};
    const float levels[] = {1.0f, 0.55f, 0.3f, 0.12f};
    for (size_t i = 0; i < hum.size(); ++i)
    {
        const float t = TimeOf(i);
        const float breath = 0.8f + 0.2f * std::sin(2.0f * Pi * t / LoopSeconds);
        for (int k = 0; k < 4; ++k)
        {
            hum[i] += levels[k] * std::sin(2.0f * Pi * LoopHz(55.0f * harmonics[k]) * t);
        }
        hum[i] = hum[i] * 0.35f * breath + rumble[i] * 6.0f;
    }
    return CloseLoop(hum, LoopSeconds);
}

// Running water: a band of noise swelling and ebbing, with drops falling into it now and then.
Signal WaterFlow()
{
    Noise noise(7129u);
    Signal signal = Synth::Silence(LoopSeconds + JoinSeconds);
    float low = 0.0f;
    float lower = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = TimeOf(i);
        low += 0.12f * ((noise.Next() * 2.0f - 1.0f) - low);
        lower += 0.05f * (low - lower);
        const float swell = 0.7f + 0.3f * std::sin(2.0f * Pi * 2.0f * t / LoopSeconds);
        signal[i] = (low - lower) * swell;
    }
    // Each drop: a short sine whose pitch rises as it rings out.
    const float drops[][2] = {
        {0.35f, 900.0f}, {1.1f, 1250.0f}, {1.8f, 760.0f}, {2.6f, 1100.0f}, {3.3f, 980.0f}};
    for (const auto& drop : drops)
    {
        Signal plink = Synth::Silence(0.12f);
        float phase = 0.0f;
        for (size_t i = 0; i < plink.size(); ++i)
        {
            const float t = TimeOf(i);
            phase += 2.0f * Pi * drop[1] * (1.0f + 2.5f * t) / static_cast<float>(Rate);
            plink[i] = std::sin(phase) * std::exp(-t / 0.025f) * std::min(1.0f, t / 0.002f);
        }
        Synth::AddAt(signal, plink, drop[0], 0.35f);
    }
    return CloseLoop(signal, LoopSeconds);
}

// A drowned city far off: two detuned low saws beating once a loop under a wash of air, and a
// distant girder ringing.
Signal CityDrone()
{
    Signal air = Synth::Rumble(LoopSeconds + JoinSeconds, 400.0f, 9011u);
    Signal signal(air.size(), 0.0f);
    const float first = LoopHz(73.5f);
    const float second = first + 1.0f / LoopSeconds;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = TimeOf(i);
        // Offset phases: the saws do not both snap back right at the loop's seam.
        const float a = first * t + 0.3f - std::floor(first * t + 0.3f);
        const float b = second * t + 0.7f - std::floor(second * t + 0.7f);
        signal[i] = (a - 0.5f) + (b - 0.5f) + air[i] * 5.0f;
    }
    // Soften the saws' buzz into a drone.
    float smooth = 0.0f;
    for (float& sample : signal)
    {
        smooth += 0.04f * (sample - smooth);
        sample = smooth;
    }
    Synth::AddAt(signal, Synth::Clang(1.8f, 196.0f, {1.0f, 2.76f, 5.4f}, 0.6f), 1.2f, 0.08f);
    return CloseLoop(signal, LoopSeconds);
}

// Eight seconds of slow underwater pads: a chord swelling in and out every two seconds, each note
// rising and fading within the loop so it wraps without a seam.
Signal DeepWater()
{
    const float seconds = 8.0f;
    Signal signal = Synth::Silence(seconds);
    // Semitones from D3 (146.83 Hz), per chord.
    const std::vector<std::vector<int>> chords = {
        {0, 7, 10, 14}, {-2, 5, 9, 12}, {-4, 3, 7, 10}, {-5, 2, 7, 11}};
    for (size_t c = 0; c < chords.size(); ++c)
    {
        const float start = static_cast<float>(c) * 2.0f;
        for (const int semitone : chords[c])
        {
            const float hz = 146.83f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
            for (size_t i = 0; i < signal.size(); ++i)
            {
                float t = TimeOf(i) - start;
                if (t < 0.0f)
                {
                    t += seconds;
                }
                if (t > 3.0f)
                {
                    continue;
                }
                // Up over a second, down over two: neighbouring chords overlap.
                const float envelope = t < 1.0f ? t : (3.0f - t) * 0.5f;
                const float tone = std::sin(2.0f * Pi * hz * t) +
                                   0.3f * std::sin(2.0f * Pi * hz * 2.003f * t) +
                                   0.15f * std::sin(2.0f * Pi * hz * 0.5f * t);
                signal[i] += tone * envelope * envelope;
            }
        }
    }
    return signal;
}

bool WriteDatabase(const fs::path& path, const AudioDatabasePaths::Entry* defaults, size_t defaultCount,
                   const AudioDatabasePaths::Entry* ambience, size_t ambienceCount)
{
    Json::Value root(Json::objectValue);
    for (size_t i = 0; i < defaultCount; ++i)
    {
        root[defaults[i].name] = defaults[i].path;
    }
    for (size_t i = 0; i < ambienceCount; ++i)
    {
        root[ambience[i].name] = ambience[i].path;
    }
    try
    {
        SaveJsonFileAtomic(path.parent_path().string(), path.filename().string(), root);
        return true;
    }
    catch (const std::exception& error)
    {
        std::cerr << "AssetGenerator: " << path.string() << ": " << error.what() << '\n';
        return false;
    }
}

template <size_t D, size_t A>
void EnsureDatabase(const char* file, const AudioDatabasePaths::Entry (&defaults)[D],
                    const AudioDatabasePaths::Entry (&ambience)[A])
{
    Ensure(file, [&](const fs::path& path) { return WriteDatabase(path, defaults, D, ambience, A); });
}

void EnsureLoop(const char* file, Signal (*make)(), float peak)
{
    Ensure(file, [make, peak](const fs::path& path) {
        return WriteSound(path, Synth::ToPcm(make(), peak, false));
    });
}
}

void GenerateAmbienceAssets()
{
    using namespace AudioDatabasePaths;
    static_assert(std::size(AmbienceSounds) == 3 && std::size(AmbienceMusics) == 1);
    EnsureLoop(AmbienceSounds[0].path, UndergroundHum, 0.5f);
    EnsureLoop(AmbienceSounds[1].path, WaterFlow, 0.5f);
    EnsureLoop(AmbienceSounds[2].path, CityDrone, 0.5f);
    EnsureLoop(AmbienceMusics[0].path, DeepWater, 0.45f);
    EnsureDatabase(SoundFile, DefaultSounds, AmbienceSounds);
    EnsureDatabase(MusicFile, DefaultMusics, AmbienceMusics);
}
}
