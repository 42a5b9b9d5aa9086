#include "States/Game/Actor/Visual/TextScroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Dt = 1.0f / 64.0f;  // seconds: exact in a float, so rest and step times are exact

// When the first visible character changed, and to what, over seconds of frames of Dt.
struct Move
{
    float time = 0.0f;
    int offset = 0;
};

std::vector<Move> Moves(const std::string& text, float seconds)
{
    TextScroller scroller;
    std::vector<Move> moves;
    int offset = 0;
    for (int frame = 1; frame * Dt <= seconds; ++frame)
    {
        const std::string shown = scroller.Window(text, Dt);
        EXPECT_EQ(shown, text.substr(static_cast<size_t>(scroller.offset), 9));
        if (scroller.offset != offset)
        {
            offset = scroller.offset;
            moves.push_back({static_cast<float>(frame) * Dt, offset});
        }
    }
    return moves;
}
}

TEST(TextScroller, NamesThatFitStayStillAndLeaveTheScrollerAlone)
{
    for (const std::string name : {"VENISE", "CHATELET", "MELBOURN", "123456789", ""})
    {
        SCOPED_TRACE(name);
        TextScroller scroller;
        for (const float dt : {0.016f, 0.5f, 3.0f, 10.0f})
        {
            EXPECT_EQ(scroller.Window(name, dt), name);
        }
        EXPECT_EQ(scroller.offset, 0);
        EXPECT_EQ(scroller.pauseTimer, 0.0f);
        EXPECT_EQ(scroller.stepTimer, 0.0f);
    }
}

// Ten characters: nothing lies between the two ends, so the name rests 2 s at each and alternates
// between its first nine and its last nine characters.
TEST(TextScroller, PortoRicoAlternatesEveryTwoSeconds)
{
    TextScroller scroller;
    EXPECT_EQ(scroller.Window("PORTO RICO", 0.0f), "PORTO RIC");
    const std::vector<Move> moves = Moves("PORTO RICO", 9.0f);
    ASSERT_EQ(moves.size(), 4u);
    for (size_t i = 0; i < moves.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moves[i].time, 2.0f * static_cast<float>(i + 1), 2.0f * Dt);
        EXPECT_EQ(moves[i].offset, i % 2 == 0 ? 1 : 0);
    }
}

// Rests 2 s, steps one character every 0.5 s up to offset 7 ("T CENTRAL"), rests 2 s, jumps back.
TEST(TextScroller, BukarestCentralRestsStepsRestsAndJumpsBack)
{
    const std::vector<Move> moves = Moves("BUKAREST CENTRAL", 14.0f);
    ASSERT_GE(moves.size(), 9u);
    float expected = 2.0f;
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        const int offset = i < 7 ? i + 1 : (i == 7 ? 0 : 1);
        EXPECT_EQ(moves[static_cast<size_t>(i)].offset, offset);
        EXPECT_NEAR(moves[static_cast<size_t>(i)].time, expected, 2.0f * Dt * static_cast<float>(i + 1));
        expected += offset >= 1 && offset < 7 ? 0.5f : 2.0f;
    }

    TextScroller scroller;
    scroller.offset = 7;
    EXPECT_EQ(scroller.Window("BUKAREST CENTRAL", 0.0f), "T CENTRAL");
}

// However long a frame, the window moves one character at most; a scroller given a shorter name
// than it was scrolling starts inside it again.
TEST(TextScroller, OneMoveAtMostPerFrameAndNeverPastTheEnd)
{
    struct Case
    {
        int offset;
        float dt;
        int after;
    };
    for (const Case c :
         {Case{0, 5.0f, 1}, Case{0, 101.0f, 1}, Case{3, 3.2f, 4}, Case{7, 9.0f, 0}, Case{6, 30.3f, 7}})
    {
        SCOPED_TRACE(testing::Message() << c.offset << " + " << c.dt << " s");
        TextScroller scroller;
        scroller.offset = c.offset;
        scroller.Window("BUKAREST CENTRAL", c.dt);
        EXPECT_EQ(scroller.offset, c.after);
    }

    TextScroller scroller;
    scroller.offset = 7;
    EXPECT_EQ(scroller.Window("PORTO RICO", 0.0f), "ORTO RICO");
    EXPECT_EQ(scroller.offset, 1);
}
