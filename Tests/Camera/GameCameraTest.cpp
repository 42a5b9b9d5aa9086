/*
 * Steps a camera with known frame times and checks the view it produces from named zoom, rotation
 * and shake layers and from a follow that closes in on the target. Calls such as ZoomTo or Shake
 * store a layer; the next Step turns the layers and the position into the SFML view that the tests
 * read. The last test goes through Update instead, which takes its time from the shared GameData
 * after AdvanceFrameTime.
 */
#include "Miscellaneous/Camera/GameCamera.h"

#include "Application.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Motion/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float Frame = 1.0f / 60.0f;  // seconds
constexpr float Width = static_cast<float>(FrameWidth);
constexpr float Height = static_cast<float>(FrameHeight);

// A frame-sized camera on a context of the test's own, stepped with explicit frame times.
class GameCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        camera.gameData = &data;
        // Shake offsets are random; the fixed seed makes them repeat from run to run.
        Random::Seed(99);
    }

    void Run(float seconds, float dt = Frame)
    {
        // Rounded, not truncated: 0.5 s over a 60th may come out just under 30 in floating point,
        // and a lost step would leave an ease unfinished.
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i)
        {
            camera.Step(dt);
        }
    }

    /// View size over base size, per axis; the same on both for a zoom.
    float ViewScale() const { return camera.view.getSize().x / Width; }

    GameData data;
    GameCamera camera{{Width, Height}};
};
}

TEST_F(GameCameraTest, StartsOnTheFrameWithNoLayers)
{
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(Width, Height));
    EXPECT_EQ(camera.view.getCenter(), sf::Vector2f(Width / 2.0f, Height / 2.0f));
    EXPECT_EQ(camera.baseSize, Vec2(Width, Height));
    GameCamera zoomed({800.0f, 600.0f}, 2.0f);
    EXPECT_EQ(zoomed.view.getSize(), sf::Vector2f(800.0f, 600.0f)) << "the zoom argument changes nothing";
}

TEST_F(GameCameraTest, ZoomToEasesThereAndStays)
{
    camera.ZoomTo("A", 0.5f, 1.0f, EaseKind::Linear);
    camera.Step(0.0f);
    EXPECT_FLOAT_EQ(camera.zoom, 1.0f) << "starts from the layer's value";
    // 30 of 60 frames on a linear ease from 1 to 0.5 give 1 - 0.5 x 0.5 = 0.75.
    Run(0.5f);
    EXPECT_NEAR(camera.zoom, 0.75f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera.zoom, 0.5f);
    Run(3.0f);
    EXPECT_FLOAT_EQ(camera.zoom, 0.5f) << "a layer that ends off neutral stays";
    EXPECT_EQ(camera.zoomLayers.count("A"), 1u);
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(Width * 0.5f, Height * 0.5f));

    // Eased back to 1 it goes.
    camera.ZoomTo("A", 1.0f, 0.25f, EaseKind::CubicInOut);
    Run(0.5f);
    EXPECT_TRUE(camera.zoomLayers.empty());
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(Width, Height));
}

TEST_F(GameCameraTest, ZoomAndRotateKicksAndSpringsBackThenVanishes)
{
    camera.ZoomAndRotate("Player", 1.0f, 0.9f, 3.0f);
    // One frame into a one-second cubic-out return, (59/60)^3 = 0.951 of the kick is left: zoom 1
    // - 0.1 x 0.951 = 0.905 and angle 3 x 0.951 = 2.85 degrees, hence the tolerances.
    camera.Step(Frame);
    EXPECT_NEAR(ViewScale(), 0.9f, 0.01f);
    EXPECT_NEAR(camera.view.getSize().y / Height, 0.9f, 0.01f);
    EXPECT_NEAR(camera.view.getRotation(), 3.0f, 0.2f);
    EXPECT_LT(ViewScale(), 0.91f);

    // 31 frames in, (29/60)^3 = 0.113 of the kick is left: zoom about 0.989, angle about 0.34
    // degrees.
    Run(0.5f);
    EXPECT_GT(ViewScale(), 0.98f) << "cubic out: most of the way back by half time";
    EXPECT_LT(camera.rotation, 0.5f);
    EXPECT_GT(camera.rotation, 0.0f);

    // With the first single step this makes 61 frames, one past the end, so the values are exactly
    // neutral.
    Run(0.5f);
    EXPECT_EQ(camera.zoom, 1.0f);
    EXPECT_EQ(camera.rotation, 0.0f);
    EXPECT_TRUE(camera.zoomLayers.empty());
    EXPECT_TRUE(camera.rotationLayers.empty());
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(Width, Height));
    EXPECT_EQ(camera.view.getRotation(), 0.0f);
}

