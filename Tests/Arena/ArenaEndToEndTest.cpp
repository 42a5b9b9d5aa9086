#include "Support/DisplayTest.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

// ArenaGame's combat layout under the X display, driven by real keys: the swing key hits the dummy
// (its flash, blood on screen) and the third hit kills it in a burst of limbs that land and later
// fade; K twice shows the damage areas in the physics debug view. The window covers the screen at 1920x1080, so screen pixels are frame pixels.

namespace
{
// Where the combat layout puts things (frame pixels).
constexpr int DummyLeft = 1032;
constexpr int DummyTop = 800;
constexpr int DummyWidth = 96;
constexpr int DummyHeight = 160;
// The attacker's swing area: 200 x 120 from its front edge at x 900, centred on y 890.
constexpr int SwingLeft = 900;
constexpr int SwingTop = 830;
constexpr int SwingWidth = 200;
constexpr int SwingHeight = 120;

/// Pixels of the rectangle that pass the test.
int CountPixels(const sf::Image& image, int x, int y, int w, int h,
                const std::function<bool(sf::Color)>& test)
{
    int count = 0;
    for (int py = y; py < y + h; ++py)
    {
        for (int px = x; px < x + w; ++px)
        {
            if (test(image.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py))))
            {
                ++count;
            }
        }
    }
    return count;
}

bool IsDummyGrey(sf::Color c)
{
    return c.r > 135 && c.r < 165 && c.g > 135 && c.g < 165 && c.b > 145 && c.b < 175;
}
/// The flash's red and the blood's dark red; nothing else on the stage leans that way.
bool IsRed(sf::Color c) { return c.r > 70 && c.r > c.g + 40 && c.r > c.b + 40; }
/// The debug view's outline of sensors (Box2D's wheat).
bool IsWheat(sf::Color c) { return c.r > 225 && c.g > 200 && c.g < 240 && c.b > 150 && c.b < 200; }

/// The fire emitter's flames: hot orange to yellow.
bool IsFlame(sf::Color c) { return c.r > 200 && c.g > 50 && c.b < 170 && c.r > c.b + 80; }
/// The suit's blue of the player's limbs, lit or shaded; the attacker's flat blue is not one.
bool IsSuit(sf::Color c)
{
    return c.b > c.r + 40 && c.g > c.r + 30 && c.b > 90 && c != sf::Color(60, 110, 200);
}
// The fire emitter stands on the floor at x 300 and rises; the floor's top is at y 960.
constexpr int FireLeft = 220;
constexpr int FireTop = 700;
constexpr int FireWidth = 160;
constexpr int FireHeight = 260;
constexpr int FloorTop = 960;

int LimbPixelsOnFloor(const sf::Image& shot)
{
    return CountPixels(shot, 80, FloorTop - 50, 1760, 50, IsSuit);
}
int LimbPixelsInTheAir(const sf::Image& shot)
{
    return CountPixels(shot, 80, 0, 1760, FloorTop - 60, IsSuit);
}

/// The window's backdrop, which the arena leaves bare above the stage.
bool IsBackdrop(sf::Color c)
{
    return std::abs(c.r - 63) < 8 && std::abs(c.g - 70) < 8 && std::abs(c.b - 98) < 8;
}

int DummyGreyPixels(const sf::Image& shot)
{
    return CountPixels(shot, DummyLeft, DummyTop, DummyWidth, DummyHeight, IsDummyGrey);
}
int DummyRedPixels(const sf::Image& shot)
{
    return CountPixels(shot, DummyLeft, DummyTop, DummyWidth, DummyHeight, IsRed);
}
/// Red pixels around the dummy but outside it: blood in the air and on the floor.
int BloodPixels(const sf::Image& shot)
{
    const int around =
        CountPixels(shot, DummyLeft - 400, DummyTop - 300, DummyWidth + 800, DummyHeight + 340, IsRed);
    return around - DummyRedPixels(shot);
}
}

