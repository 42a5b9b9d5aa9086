/*
 * Checks how far PushOutOfBlockers moves a view's centre so that the view no longer overlaps its
 * blockers. The cases in the table start from the same centre and differ in view size and
 * blockers; one test runs them through the call and compares the returned centre.
 */
#include "Miscellaneous/Camera/PushOutOfBlockers.h"
#include "Miscellaneous/Core/FrameSize.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A blocker reads as its box (left, top, width, height), then whether it is active, blocks x and
// blocks y.
struct Case
{
    const char* what;
    Vec2 viewSize;  // pixels
    std::vector<BlockerBox> blockers;
    Vec2 expected;  // the pushed centre
};

const Vec2 Frame{static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)};

// The view centred on (960, 540): with the frame's size it spans (0, 0) .. (1920, 1080).
const Vec2 Centre{960.0f, 540.0f};
}

TEST(PushOutOfBlockers, TheViewLeavesEachBlockerTheShorterWayAlongTheAxesItBlocks)
{
    // A push equals the depth of the overlap: the view's right edge at 1920 less a box edge at
    // 1890 gives 30, so the centre goes to 930. For the box inside, 100 to 140, going right takes
    // 140 and going left 1820, so right wins.
    const Case cases[] = {
        {"X only, 30 px into the right part: left",
         Frame,
         {{{1890, -500, 1000, 3000}, true, true, false}},
         {930, 540}},
        {"X only, 50 px into the left part: right",
         Frame,
         {{{-950, 100, 1000, 100}, true, true, false}},
         {1010, 540}},
        {"Y only, 40 px into the bottom: up", Frame, {{{0, 1040, 500, 500}, true, false, true}}, {960, 500}},
        {"Y only, 25 px into the top: down", Frame, {{{0, -475, 500, 500}, true, false, true}}, {960, 565}},
        {"both, shallower on x: along x", Frame, {{{1890, 0, 500, 300}, true, true, true}}, {930, 540}},
        {"both, shallower on y: along y", Frame, {{{0, 1070, 300, 500}, true, true, true}}, {960, 530}},
        {"both, equal depths: along y", Frame, {{{1880, 1040, 40, 40}, true, true, true}}, {960, 500}},
        {"a blocker inside the view: the shorter way",
         Frame,
         {{{100, 500, 40, 40}, true, true, false}},
         {1100, 540}},
        {"X only, as far out either way: right",
         Frame,
         {{{940, 0, 40, 1080}, true, true, false}},
         {1940, 540}},
        {"touching edges only", Frame, {{{1920, 0, 100, 1080}, true, true, true}}, {960, 540}},
        {"inactive", Frame, {{{1890, 0, 500, 300}, false, true, true}}, {960, 540}},
        {"blocks neither axis", Frame, {{{1890, 0, 500, 300}, true, false, false}}, {960, 540}},
        {"a smaller view misses what the frame would hit",
         {960, 540},
         {{{1890, 0, 500, 300}, true, true, true}},
         {960, 540}},
        {"a smaller view is pushed by its own edges",
         {960, 540},
         {{{1420, 0, 500, 1080}, true, true, false}},
         {940, 540}},
        {"no blockers", Frame, {}, {960, 540}},
        // The second box is 20 px into the view only once the first has moved it 30 px left.
        {"each blocker sees the centre the ones before left",
         Frame,
         {{{1890, -500, 1000, 3000}, true, true, false}, {{-1010, 0, 1000, 100}, true, true, false}},
         {950, 540}},
        {"the same boxes the other way round",
         Frame,
         {{{-1010, 0, 1000, 100}, true, true, false}, {{1890, -500, 1000, 3000}, true, true, false}},
         {930, 540}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The 960 x 540 view spans 480 to 1440 in x, so the box at 1420 is 20 px in and the centre
        // goes to 940, while the box at 1890 is not touched.
        const Vec2 centre = PushOutOfBlockers(Centre, c.viewSize, c.blockers);
        EXPECT_NEAR(centre.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.expected.y, 1e-3f);
    }
}
