/*
 * Exercises the animation text reader and the playback built on it. The reader tests hand strings
 * to ReadFrames and compare the frames that come back. The playback tests write a text file, load
 * it onto a sprite, then call Update with chosen time steps and check the animation's public state
 * beside the rectangle and origin the sprite received. Loading comes first in each of them,
 * because it supplies the frames and the mode that the updates work with.
 */
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<AnimFrame> Read(const std::string& text)
{
    std::istringstream in(text);
    return SpriteAnimation::ReadFrames(in);
}

// Three frames of 0.25 s (exact in binary, so stepping leaves no remainder) in a file of the tool.
const char* ThreeFrames = "# Animation Tool Export v2\n"
                          "# Image: Sheets/hero.png\n"
                          "# Animations: 1\n"
                          "\n"
                          "[ANIMATION]\n"
                          "NAME Walk\n"
                          "START 0 0\n"
                          "FRAMES 3\n"
                          "FRAME 0 0 32 48 0.25 16 48\n"
                          "FRAME 32 0 32 48 0.25 16 48\n"
                          "FRAME 64 0 32 48 0.25 16 48\n"
                          "\n";

class SpriteAnimationTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"SpriteAnimation"};
    sf::Sprite sprite;
    // Declared after the sprite, so it is destroyed before the sprite whose address Load received.
    SpriteAnimation animation{nullptr};

    // Each call overwrites the same file, so a later Load of "hero" reads the text written last.
    void LoadText(const std::string& text, int mode)
    {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before Load opens it. Binary mode keeps the line ends as given.
        std::ofstream("hero_Info.txt", std::ios::binary) << text;
        animation.Load(&sprite, "hero", mode);
    }
};
}

TEST(SpriteAnimationReader, ToolFileGivesEveryFieldOfEachFrame)
{
    const std::vector<AnimFrame> frames =
        Read("# Animation Tool Export v2\n# Image: C:\\Sprites\\hero.png\n"
             "# Animations: 1\n\n[ANIMATION]\nNAME Idle\nSTART 0 0\nFRAMES 2\n"
             "FRAME 0 0 32 48 0.1 16 48\nFRAME 32 0 32 48 0.0833333 -12.5 1e+06\n\n");
    // Must hold before the indexing below. The NAME, START and FRAMES lines add no frames of their
    // own: two FRAME lines give two frames.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[1].x, 32.0f);
    EXPECT_FLOAT_EQ(frames[1].w, 32.0f);
    EXPECT_FLOAT_EQ(frames[1].h, 48.0f);
    EXPECT_FLOAT_EQ(frames[0].duration, 0.1f);
    EXPECT_FLOAT_EQ(frames[1].duration, 0.0833333f);
    EXPECT_FLOAT_EQ(frames[1].pivotX, -12.5f);
    EXPECT_FLOAT_EQ(frames[1].pivotY, 1e6f);
}

TEST(SpriteAnimationReader, OnlyTheFirstBlockCounts)
{
    const std::string text = "FRAME 1 1 1 1 1 1 1\n"  // before any block: ignored
                             "[ANIMATION]\nNAME A\nFRAME 0 0 8 8 0.1\n"
                             "[ANIMATION]\nNAME B\nFRAME 8 0 8 8 0.1\nFRAME 16 0 8 8 0.1\n";
    // Of the four FRAME lines only block A's survives. Its x of 0 tells it from the others, which
    // have 1, 8 and 16.
    const std::vector<AnimFrame> frames = Read(text);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0].x, 0.0f);
    EXPECT_TRUE(Read("FRAME 0 0 8 8 0.1\n").empty());
}

TEST(SpriteAnimationReader, WindowsLineEndsReadTheSame)
{
    std::string crlf;
    for (const char c : std::string(ThreeFrames))
    {
        // Puts a CR before each LF, turning the text into CRLF lines.
        if (c == '\n')
        {
            crlf += '\r';
        }
        crlf += c;
    }
    const std::vector<AnimFrame> plain = Read(ThreeFrames);
    const std::vector<AnimFrame> windows = Read(crlf);
    // The literal count matters: two empty results would also agree with each other.
    ASSERT_EQ(windows.size(), 3u);
    ASSERT_EQ(windows.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(windows[i].x, plain[i].x);
        EXPECT_FLOAT_EQ(windows[i].pivotY, plain[i].pivotY);  // the last value sat before the CR
    }
}

// One FRAME line inside a block: whether it is kept, and the pivot it gets.
struct FrameLineCase
{
    const char* line;
    bool kept;
    float pivotX;
    float pivotY;
};

