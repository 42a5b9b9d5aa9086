#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundLists.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

// One frame's animation and sound work in a crowded level: 2,000 animated sprites stepped at 60
// frames per second through mixed play modes, and 64 positional sounds (the most that may play)
// following a listener that walks past them. No display: the sheets are left off the sprites;
// OpenAL runs on its null device.
static void BM_AnimationsAndSounds(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    constexpr int SpriteCount = 2000;
    constexpr int SoundCount = MaxPlayingSounds;

    std::ostringstream text;
    text << "[ANIMATION]\n";
    for (int i = 0; i < 18; ++i)
    {
        text << "FRAME " << i * 180 << " 0 180 400 0.05 90 400\n";
    }
    std::istringstream in(text.str());
    const std::vector<AnimFrame> frames = SpriteAnimation::ReadFrames(in);

    std::vector<sf::Sprite> sprites(SpriteCount);
    std::vector<SpriteAnimation> animations(SpriteCount, SpriteAnimation(nullptr));
    for (int i = 0; i < SpriteCount; ++i)
    {
        SpriteAnimation& animation = animations[static_cast<size_t>(i)];
        animation.target = &sprites[static_cast<size_t>(i)];
        animation.frames = frames;
        animation.last = static_cast<int>(frames.size()) - 1;
        animation.mode = i % 3 == 0 ? SpriteAnimation::PingPong : SpriteAnimation::Loop;
        animation.elapsed = 0.01f * static_cast<float>(i % 5);  // not all in step
    }

    std::vector<int16_t> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = static_cast<int16_t>(2000.0 * std::sin(static_cast<double>(i) * 0.05));
    }
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    std::vector<std::unique_ptr<Actor>> owners;
    Actor listenerActor(nullptr, Vec2(0.0f, 500.0f));
    AddSoundListener(&listenerActor);
    for (int i = 0; i < SoundCount; ++i)
    {
        // Spread over 1,280 px around the listener's start, all within reach when the sounds start.
        owners.push_back(
            std::make_unique<Actor>(nullptr, Vec2(static_cast<float>(i) * 20.0f - 640.0f, 500.0f)));
        SoundEmitter* emitter =
            SoundEmitter::Create({owners.back().get(), 80.0f, &buffer, 1000.0f, i % 2 == 0});
        emitter->loop = true;
        emitter->Play();
    }
    if (static_cast<int>(PlayingSounds().size()) != SoundCount)
    {
        state.SkipWithError("the sounds did not start");
    }

    float walk = 0.0f;
    for (auto _ : state)
    {
        for (SpriteAnimation& animation : animations)
        {
            animation.Update(1.0f / 60.0f);
        }
        walk += 4.0f;
        listenerActor.position.x =
            std::fmod(walk, 1600.0f) - 800.0f;  // across the whole row, out of reach at the ends
        UpdateSoundEmitters();
        benchmark::DoNotOptimize(animations.front().current);
    }
    state.counters["sprites"] = SpriteCount;
    state.counters["sounds"] = static_cast<double>(PlayingSounds().size());
    DestroyAllSounds();
}
BENCHMARK(BM_AnimationsAndSounds)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