TEST(ArenaEndToEnd, SwingsHitTheDummyWithBloodAndFlashAndKillIt)
{
    SKIP_WITHOUT_DISPLAY();
    GameHarness game;
    ASSERT_TRUE(game.HasDisplay());
    const std::string failure = game.StartArena("combat");
    ASSERT_EQ(failure, "");

    // The dummy on its floor, and the switch's tiles gone from the empty sky.
    const auto standing = game.WaitForPicture(
        [](const sf::Image& shot) {
            return DummyGreyPixels(shot) > DummyWidth * DummyHeight * 3 / 4 &&
                   CountPixels(shot, 100, 20, 1720, 200, IsBackdrop) == 1720 * 200;
        },
        90.0);
    ASSERT_TRUE(standing) << "the dummy never showed on its floor";
    SaveShot(*standing, "arena-start");
    EXPECT_EQ(BloodPixels(*standing), 0);
    // The fire builds up over its first frames.
    EXPECT_TRUE(game.WaitForPicture(
        [](const sf::Image& shot) {
            return CountPixels(shot, FireLeft, FireTop, FireWidth, FireHeight, IsFlame) > 800;
        },
        30.0))
        << "the fire burns on its emitter";
    EXPECT_EQ(LimbPixelsOnFloor(*standing), 0) << "no limbs before the dummy dies";
    EXPECT_EQ(
        CountPixels(*standing, SwingLeft - 10, SwingTop - 10, SwingWidth + 20, SwingHeight + 20, IsWheat), 0)
        << "no debug view yet";

    game.HoldKey("space");
    const auto flashing = game.WaitForPicture(
        [](const sf::Image& shot) { return DummyRedPixels(shot) > DummyWidth * DummyHeight / 3; }, 15.0);
    game.ReleaseKey("space");
    ASSERT_TRUE(flashing) << "the hit never flashed the dummy";
    SaveShot(*flashing, "arena-flash");

    const auto bleeding =
        game.WaitForPicture([](const sf::Image& shot) { return BloodPixels(shot) > 40; }, 15.0);
    ASSERT_TRUE(bleeding) << "no blood on screen after the hit: " << BloodPixels(game.Screenshot())
                          << " red pixels";
    SaveShot(*bleeding, "arena-blood");
    EXPECT_GT(DummyGreyPixels(game.Screenshot()), 0) << "one hit does not kill";

    // The swing key is read once per frame, so each swing is a hold until the hit shows, then a
    // release; the next one waits until the flash is over (the swing has ended by then).
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(game.WaitForPicture(
            [](const sf::Image& shot) { return DummyRedPixels(shot) < DummyWidth * DummyHeight / 10; }, 15.0))
            << "the dummy kept flashing";
        game.HoldKey("space");
        const auto hit = game.WaitForPicture(
            [](const sf::Image& shot) {
                return DummyRedPixels(shot) > DummyWidth * DummyHeight / 3 || DummyGreyPixels(shot) < 50;
            },
            15.0);
        game.ReleaseKey("space");
        ASSERT_TRUE(hit) << "swing " << i + 2 << " never hit";
    }
    const auto gone = game.WaitForPicture(
        [](const sf::Image& shot) { return DummyGreyPixels(shot) < 50 && DummyRedPixels(shot) < 2000; },
        15.0);
    ASSERT_TRUE(gone) << "the third hit did not take the dummy away";
    GameHarness::Wait(500);
    const sf::Image after = game.Screenshot();
    SaveShot(after, "arena-dead");
    EXPECT_GT(BloodPixels(after), BloodPixels(*bleeding)) << "the death burst leaves more blood";

    // The burst: the player's limbs tumble onto the floor (some trailing fire or smoke) and lie there
    // until they fade away after 15 s of game time; every frame is 1/60 s of it, so a loaded machine
    // drawing slowly takes longer in wall time.
    const auto landed = game.WaitForPicture(
        [](const sf::Image& shot) { return LimbPixelsOnFloor(shot) > 300 && LimbPixelsInTheAir(shot) == 0; },
        30.0);
    ASSERT_TRUE(landed) << "no limbs came to rest on the floor: " << LimbPixelsOnFloor(game.Screenshot())
                        << " suit pixels on it";
    SaveShot(*landed, "arena-limbs-landed");

    game.PressKey("k");
    GameHarness::Wait(200);
    game.PressKey("k");
    const auto debug = game.WaitForPicture(
        [](const sf::Image& shot) {
            return CountPixels(shot, SwingLeft - 10, SwingTop - 10, SwingWidth + 20, SwingHeight + 20,
                               IsWheat) > 200;
        },
        15.0);
    ASSERT_TRUE(debug) << "K twice shows no damage area in the debug view";
    SaveShot(*debug, "arena-debug");

    const auto faded =
        game.WaitForPicture([](const sf::Image& shot) { return LimbPixelsOnFloor(shot) == 0; }, 300.0);
    ASSERT_TRUE(faded) << "the limbs never faded away";
    SaveShot(*faded, "arena-limbs-gone");
    EXPECT_GT(CountPixels(*faded, FireLeft, FireTop, FireWidth, FireHeight, IsFlame), 800)
        << "the placed fire keeps burning";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}