// Independent effects stack: zoom factors multiply, angles add.
TEST_F(GameCameraTest, LayersCombineZoomsMultiplyAnglesAdd)
{
    camera.ZoomTo("Player", 0.9f, 0.5f, EaseKind::Linear);
    camera.ZoomTo("TriggerBox", 1.2f, 0.5f, EaseKind::Linear);
    Run(1.0f);
    EXPECT_NEAR(camera.zoom, 1.08f, 1e-5f);
    EXPECT_NEAR(ViewScale(), 1.08f, 1e-5f);

    camera.ZoomAndRotate("Hit", 1.0f, 1.0f, 2.0f);
    camera.ZoomAndRotate("Flurry", 1.0f, 1.0f, -5.0f);
    // At zero time both kicks still have their full angle: 2 - 5 = -3, which SFML reports as 357.
    camera.Step(0.0f);
    EXPECT_FLOAT_EQ(camera.rotation, -3.0f);
    EXPECT_FLOAT_EQ(camera.view.getRotation(), 357.0f) << "SFML keeps angles in [0, 360)";
    EXPECT_NEAR(camera.zoom, 1.08f, 1e-5f) << "kicks of zoom 1 leave the product alone";
}

TEST_F(GameCameraTest, SetZoomAloneLastsUntilTheNextUpdate)
{
    camera.SetZoom("X", 2.0f);
    EXPECT_EQ(camera.zoomLayers.at("X").value, 2.0f);
    camera.Step(Frame);
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(Width, Height));
    EXPECT_TRUE(camera.zoomLayers.empty());

    // As the start of a ZoomTo, the value counts.
    camera.SetZoom("SceneLoad", 0.8f);
    // This call has to come before the next Step, which would drop the set value; the ease then
    // runs from 0.8 and is at 0.9 half way.
    camera.ZoomTo("SceneLoad", 1.0f, 1.0f, EaseKind::Linear);
    camera.Step(0.0f);
    EXPECT_FLOAT_EQ(camera.zoom, 0.8f);
    Run(0.5f);
    EXPECT_NEAR(camera.zoom, 0.9f, 1e-3f);
}

TEST_F(GameCameraTest, ShakeMovesTheViewOnlyWhileItsTimeRemains)
{
    // With position and target equal the follow has nothing to close, so a shift of the centre can
    // come from the shake alone.
    camera.position = camera.target = {500.0f, 300.0f};
    camera.Step(Frame);
    EXPECT_EQ(camera.view.getCenter(), sf::Vector2f(500.0f, 300.0f)) << "no shake: exactly the position";

    // 0.5 s in frames of 0.125 s: the shake counts in four updates and is gone in the fifth.
    camera.Shake("Hit", {10.0f, 4.0f}, 0.5f);
    int moved = 0;
    // 0.125 and 0.5 are exact in binary, so the time left reads 0.5, 0.375, 0.25 and 0.125 as the
    // four updates begin, with no rounding error to keep the shake alive for one more.
    for (int update = 1; update <= 4; ++update)
    {
        SCOPED_TRACE(update);
        camera.Step(0.125f);
        EXPECT_EQ(camera.shakeLayers.size(), 1u);
        const sf::Vector2f offset = camera.view.getCenter() - sf::Vector2f(500.0f, 300.0f);
        EXPECT_LE(std::fabs(offset.x), 10.0f + 1e-3f);
        EXPECT_LE(std::fabs(offset.y), 4.0f + 1e-3f);
        moved += (offset.x != 0.0f || offset.y != 0.0f) ? 1 : 0;
    }
    EXPECT_EQ(moved, 4) << "a fresh random offset every update";
    camera.Step(0.125f);
    EXPECT_TRUE(camera.shakeLayers.empty());
    EXPECT_EQ(camera.shakeOffset, Vec2());
    EXPECT_EQ(camera.view.getCenter(), sf::Vector2f(500.0f, 300.0f));
}

