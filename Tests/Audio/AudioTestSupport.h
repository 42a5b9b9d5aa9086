#pragma once

#include "Miscellaneous/Audio/SoundLists.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// A test of the sound lists: OpenAL on its null device (in case CTest's environment was not used),
// a short tone to play, and the lists emptied whatever the test left.
class AudioTest : public ::testing::Test
{
protected:
    sf::SoundBuffer tone;

    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    void SetUp() override
    {
        ASSERT_TRUE(tone.loadFromSamples(Samples(0.5f).data(), Samples(0.5f).size(), 1, 44100));
    }
    void TearDown() override { DestroyAllSounds(); }

    /// seconds of a quiet 440 Hz tone
    static std::vector<int16_t> Samples(float seconds)
    {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100.0f));
        for (size_t i = 0; i < samples.size(); ++i)
        {
            samples[i] = static_cast<int16_t>(3000.0 * std::sin(static_cast<double>(i) * 0.0627));
        }
        return samples;
    }
};
