#include "Support/DisplayTest.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// ArenaGame's turrets layout under the X display, driven by real keys and the mouse. The player starts
// out of sight of everything: a floor turret on its left, a drone on its right. Walking left into the
// floor turret's sight brings its red laser and its rounds, which all end on a player standing still,
// while a dodge through them lets one fly on past; walking right wakes the drone, which closes in and
// blows up on the player (the vial drops at once); further right a swing at the turret under the low
// ceiling kills it, and its base stays hanging there. The camera follows the player, so places are
// found on screen around it.

namespace
{
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// Columns between the HUD's side panels, where the play is measured.
constexpr int PlayLeft = 340;
constexpr int PlayRight = 1580;
constexpr int PlayTop = 200;  // below the alerts panel's labels
// The vial: the fluid's column and its bottom edge (AssetGenerator/HudAssets.cpp), 380 px when full.
constexpr int VialX = 125;
constexpr int VialBottom = 643;
constexpr int VialHeight = 380;

sf::Color Pixel(const sf::Image& shot, int x, int y)
{
    return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

/// The suit's lit and shaded blue (AssetGenerator/PlayerAssets.cpp), or the white of its flash when hit.
bool IsSuitColour(sf::Color c)
{
    return Near(c, {96, 170, 196}, 8) || Near(c, {52, 100, 124}, 8) || Near(c, {231, 242, 246}, 8);
}
/// The laser sight from its white core to its red edges over the sky: red with green and blue alike,
/// which neither blood (no green) nor fire (more green than blue) has.
bool IsLaserRed(sf::Color c)
{
    return c.r >= 180 && c.g >= 70 && c.r >= c.g + 35 && std::abs(c.g - c.b) <= 12;
}
/// The rounds' and the explosion's fire: orange to pale yellow, never the sky, the suit or the laser.
/// A round is a few such pixels at its head; the turrets' yellow stripes are left out.
bool IsHot(sf::Color c)
{
    return c.r >= 230 && c.g >= 80 && c.b <= 200 && c.r >= c.b + 50 && !Near(c, {234, 182, 40}, 16);
}
/// The vial's red fluid.
bool IsFluid(sf::Color c) { return c.r >= 90 && c.r >= c.g + 70 && c.r >= c.b + 60; }
/// The painted colliders (Tests/Arena/ColliderPainter.cpp).
bool IsCollider(sf::Color c) { return Near(c, {70, 78, 92}, 10) || Near(c, {150, 160, 178}, 14); }
/// The sky (Tests/Arena/ArenaSky.cpp): blue-grey, bluer than it is red.
bool IsSky(sf::Color c) { return c.r <= 80 && c.g <= 88 && c.b <= 116 && c.b >= c.r + 18; }

bool Seen(const Figure& figure) { return figure.pixels > 1200; }

/// The player: where its suit pixels are, around their median column.
Figure FindPlayer(const sf::Image& shot)
{
    return FindFigure(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, 120, IsSuitColour);
}

sf::IntRect Play() { return {PlayLeft, PlayTop, PlayRight - PlayLeft, ScreenHeight - PlayTop}; }

int LaserPixels(const sf::Image& shot) { return CountPixels(shot, Play(), IsLaserRed); }
int HotPixels(const sf::Image& shot) { return CountPixels(shot, Play(), IsHot); }

/// Hot pixels on the near side of the floor turret, which stays further left: rounds on their way in.
int RoundsComing(const sf::Image& shot, const Figure& figure)
{
    return CountPixels(shot, {figure.left - 350, figure.top, 330, figure.bottom - figure.top}, IsHot);
}
/// Hot pixels on the floor turret's line of fire (the player's middle) on the player's far side from
/// it: a round that went through.
int RoundsPast(const sf::Image& shot, const Figure& figure)
{
    const int from = figure.right + 15;
    const int middle = (figure.top + figure.bottom) / 2;
    return CountPixels(shot, {from, middle - 30, PlayRight - from, 60}, IsHot);
}

/// The top row of the vial's fluid, or VialBottom when it is empty.
int FluidTop(const sf::Image& shot)
{
    for (int y = VialBottom - VialHeight - 30; y < VialBottom; ++y)
    {
        if (IsFluid(Pixel(shot, VialX, y)))
        {
            return y;
        }
    }
    return VialBottom;
}

/// The low ceiling's bottom left corner: the lowest row above the floor crossed by a long run of
/// collider; (-1, -1) when there is none in sight.
sf::Vector2i LowCeilingCorner(const sf::Image& shot)
{
    sf::Vector2i corner{-1, -1};
    for (int y = PlayTop; y < 700; ++y)
    {
        const int run = CountPixels(shot, {PlayLeft, y, PlayRight - PlayLeft, 1}, IsCollider);
        if (run >= 300)
        {
            corner.y = y;
        }
    }
    if (corner.y >= 0)
    {
        for (int x = PlayLeft; x < PlayRight && corner.x < 0; ++x)
        {
            if (IsCollider(Pixel(shot, x, corner.y)))
            {
                corner.x = x;
            }
        }
    }
    return corner;
}

/// Where the turret hangs from the low ceiling: 200 px in from its left end, the base's top part.
sf::IntRect TurretMount(const sf::Image& shot)
{
    const sf::Vector2i corner = LowCeilingCorner(shot);
    return {corner.x + 200 - 40, corner.y + 4, 80, 60};
}

/// Pixels of the rectangle that are neither sky nor collider: whatever stands there.
int ThingPixels(const sf::Image& shot, sf::IntRect area)
{
    return CountPixels(shot, area, [](sf::Color c) { return !IsSky(c) && !IsCollider(c); });
}
}

TEST(ArenaTurretsEndToEnd, DroneBlowsUpTurretsFireAndADodgeLetsARoundPassAndASwingWrecksATurret)
{
    SKIP_WITHOUT_DISPLAY();
    GameHarness game;
    ASSERT_TRUE(game.HasDisplay());
    ASSERT_EQ(game.StartArena("turrets"), "");

    // The player stands at its spawn, nothing firing at it and nothing burning.
    const auto start = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && figure.bottom - figure.top > 150 && FluidTop(shot) < VialBottom - 300;
        },
        120.0);
    ASSERT_TRUE(start) << "the player never showed at its spawn";
    SaveShot(*start, "turrets-start");
    EXPECT_EQ(LaserPixels(*start), 0) << "no turret sees the player at its spawn";
    EXPECT_LT(HotPixels(*start), 2000) << "nothing burns at the spawn";

    // H keeps the health full while held. Left until the floor turret sees the player: its red laser
    // reaches the player and its rounds fly in along it.
    game.HoldKey("h");
    game.HoldKey("q");
    const auto sighted =
        game.WaitForPicture([](const sf::Image& shot) { return LaserPixels(shot) > 400; }, 90.0);
    game.ReleaseKey("q");
    if (!sighted)
    {
        SaveShot(game.Screenshot(), "turrets-no-laser");
    }
    ASSERT_TRUE(sighted) << "the floor turret never showed its laser";
    const auto firing = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && LaserPixels(shot) > 400 && RoundsComing(shot, figure) >= 3;
        },
        30.0);
    ASSERT_TRUE(firing) << "no round flew along the laser";
    SaveShot(*firing, "turrets-laser-and-rounds");

    // Standing still, every round ends on the player: none shows past it.
    int pictures = 0;
    const auto leaked = game.WaitForPicture(
        [&](const sf::Image& shot) {
            ++pictures;
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && RoundsPast(shot, figure) >= 3;
        },
        4.0);
    EXPECT_FALSE(leaked) << "a round went past a player who did not dodge";
    EXPECT_GT(pictures, 3);
    if (leaked)
    {
        SaveShot(*leaked, "turrets-round-leaked");
    }

    // A dodge toward the turret: Alt while walking at it (from standing the dodge goes back). The rounds
    // it meets fly on past the player.
    game.HoldKey("q");
    game.WaitGameTime(600);
    game.HoldKey("Alt_L");
    const auto passed = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && RoundsPast(shot, figure) >= 3;
        },
        20.0);
    game.ReleaseKey("Alt_L");
    game.ReleaseKey("q");
    ASSERT_TRUE(passed) << "no round went past the dodging player";
    SaveShot(*passed, "turrets-dodge-round-passed");

    // Right, out of the turret's sight and into the drone's: it flies in and blows up on the player.
    // The vial drops by a fifth of its height in one go (10 of 45), where a round takes 4 px and the
    // drain under 3 px a second.
    game.ReleaseKey("h");
    game.HoldKey("d");
    std::vector<int> fluidTops;
    const auto explosion = game.WaitForPicture(
        [&](const sf::Image& shot) {
            fluidTops.push_back(FluidTop(shot));
            return HotPixels(shot) > 4000;
        },
        90.0);
    game.ReleaseKey("d");
    ASSERT_TRUE(explosion) << "the drone never blew up; hot pixels " << HotPixels(game.Screenshot());
    SaveShot(*explosion, "turrets-drone-explosion");
    int biggestDrop = 0;
    for (size_t i = 1; i < fluidTops.size(); ++i)
    {
        biggestDrop = std::max(biggestDrop, fluidTops[i] - fluidTops[i - 1]);
    }
    EXPECT_GE(biggestDrop, 50) << "the vial did not drop with the explosion";
    EXPECT_LT(fluidTops.back(), VialBottom - 100) << "the player lives on";
    const auto burntOut =
        game.WaitForPictureEvery([](const sf::Image& shot) { return HotPixels(shot) < 2000; }, 60.0, 10);
    ASSERT_TRUE(burntOut) << "the explosion never ended";
    SaveShot(*burntOut, "turrets-after-explosion");
    game.HoldKey("h");

    // Right to the low ceiling, until its turret hangs just ahead of the player, within a swing.
    game.HoldKey("d");
    const auto underCeiling = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            if (!Seen(figure))
            {
                return false;
            }
            const int x = figure.CentreX() - 60;
            return CountPixels(shot, {x, figure.top - 260, 1, 240}, IsCollider) > 20;
        },
        120.0);
    game.ReleaseKey("d");
    ASSERT_TRUE(underCeiling) << "the player never reached the low ceiling";
    game.WaitGameTime(1500);
    const auto aimedAt = game.WaitForPicture(
        [](const sf::Image& shot) { return Seen(FindPlayer(shot)) && LaserPixels(shot) > 300; }, 30.0);
    ASSERT_TRUE(aimedAt) << "the ceiling turret does not aim at the player";
    const sf::Image beforeSwing = *aimedAt;
    SaveShot(beforeSwing, "turrets-under-ceiling");

    // The turret hangs 200 px in from the ceiling's left end.
    ASSERT_GE(LowCeilingCorner(beforeSwing).y, 0) << "no low ceiling in sight";
    const int mountBefore = ThingPixels(beforeSwing, TurretMount(beforeSwing));
    EXPECT_GT(mountBefore, 800) << "the turret hangs under the ceiling";

    game.MoveMouse(ScreenWidth / 2, ScreenHeight / 2);
    game.WaitGameTime(200);
    game.PressButton(1);
    const auto dead = game.WaitForPicture([](const sf::Image& shot) { return LaserPixels(shot) < 50; }, 20.0);
    game.ReleaseButton(1);
    ASSERT_TRUE(dead) << "the swing did not kill the turret: its laser still shows";
    SaveShot(*dead, "turrets-swing-kill");
    game.WaitGameTime(1500);
    const sf::Image wreck = game.Screenshot();
    SaveShot(wreck, "turrets-wreck");
    ASSERT_GE(LowCeilingCorner(wreck).y, 0);
    EXPECT_GT(ThingPixels(wreck, TurretMount(wreck)), mountBefore / 2)
        << "the wreck of its base stays hanging";
    EXPECT_LT(LaserPixels(wreck), 50) << "a dead turret has no laser";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}