TEST_F(GameCameraTest, ShakeLayersAddAndACallReplacesItsLayer)
{
    camera.Shake("A", {4.0f, 0.0f}, 10.0f);
    camera.Shake("B", {4.0f, 0.0f}, 10.0f);
    float widest = 0.0f;
    // 300 frames are 5 s, half of the layers' 10 s, so both shake throughout. One layer reaches 4
    // px at most, so a sum above 6 needs both.
    for (int frame = 0; frame < 300; ++frame)
    {
        camera.Step(Frame);
        ASSERT_LE(std::fabs(camera.shakeOffset.x), 8.0f + 1e-3f);
        EXPECT_EQ(camera.shakeOffset.y, 0.0f);
        widest = std::max(widest, std::fabs(camera.shakeOffset.x));
    }
    EXPECT_GT(widest, 6.0f) << "the amplitudes add up";

    camera.Shake("A", {1.0f, 1.0f}, 0.05f);
    EXPECT_EQ(camera.shakeLayers.size(), 2u);
    EXPECT_FLOAT_EQ(camera.shakeLayers.at("A").timeLeft, 0.05f);
    EXPECT_EQ(camera.shakeLayers.at("A").amplitude, Vec2(1.0f, 1.0f));
}

// Each update closes 5 x sqrt(2) x dt of the remaining distance, and lands exactly once a frame
// is long enough to cover it.
TEST_F(GameCameraTest, FollowClosesAShareOfTheGapPerFrame)
{
    // A 60th closes 7.0711 / 60 = 0.11785 of the gap, a 30th twice that; at 0.15 s the share is
    // 1.06, which is capped at the whole gap so that the camera does not overshoot.
    const struct
    {
        const char* what;
        Vec2 target;
        float dt;
        Vec2 expected;
    } cases[] = {
        {"already there", {0, 0}, Frame, {0, 0}},
        {"100 px right in one 60th", {100, 0}, Frame, {11.785113f, 0}},
        {"100 px up in one 30th", {0, -100}, 2.0f * Frame, {0, -23.570226f}},
        {"a long frame lands", {300, 400}, 0.15f, {300, 400}},
        {"no time, no move", {100, 0}, 0.0f, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameCamera follower({Width, Height});
        follower.target = c.target;
        follower.Step(c.dt);
        EXPECT_NEAR(follower.position.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(follower.position.y, c.expected.y, 1e-3f);
        EXPECT_EQ(follower.view.getCenter(), sf::Vector2f(follower.position.x, follower.position.y));
    }

    // Followed for a second, a still target is reached to within a pixel.
    camera.target = {1000.0f, 500.0f};
    // 60 frames leave 0.88215^60 = 0.00054 of the gap, about 0.5 px of 1000.
    Run(1.0f);
    EXPECT_NEAR(camera.position.x, 1000.0f, 1.0f);
    EXPECT_NEAR(camera.position.y, 500.0f, 1.0f);
}

// The camera runs on the raw frame time, so its effects and its follow keep their real-time pace
// while the game runs slowed down.
TEST_F(GameCameraTest, UpdateUsesRealTimeDuringSlowMotion)
{
    data.timeScalePercent = 20;
    data.slowMotionRemaining = 5.0f;
    camera.target = {100.0f, 0.0f};
    camera.ZoomTo("Player", 0.5f, 1.0f, EaseKind::Linear);

    // AdvanceFrameTime has to run before Update: it returns the scaled time for the scenes and
    // leaves the raw one in data for the camera.
    const float dt = AdvanceFrameTime(data, Frame);
    EXPECT_NEAR(dt, Frame * 0.2f, 1e-6f) << "the scenes are slowed";
    camera.Update();
    EXPECT_NEAR(camera.position.x, 11.785113f, 1e-3f) << "the camera is not";

    for (int frame = 1; frame < 60; ++frame)
    {
        AdvanceFrameTime(data, Frame);
        camera.Update();
    }
    EXPECT_GT(data.slowMotionRemaining, 0.0f);
    EXPECT_NEAR(camera.zoom, 0.5f, 1e-4f) << "a one-second zoom takes one real second";

    // The 0.1 s clamp of the scenes' time does not hold the camera back either.
    GameCamera follower({Width, Height});
    follower.gameData = &data;
    follower.target = {1000.0f, 0.0f};
    // With slow motion off, the drop from 0.2 to 0.1 comes from the clamp alone. At 0.1 s the
    // follower would stop at 707; at 0.2 s the share is 1.41, so it lands.
    data.slowMotionRemaining = 0.0f;
    EXPECT_NEAR(AdvanceFrameTime(data, 0.2f), 0.1f, 1e-6f);
    follower.Update();
    EXPECT_EQ(follower.position, Vec2(1000.0f, 0.0f)) << "0.2 s covers 5 x sqrt(2) x 0.2 of the gap";
}