// GoogleTest finds this by argument type and prints the FRAME line instead of the struct's raw
// bytes.
void PrintTo(const FrameLineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class SpriteAnimationFrameLine : public ::testing::TestWithParam<FrameLineCase>
{};

TEST_P(SpriteAnimationFrameLine, KeptOrDropped)
{
    const FrameLineCase& c = GetParam();
    const std::vector<AnimFrame> frames = Read(std::string("[ANIMATION]\n") + c.line + "\n");
    ASSERT_EQ(frames.size(), c.kept ? 1u : 0u) << c.line;
    if (c.kept)
    {
        EXPECT_FLOAT_EQ(frames[0].pivotX, c.pivotX);
        EXPECT_FLOAT_EQ(frames[0].pivotY, c.pivotY);
    }
}

// The first five numbers are required and must be finite floats: 1e39 is past the float range, and
// "32px" is not a number, so both lines are dropped. The pivot is optional and taken as a pair: a
// lone 16, or nan beside 8, keeps the frame with pivot 0, 0. Whatever follows the pivot is
// ignored. Cases are named by index because a FRAME line holds characters that test names may not.
INSTANTIATE_TEST_SUITE_P(
    Lines, SpriteAnimationFrameLine,
    ::testing::Values(FrameLineCase{"FRAME 0 0 32 32 0.1", true, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32 0.1 16", true, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32 0.1 16 8", true, 16.0f, 8.0f},
                      FrameLineCase{"FRAME 0 0 32 32 0.1 16 8 99 extra", true, 16.0f, 8.0f},
                      FrameLineCase{"FRAME\t0 0  32 32 0.1 +16 8", true, 16.0f, 8.0f},
                      FrameLineCase{"FRAME 0 0 32 32 0.1 nan 8", true, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 x 0.1 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32px 0.1 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32 inf 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 nan 32 0.1 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 1e39 0 32 32 0.1 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"FRAME 0 0 32 32 -1e999 16 8", false, 0.0f, 0.0f},
                      FrameLineCase{"frame 0 0 32 32 0.1 16 8", false, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FrameLineCase>& info) { return "Line" + std::to_string(info.index); });

TEST_F(SpriteAnimationTest, LoadShowsFrameZeroTruncatedWithItsPivot)
{
    LoadText("[ANIMATION]\nSTART 12.5 40\nFRAME 10.7 0 31.9 32 0.1 15.5 16\n", SpriteAnimation::Once);
    EXPECT_EQ(animation.last, 0);
    EXPECT_EQ(animation.current, 0);
    // The rectangle is cut to whole pixels, 10.7 to 10 and 31.9 to 31, while the pivot keeps its
    // 15.5. START does not shift it.
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(10, 0, 31, 32));
    EXPECT_FLOAT_EQ(sprite.getOrigin().x, 15.5f);
    EXPECT_FLOAT_EQ(sprite.getOrigin().y, 16.0f);
    EXPECT_EQ(animation.mode, SpriteAnimation::Once);
}

TEST_F(SpriteAnimationTest, MissingOrEmptyFileLeavesAnEmptyAnimationThatNeverSteps)
{
    // A value that differs from the Loop passed below, so a failed Load that stored its mode would
    // show.
    animation.mode = 7;
    animation.Load(&sprite, "nowhere/hero", SpriteAnimation::Loop);
    EXPECT_EQ(animation.last, -1);
    EXPECT_EQ(animation.mode, 7);  // left as it was
    animation.Update(10.0f);
    EXPECT_EQ(animation.current, 0);
    EXPECT_FLOAT_EQ(animation.elapsed, 0.0f);

    // This file exists, but its one FRAME line is too short to be kept, so the result is the same
    // as for a missing file.
    LoadText("# only comments\n[ANIMATION]\nFRAME 0 0\n", SpriteAnimation::Loop);
    EXPECT_EQ(animation.last, -1);
}

// The frame on show after each update of one frame's duration, per mode, from frame 0 of three.
struct ModeCase
{
    int mode;
    std::vector<int> shown;
    int finishedAfter;  ///< 1-based update that sets finished; 0: never
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "mode " << c.mode; }

// SpriteAnimationTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class SpriteAnimationModes : public SpriteAnimationTest, public ::testing::WithParamInterface<ModeCase>
{};

TEST_P(SpriteAnimationModes, FrameSequenceAtFixedSteps)
{
    const ModeCase& c = GetParam();
    LoadText(ThreeFrames, c.mode);
    for (size_t i = 0; i < c.shown.size(); ++i)
    {
        SCOPED_TRACE("update " + std::to_string(i + 1));
        animation.Update(0.25f);
        EXPECT_EQ(animation.current, c.shown[i]);
        // The three frames lie side by side, 32 px apart, so frame 2 starts at x 64.
        EXPECT_EQ(sprite.getTextureRect().left, c.shown[i] * 32);
        EXPECT_EQ(animation.finished, c.finishedAfter != 0 && static_cast<int>(i) + 1 >= c.finishedAfter);
    }
}

// Once finishes on update 3, when the last frame has had its full time, not on update 2, which
// first shows it. PingPong spends an update turning round at either end, so frames 2 and 0 appear
// twice in a row. ForwardThenBackOnce turns the same way at frame 2 and finishes on update 6,
// after frame 0 has been shown again. A mode outside the four, here 9, stays on frame 0 and never
// finishes.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpriteAnimationModes,
    ::testing::Values(ModeCase{SpriteAnimation::Loop, {1, 2, 0, 1, 2, 0, 1}, 0},
                      ModeCase{SpriteAnimation::Once, {1, 2, 2, 2, 2}, 3},
                      ModeCase{SpriteAnimation::PingPong, {1, 2, 2, 1, 0, 0, 1, 2, 2}, 0},
                      ModeCase{SpriteAnimation::ForwardThenBackOnce, {1, 2, 2, 1, 0, 0, 0, 0}, 6},
                      ModeCase{9, {0, 0, 0}, 0}));

