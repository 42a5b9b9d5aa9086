#include "Miscellaneous/Assets/DesaturateShader.h"

#include <gtest/gtest.h>

#include <thread>

// The percent is plain data, so none of this needs GL. Each test starts with this thread as the
// main one and the picture unchanged, and leaves no main thread named.
class DesaturateShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DesaturateShader::SetMainThread();
        DesaturateShader::ApplyPending();
        DesaturateShader::SetPercent(1.0f);
    }
    void TearDown() override { DesaturateShader::SetMainThread(std::thread::id()); }

    static void SetPercentOnAnotherThread(float value)
    {
        std::thread([value] { DesaturateShader::SetPercent(value); }).join();
    }
};

TEST_F(DesaturateShaderTest, OnTheMainThreadAChangeTakesEffectAtOnce)
{
    DesaturateShader::SetPercent(0.25f);
    EXPECT_FLOAT_EQ(DesaturateShader::TargetPercent(), 0.25f);
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 0.25f);
}

TEST_F(DesaturateShaderTest, ResetFromTheSwitchTaskWaitsForTheMainThreadsNextFrame)
{
    DesaturateShader::SetPercent(0.2f);
    SetPercentOnAnotherThread(1.0f);
    EXPECT_FLOAT_EQ(DesaturateShader::TargetPercent(), 0.2f) << "the main thread's values are its own";
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 0.2f);

    DesaturateShader::ApplyPending();
    EXPECT_FLOAT_EQ(DesaturateShader::TargetPercent(), 1.0f);
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 1.0f);

    // Applied once: a later change on the main thread is not undone by the next frame.
    DesaturateShader::SetPercent(0.5f);
    DesaturateShader::ApplyPending();
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 0.5f);
}

TEST_F(DesaturateShaderTest, LastQueuedChangeWins)
{
    SetPercentOnAnotherThread(0.1f);
    SetPercentOnAnotherThread(0.7f);
    DesaturateShader::ApplyPending();
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 0.7f);
}

TEST_F(DesaturateShaderTest, WithoutAMainThreadEveryChangeIsQueued)
{
    // As in logic tests: a scene's exit resets the shader from the only thread there is.
    DesaturateShader::SetMainThread(std::thread::id());
    DesaturateShader::SetPercent(0.3f);
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 1.0f);
    DesaturateShader::ApplyPending();
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 0.3f);
}

TEST_F(DesaturateShaderTest, EasesTowardTheTarget)
{
    DesaturateShader::SetTargetPercent(0.0f);
    DesaturateShader::Ease(0.1f);  // half the way: 5 * 0.1
    EXPECT_NEAR(DesaturateShader::CurrentPercent(), 0.5f, 1e-6f);
    DesaturateShader::Ease(0.0f);
    EXPECT_NEAR(DesaturateShader::CurrentPercent(), 0.5f, 1e-6f) << "no time, no change";
    DesaturateShader::Ease(1.0f);  // clamped to the whole way
    EXPECT_NEAR(DesaturateShader::CurrentPercent(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(DesaturateShader::TargetPercent(), 0.0f);
}
