/*
 * Checks the time step AdvanceFrameTime returns and stores in GameData, for an overlong frame and
 * during slow motion.
 */
#include "Application.h"
#include "Miscellaneous/GameData.h"

#include <gtest/gtest.h>

TEST(FrameTime, LongFrameIsClampedButRawTimeKept)
{
    GameData data;
    EXPECT_FLOAT_EQ(AdvanceFrameTime(data, 0.5f), 0.1f);
    EXPECT_FLOAT_EQ(data.rawDt, 0.5f);
    EXPECT_FLOAT_EQ(data.dt, 0.1f);
    EXPECT_EQ(data.timeScalePercent, 100);
}

TEST(FrameTime, SlowMotionScalesUntilItRunsOut)
{
    GameData data;
    data.timeScalePercent = 20;
    data.slowMotionRemaining = 0.3f;
    const float step = 1.0f / 60.0f;
    int scaledFrames = 0;
    for (int frame = 1; frame <= 30; ++frame)
    {
        const float dt = AdvanceFrameTime(data, step);
        // The 0.3 s run down in unscaled time: 18 frames of 1/60 s. Counted in scaled steps of
        // 1/300 s they would last 90 frames.
        if (frame <= 18)
        {
            SCOPED_TRACE(frame);
            EXPECT_NEAR(dt, 1.0f / 300.0f, 1e-6f);
            ++scaledFrames;
        }
        else
        {
            EXPECT_NEAR(dt, step, 1e-6f);
            EXPECT_EQ(data.timeScalePercent, 100);
        }
    }
    EXPECT_EQ(scaledFrames, 18);
}