TEST_F(SpriteAnimationTest, OneUpdateTakesOneStepAndKeepsTheRemainder)
{
    LoadText(ThreeFrames, SpriteAnimation::Loop);
    // One second covers four frames of 0.25 s, yet only one step is taken and 0.75 s stays over.
    animation.Update(1.0f);
    EXPECT_EQ(animation.current, 1);
    EXPECT_FLOAT_EQ(animation.elapsed, 0.75f);
    animation.Update(0.0f);  // the backlog is worked off one frame per update
    EXPECT_EQ(animation.current, 2);
}

TEST_F(SpriteAnimationTest, ZeroDurationFrameIsLeftOnTheNextUpdate)
{
    LoadText("[ANIMATION]\nFRAME 0 0 8 8 0\nFRAME 8 0 8 8 -1\nFRAME 16 0 8 8 1\n", SpriteAnimation::Loop);
    // No time passes, yet the frame is left: elapsed time equal to the duration is enough for a
    // step. The negative duration of the next frame does not hold it up either.
    animation.Update(0.0f);
    EXPECT_EQ(animation.current, 1);
    animation.Update(0.0f);
    EXPECT_EQ(animation.current, 2);
}

TEST_F(SpriteAnimationTest, FrameChangedStaysUntilAnUpdateStartsWithTimeAccumulated)
{
    LoadText("[ANIMATION]\nFRAME 0 0 8 8 0.1\nFRAME 8 0 8 8 0.1\nFRAME 16 0 8 8 0.1\n",
             SpriteAnimation::Loop);
    // Load leaves the flag set, and update 1 starts at 0 s, so it stays. Update 2 starts at 0.04 s
    // and clears it. Update 3 reaches 0.12 s, steps and sets it again, with 0.02 s left over, so
    // update 4 clears it. Update 5 comes to 0.1 s on paper, but the float sum falls just short and
    // no step follows.
    const std::vector<bool> withRemainder = {true, false, true, false, false};
    for (size_t i = 0; i < withRemainder.size(); ++i)
    {
        SCOPED_TRACE("0.04 s update " + std::to_string(i + 1));
        animation.Update(0.04f);
        EXPECT_EQ(animation.frameChanged, withRemainder[i]);
    }

    // A new object, as the first one carries leftover time and a cleared flag.
    SpriteAnimation fresh(nullptr);
    fresh.Load(&sprite, "hero", SpriteAnimation::Loop);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE("0.05 s update " + std::to_string(i + 1));
        fresh.Update(0.05f);
        EXPECT_TRUE(fresh.frameChanged);  // every second update steps and leaves nothing over
    }
    // Eight updates make four steps: 1, 2, 0, 1.
    EXPECT_EQ(fresh.current, 1);
}

TEST_F(SpriteAnimationTest, RestartLeavesTheFinishedStateAndShowsFrameZero)
{
    LoadText(ThreeFrames, SpriteAnimation::ForwardThenBackOnce);
    // Shows frames 1, 2 and 2; the third update only turns the direction.
    for (int i = 0; i < 3; ++i)
    {
        animation.Update(0.25f);
    }
    ASSERT_TRUE(animation.reversed);
    // Leaves time accumulated, so that the check for 0 after Restart means something.
    animation.Update(0.1f);
    animation.frameChanged = false;
    // Changed after loading, to show that Restart keeps the current mode and not the loaded one.
    animation.mode = SpriteAnimation::Once;

    animation.Restart();
    EXPECT_EQ(animation.current, 0);
    EXPECT_FLOAT_EQ(animation.elapsed, 0.0f);
    EXPECT_FALSE(animation.finished);
    EXPECT_FALSE(animation.reversed);
    EXPECT_FALSE(animation.frameChanged);  // left as it was
    EXPECT_EQ(animation.mode, SpriteAnimation::Once);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 32, 48));
    EXPECT_FLOAT_EQ(sprite.getOrigin().y, 48.0f);

    // Three full durations finish Once only if no reversed direction survived the restart.
    for (int i = 0; i < 3; ++i)
    {
        animation.Update(0.25f);
    }
    EXPECT_TRUE(animation.finished);
    EXPECT_EQ(animation.current, 2);
}
