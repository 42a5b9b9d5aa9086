/*
 * Checks how a frame's duration becomes a whole rate, how the rates are kept in a store of fixed
 * size, and what is worked out from them. Update feeds both the store and the running count, sum,
 * lowest and highest. Those running figures cover the whole session, while the low averages see
 * just the samples still stored. The session report puts the two together.
 */
#include "Miscellaneous/Screens/PerfOverlay.h"
#include "Miscellaneous/Core/Logger.h"

#include <SFML/System/Vector2.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

TEST(PerfOverlay, RateIsTruncatedNotRounded)
{
    struct Case
    {
        float dt;
        int rate;
    };
    // As a float, 1/60 is slightly too large, so its inverse falls just under 60 and is cut to 59.
    // 0.1f is too large as well, but a float division rounds back to exactly 10; done in double it
    // would be cut to 9.
    const Case cases[] = {{0.1f, 10}, {1.0f / 60.0f, 59}, {0.02f, 50}, {1.0f / 30.0f, 29}, {0.5f, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        PerfOverlay overlay;
        overlay.Update(c.dt);
        ASSERT_EQ(overlay.samples.size(), 1u);
        EXPECT_EQ(overlay.samples[0], c.rate);
    }
}

TEST(PerfOverlay, ZeroNegativeOrNotANumberStepRecordsNothing)
{
    PerfOverlay overlay;
    overlay.Update(0.0f);
    overlay.Update(-0.1f);
    // Comparisons with NaN are false, so a check for dt <= 0 would let it through. The guard has
    // to be one that NaN fails, such as dt > 0.
    overlay.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(overlay.samples.empty());
    EXPECT_EQ(overlay.runCount, 0);
    EXPECT_EQ(overlay.SessionText(), "[Perf] No FPS samples collected during this session.");
}

// Below 5e-10 s a frame rate no longer fits an int: it reads as the largest int instead of
// overflowing the cast, and the run statistics stay sound.
TEST(PerfOverlay, AStepTooShortToCountReadsAsTheLargestRate)
{
    constexpr int Largest = std::numeric_limits<int>::max();
    struct Case
    {
        float dt;
        int rate;
    };
    // The largest int is 2147483647. 1 / 4e-10 is 2.5e9, already past it, so the rate stops there.
    const Case cases[] = {
        {5e-10f, 2000000000},  // still counted: 1 / 5e-10 is about 2e9
        {4e-10f, Largest},
        {1e-20f, Largest},
        {std::numeric_limits<float>::min(), Largest},
        {std::numeric_limits<float>::denorm_min(), Largest},  // 1 / dt is infinite
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        PerfOverlay overlay;
        overlay.Update(c.dt);
        overlay.Update(c.dt);
        ASSERT_EQ(overlay.samples.size(), 2u);
        // Floats near 2e9 lie 128 apart, so the tolerance of 200 allows for one such step.
        EXPECT_NEAR(static_cast<double>(overlay.samples[0]), static_cast<double>(c.rate), 200.0);
        EXPECT_EQ(overlay.runMax, overlay.samples[0]);
        // Twice the largest int no longer fits an int, so the sum has to be kept in 64 bits.
        EXPECT_EQ(overlay.runSum, 2 * static_cast<int64_t>(overlay.samples[0])) << "summed without overflow";
        EXPECT_EQ(overlay.LowAverage(1.0f), overlay.samples[0]);
    }
}

TEST(PerfOverlay, SampleStoreBecomesARing)
{
    PerfOverlay overlay;
    for (size_t i = 0; i < PerfOverlay::SampleCapacity; ++i)
    {
        overlay.Update(0.1f);
    }
    EXPECT_EQ(overlay.samples.size(), PerfOverlay::SampleCapacity);
    // A store that is exactly full has not wrapped yet. The next sample does it: it replaces the
    // oldest, at index 0, and moves the write index to 1.
    EXPECT_FALSE(overlay.wrapped);

    overlay.Update(0.02f);
    EXPECT_TRUE(overlay.wrapped);
    EXPECT_EQ(overlay.samples.size(), PerfOverlay::SampleCapacity);
    EXPECT_EQ(overlay.samples[0], 50);
    EXPECT_EQ(overlay.writeIndex, 1u);
    EXPECT_EQ(overlay.samples.capacity(), PerfOverlay::SampleCapacity) << "the store never reallocates";

    const std::string text = overlay.SessionText();
    // The run counts all 120001 frames, but one sample was overwritten, so 120000 are stored.
    EXPECT_NE(text.find("samples=120001 | samplesStored=120000"), std::string::npos) << text;
    EXPECT_NE(text.find("min=10 | max=50"), std::string::npos) << text;
}

TEST(PerfOverlay, LowAverages)
{
    PerfOverlay overlay;
    // An empty store gives 0 instead of dividing by a count of zero.
    EXPECT_EQ(overlay.LowAverage(0.01f), 0);
    // 50 samples: 0.1% of 50 truncates to 0 and is raised to 1, the single lowest sample.
    for (int i = 0; i < 50; ++i)
    {
        overlay.Update(1.0f / static_cast<float>(20 + i));
    }
    EXPECT_EQ(overlay.LowAverage(0.001f), *std::min_element(overlay.samples.begin(), overlay.samples.end()));
    // A share of zero or less gives 0 and is not raised to one sample like the small share above.
    EXPECT_EQ(overlay.LowAverage(0.0f), 0);
    EXPECT_EQ(overlay.LowAverage(-1.0f), 0);
    EXPECT_EQ(overlay.LowAverage(1.0f), [&] {
        int sum = 0;
        for (int v : overlay.samples)
        {
            sum += v;
        }
        return sum / 50;
    }());
}

TEST(PerfOverlay, OnePercentLowOverFullStoreAveragesTheLowest1200)
{
    PerfOverlay overlay;
    // 1200 slow frames (10 fps) among fast ones (50 fps): the 1% low is exactly the slow ones.
    for (size_t i = 0; i < PerfOverlay::SampleCapacity; ++i)
    {
        overlay.Update(i % 100 == 0 ? 0.1f : 0.02f);
    }
    EXPECT_EQ(overlay.LowAverage(0.01f), 10);
    // Two percent are 2400 samples: 1200 slow ones at 10 and 1200 fast ones at 50, which average
    // 30.
    EXPECT_EQ(overlay.LowAverage(0.02f), 30);
}

TEST(PerfOverlay, KCycleTable)
{
    struct Case
    {
        bool shown, detailed;
        bool shownAfter, detailedAfter;
        sf::Vector2f size;
    };
    // The cycle runs from hidden to small to detailed and back to hidden. It does not reach the
    // last row by itself, detailed while hidden, and such a state falls back to plain hidden.
    const Case cases[] = {
        {false, false, true, false, {120, 40}},
        {true, false, true, true, {250, 165}},
        {true, true, false, false, {120, 40}},
        {false, true, false, false, {120, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.shown << c.detailed);
        PerfOverlay overlay;
        overlay.shown = c.shown;
        overlay.detailed = c.detailed;
        // Moved away first, so the position check proves that CycleMode puts the panel back.
        overlay.panel.setPosition(500, 500);
        overlay.CycleMode();
        EXPECT_EQ(overlay.shown, c.shownAfter);
        EXPECT_EQ(overlay.detailed, c.detailedAfter);
        EXPECT_EQ(overlay.panel.getSize(), c.size);
        EXPECT_EQ(overlay.panel.getPosition(), sf::Vector2f(10, 15));
    }
}

TEST(PerfOverlay, ReportsTheSessionOnce)
{
    const int saved = MinimumLogLevel;
    MinimumLogLevel = 1;
    PerfOverlay overlay;
    overlay.Update(0.02f);
    ::testing::internal::CaptureStdout();
    overlay.ReportSession();
    overlay.ReportSession();
    const std::string console = ::testing::internal::GetCapturedStdout();
    // The level is shared by the whole program. It is restored before the assertion, which would
    // leave the test early on failure and skip this line.
    MinimumLogLevel = saved;
    const size_t first = console.find("[Perf] Session FPS stats | samples=1 | samplesStored=1 | avg=50 | "
                                      "min=50 | max=50 | 1% low=50 | 0.1% low=50");
    ASSERT_NE(first, std::string::npos) << console;
    EXPECT_EQ(console.find("[Perf]", first + 1), std::string::npos);
}

// A count left in pages or kilobytes would normally stay below this bound, so it checks the unit
// as well.
TEST(PerfOverlay, ResidentMemoryIsReadFromProc) { EXPECT_GT(PerfOverlay::ResidentBytes(), 1024u * 1024u); }
