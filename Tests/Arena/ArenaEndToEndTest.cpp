#include "Support/DisplayTest.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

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
    return CountPixels(shot, {80, FloorTop - 50, 1760, 50}, IsSuit);
}
int LimbPixelsInTheAir(const sf::Image& shot)
{
    return CountPixels(shot, {80, 0, 1760, FloorTop - 60}, IsSuit);
}

/// The window's backdrop, which the arena leaves bare above the stage.
bool IsBackdrop(sf::Color c)
{
    return std::abs(c.r - 63) < 8 && std::abs(c.g - 70) < 8 && std::abs(c.b - 98) < 8;
}

int DummyGreyPixels(const sf::Image& shot)
{
    return CountPixels(shot, {DummyLeft, DummyTop, DummyWidth, DummyHeight}, IsDummyGrey);
}
int DummyRedPixels(const sf::Image& shot)
{
    return CountPixels(shot, {DummyLeft, DummyTop, DummyWidth, DummyHeight}, IsRed);
}
/// Red pixels around the dummy but outside it: blood in the air and on the floor.
int BloodPixels(const sf::Image& shot)
{
    const int around =
        CountPixels(shot, {DummyLeft - 400, DummyTop - 300, DummyWidth + 800, DummyHeight + 340}, IsRed);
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
                   CountPixels(shot, {100, 20, 1720, 200}, IsBackdrop) == 1720 * 200;
        },
        90.0);
    ASSERT_TRUE(standing) << "the dummy never showed on its floor";
    SaveShot(*standing, "arena-start");
    EXPECT_EQ(BloodPixels(*standing), 0);
    // The fire builds up over its first frames.
    EXPECT_TRUE(game.WaitForPicture(
        [](const sf::Image& shot) {
            return CountPixels(shot, {FireLeft, FireTop, FireWidth, FireHeight}, IsFlame) > 800;
        },
        30.0))
        << "the fire burns on its emitter";
    EXPECT_EQ(LimbPixelsOnFloor(*standing), 0) << "no limbs before the dummy dies";
    EXPECT_EQ(
        CountPixels(*standing, {SwingLeft - 10, SwingTop - 10, SwingWidth + 20, SwingHeight + 20}, IsWheat),
        0)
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
    // Waited for in pictures, not wall time: a loaded machine draws the burst's frames slowly.
    const int bloodBefore = BloodPixels(*bleeding);
    const auto burst = game.WaitForPicture(
        [bloodBefore](const sf::Image& shot) { return BloodPixels(shot) > bloodBefore; }, 30.0);
    ASSERT_TRUE(burst) << "the death burst leaves no more blood than the first hit: " << bloodBefore;
    SaveShot(*burst, "arena-dead");

    // The burst: the player's limbs tumble onto the floor (some trailing fire or smoke) and lie there
    // until they fade away after 15 s of game time; every frame is 1/60 s of it, so a loaded machine
    // drawing slowly takes longer in wall time.
    const auto landed = game.WaitForPictureEvery(
        [](const sf::Image& shot) { return LimbPixelsOnFloor(shot) > 300 && LimbPixelsInTheAir(shot) == 0; },
        30.0, 10);
    ASSERT_TRUE(landed) << "no limbs came to rest on the floor: " << LimbPixelsOnFloor(game.Screenshot())
                        << " suit pixels on it";
    SaveShot(*landed, "arena-limbs-landed");

    game.PressKey("k");
    game.WaitGameTime(200);
    game.PressKey("k");
    const auto debug = game.WaitForPicture(
        [](const sf::Image& shot) {
            return CountPixels(shot, {SwingLeft - 10, SwingTop - 10, SwingWidth + 20, SwingHeight + 20},
                               IsWheat) > 200;
        },
        15.0);
    ASSERT_TRUE(debug) << "K twice shows no damage area in the debug view";
    SaveShot(*debug, "arena-debug");

    // Looked at every quarter of a second of game time, the frames between undrawn.
    const auto faded =
        game.WaitForPictureEvery([](const sf::Image& shot) { return LimbPixelsOnFloor(shot) == 0; }, 300.0);
    ASSERT_TRUE(faded) << "the limbs never faded away";
    SaveShot(*faded, "arena-limbs-gone");
    EXPECT_GT(CountPixels(*faded, {FireLeft, FireTop, FireWidth, FireHeight}, IsFlame), 800)
        << "the placed fire keeps burning";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

// ArenaGame's movement layout, driven by the player's own keys: the camera follows the player, so
// it stands near the middle of the screen and every measure is taken against what surrounds it
// (the floor's edge under its feet, the one-way platform over the spawn). Heights and leads are in
// screen pixels, which are world pixels at the camera's rest zoom.
namespace
{
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int ScreenCentreX = ScreenWidth / 2;
// Columns between the HUD's side panels (the vial on the left, the heart rate on the right), where
// the player and everything measured around it stay; the alerts panel covers the top right.
constexpr int PlayLeft = 340;
constexpr int PlayRight = 1580;
constexpr int AlertsLeft = 1190;

/// The suit's lit and shaded blue (AssetGenerator/PlayerAssets.cpp), not the ghosts' tinted copies.
bool IsSuitColour(sf::Color c) { return Near(c, {96, 170, 196}, 8) || Near(c, {52, 100, 124}, 8); }
/// The top edges of solid ground and of the one-way platform (Tests/Arena/ColliderPainter.cpp).
bool IsSolidEdge(sf::Color c) { return Near(c, {150, 160, 178}, 14); }
bool IsOneWayEdge(sf::Color c) { return Near(c, {196, 196, 206}, 14); }
/// The painted colliders, which shift on screen when the camera moves.
bool IsCollider(sf::Color c)
{
    return Near(c, {70, 78, 92}, 10) || IsSolidEdge(c) || Near(c, {92, 92, 100}, 10) || IsOneWayEdge(c);
}
/// The sky's gradient (Tests/Arena/ArenaSky.cpp) in its top part: no tile of the switch over it.
bool IsUpperSky(sf::Color c)
{
    return c.r >= 24 && c.r <= 48 && c.g >= 30 && c.g <= 54 && c.b >= 50 && c.b <= 78 && c.b > c.r + 18;
}

sf::Color Pixel(const sf::Image& shot, int x, int y)
{
    return shot.getPixel(static_cast<unsigned>(std::clamp(x, 0, ScreenWidth - 1)),
                         static_cast<unsigned>(std::clamp(y, 0, ScreenHeight - 1)));
}

/// How far the player runs ahead of the camera, which closes a fixed share of the gap per second.
int Lead(const Figure& figure) { return figure.CentreX() - ScreenCentreX; }
bool Seen(const Figure& figure) { return figure.pixels > 1200; }

/// The suit's pixels around their median column: the dodge's ghosts sometimes land on a suit colour,
/// and their scatter along the path must not stretch the figure. The body is about 60 px wide at
/// rest; a lunge or a fall spreads the limbs further.
Figure FindPlayer(const sf::Image& shot)
{
    return FindFigure(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, 120, IsSuitColour);
}

/// The first row at or below fromY (down to maxDepth rows) whose pixel passes the test, looked for
/// beside the player (its shadow darkens the floor right under it); -1 when neither column has one.
int FirstRowBelow(const sf::Image& shot, const Figure& figure, int fromY, int maxDepth,
                  const std::function<bool(sf::Color)>& test)
{
    int found = -1;
    for (const int x : {figure.CentreX() - 60, figure.CentreX() + 60})
    {
        for (int y = fromY; y < std::min(fromY + maxDepth, ScreenHeight); ++y)
        {
            if (test(Pixel(shot, x, y)))
            {
                found = found < 0 ? y : std::min(found, y);
                break;
            }
        }
    }
    return found;
}

/// Pixels from the feet down to the solid ground under them (the one-way platform does not count);
/// a large number when there is none in sight.
int HeightOverGround(const sf::Image& shot, const Figure& figure)
{
    const int edge = FirstRowBelow(shot, figure, figure.bottom - 8, 600, IsSolidEdge);
    return edge < 0 ? 10000 : edge - figure.bottom;
}

/// Pixels from the feet down to the one-way platform's top, or a large number.
int HeightOverOneWay(const sf::Image& shot, const Figure& figure)
{
    const int edge = FirstRowBelow(shot, figure, figure.bottom - 8, 40, IsOneWayEdge);
    return edge < 0 ? 10000 : edge - figure.bottom;
}

/// The one-way platform crosses the player's height (it stands at the spawn, under it: the platform
/// is lower than the player is tall).
bool UnderOneWay(const sf::Image& shot, const Figure& figure)
{
    for (const int x : {figure.CentreX() - 60, figure.CentreX() + 60})
    {
        for (int y = figure.top - 60; y < figure.bottom - 20; ++y)
        {
            if (IsOneWayEdge(Pixel(shot, x, y)))
            {
                return true;
            }
        }
    }
    return false;
}

/// Pixels from the top of the head down to the solid ground under the player, or a large number.
/// Taken at the head: a jump tucks the legs up, the head keeps its place on the body.
int HeadOverGround(const sf::Image& shot, const Figure& figure)
{
    const int edge = FirstRowBelow(shot, figure, figure.bottom - 8, 600, IsSolidEdge);
    return edge < 0 ? 10000 : edge - figure.top;
}

bool StandingOnGround(const sf::Image& shot, const Figure& figure)
{
    const int height = HeightOverGround(shot, figure);
    // Upright: limbs lying on the floor after a death are no player.
    return Seen(figure) && figure.bottom - figure.top > 150 && height >= -3 && height <= 6;
}

/// Pixels in the band of the player's height that changed against the reference picture, outside
/// the player (where it is and where it was) and the colliders: the dodge's ghosts, which overlap in
/// random colours at alpha 100 along the path. The sky only changes from row to row, so a camera
/// moving sideways leaves it alike. Their mean x goes to meanX.
int TrailPixels(const sf::Image& shot, const sf::Image& reference, const Figure& now, const Figure& before,
                int* meanX = nullptr)
{
    const auto onPlayer = [](const Figure& figure, int x, int y) {
        return x > figure.left - 60 && x < figure.right + 60 && y > figure.top - 20;
    };
    int count = 0;
    long sumX = 0;
    for (int y = std::max(0, now.top - 40); y < std::min(ScreenHeight, now.bottom + 10); ++y)
    {
        for (int x = PlayLeft; x < PlayRight; ++x)
        {
            const sf::Color c = Pixel(shot, x, y);
            const sf::Color r = Pixel(reference, x, y);
            if (onPlayer(now, x, y) || onPlayer(before, x, y) || IsCollider(c) || IsCollider(r))
            {
                continue;
            }
            if (!Near(c, r, 16))
            {
                ++count;
                sumX += x;
            }
        }
    }
    if (meanX)
    {
        *meanX = count > 0 ? static_cast<int>(sumX / count) : -1;
    }
    return count;
}

/// Mean spread between the strongest and weakest channel over the world left of the alerts panel:
/// above 15 in colour, near 0 once the picture has turned grey (the greying reaches the middle last).
double Colourfulness(const sf::Image& shot)
{
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < ScreenHeight; y += 8)
    {
        for (int x = PlayLeft; x < AlertsLeft; x += 8)
        {
            const sf::Color c = Pixel(shot, x, y);
            sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            ++count;
        }
    }
    return sum / count;
}

/// Pixels (every second row and column) whose brightness moved by more than 60 against the reference
/// within `around` pixels of the box but outside it.
int ChangedAround(const sf::Image& shot, const sf::Image& reference, int left, int top, int right, int bottom,
                  int around)
{
    const auto brightness = [](sf::Color c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
    int count = 0;
    for (int y = std::max(0, top - around); y < std::min(ScreenHeight, bottom); y += 2)
    {
        for (int x = std::max(PlayLeft, left - around); x < std::min(PlayRight, right + around); x += 2)
        {
            if (x >= left && x <= right && y >= top && y <= bottom)
            {
                continue;
            }
            if (std::abs(brightness(Pixel(shot, x, y)) - brightness(Pixel(reference, x, y))) > 60)
            {
                ++count;
            }
        }
    }
    return count;
}
}

TEST(ArenaEndToEnd, PlayerWalksRunsJumpsDropsThroughDodgesDiesAndComesBack)
{
    SKIP_WITHOUT_DISPLAY();
    GameHarness game;
    ASSERT_TRUE(game.HasDisplay());
    ASSERT_EQ(game.StartArena("movement"), "");
    // H keeps the health full while held: the drain would grey the picture after 22 s of play.
    game.HoldKey("h");

    // The player stands at its spawn under the one-way platform, the switch's tiles gone.
    const auto start = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && CountPixels(shot, {560, 40, AlertsLeft - 560, 200},
                                                                 IsUpperSky) == (AlertsLeft - 560) * 200;
        },
        120.0);
    ASSERT_TRUE(start) << "the player never stood on the stage";
    SaveShot(*start, "movement-start");
    const Figure atSpawn = FindPlayer(*start);
    EXPECT_TRUE(UnderOneWay(*start, atSpawn)) << "spawned under the one-way platform";
    EXPECT_LT(std::abs(Lead(atSpawn)), 40) << "the camera starts on the player";
    EXPECT_GT(Colourfulness(*start), 15.0);

    // A held jump rises about 180 px, through the platform, and lands on top of it.
    const int standingHead = HeadOverGround(*start, atSpawn);
    game.HoldKey("space");
    int highest = 0;
    std::optional<sf::Image> top;
    const auto onPlatform = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            if (!Seen(figure))
            {
                return false;
            }
            const int rise = HeadOverGround(shot, figure) - standingHead;
            if (rise < 1000 && rise > highest)
            {
                highest = rise;
                top = shot;
            }
            return highest > 140 && std::abs(HeightOverOneWay(shot, figure)) <= 6;
        },
        60.0);
    game.ReleaseKey("space");
    ASSERT_TRUE(onPlatform) << "the held jump never landed on the one-way platform; highest " << highest;
    if (top)
    {
        SaveShot(*top, "movement-held-jump");
    }
    SaveShot(*onPlatform, "movement-on-platform");
    EXPECT_GE(highest, 150) << "a held jump reaches its full height";
    EXPECT_LE(highest, 240);
    EXPECT_NEAR(HeightOverGround(*onPlatform, FindPlayer(*onPlatform)), 120, 8);

    // Down and jump together drop through the platform to the ground under it.
    game.HoldKey("s");
    game.WaitGameTime(500);
    game.HoldKey("space");
    const auto dropping = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && HeightOverGround(shot, figure) < 100;
        },
        30.0);
    game.ReleaseKey("space");
    game.ReleaseKey("s");
    ASSERT_TRUE(dropping) << "down and jump on the platform did not drop through it";
    const auto dropped = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && UnderOneWay(shot, figure);
        },
        30.0);
    ASSERT_TRUE(dropped) << "the drop did not end on the ground under the platform";
    SaveShot(*dropped, "movement-dropped");

    // Walking right: the camera trails the player in proportion to its speed, whatever the frame
    // rate: about 32 px at a walk (4.25 px per frame), 88 px at a run (11.7 px per frame).
    game.HoldKey("d");
    int walkLead = 0;
    const auto walking = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            walkLead = Lead(figure);
            return StandingOnGround(shot, figure) && walkLead >= 15 && walkLead <= 55 &&
                   !UnderOneWay(shot, figure);
        },
        30.0);
    ASSERT_TRUE(walking) << "D never walked the player right; lead " << walkLead;
    SaveShot(*walking, "movement-walk");
    game.HoldKey("Shift_L");
    int runLead = 0;
    const auto running = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            runLead = Lead(figure);
            return StandingOnGround(shot, figure) && runLead >= 65;
        },
        30.0);
    ASSERT_TRUE(running) << "shift with D never ran; lead " << runLead;
    SaveShot(*running, "movement-run");
    EXPECT_LE(runLead, 120);
    EXPECT_GT(runLead - walkLead, 30) << "running is faster than walking";
    // On until the platform is out of sight: the dodge below goes back the way the player came, and
    // must have open floor behind it.
    const auto farFromPlatform = game.WaitForPicture(
        [](const sf::Image& shot) {
            return CountPixels(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, IsOneWayEdge) == 0;
        },
        30.0);
    game.ReleaseKey("Shift_L");
    game.ReleaseKey("d");
    ASSERT_TRUE(farFromPlatform) << "the run never left the platform behind";

    const auto stopped = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && std::abs(Lead(figure)) < 12;
        },
        30.0);
    ASSERT_TRUE(stopped) << "the player did not stop when the keys were let go";

    // A tapped jump is cut short as soon as the key is up: a hop, far below a held jump. The key is
    // held until the hop shows (the game reads it once per frame), so a slow frame adds a little.
    const int restingHead = HeadOverGround(*stopped, FindPlayer(*stopped));
    game.HoldKey("space");
    const auto hopping = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && HeightOverGround(shot, figure) >= 4;
        },
        30.0);
    game.ReleaseKey("space");
    ASSERT_TRUE(hopping) << "a tap on space did not leave the ground";
    int hop = HeadOverGround(*hopping, FindPlayer(*hopping)) - restingHead;
    sf::Image hopTop = *hopping;
    const auto landed = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            const int rise = HeadOverGround(shot, figure) - restingHead;
            if (Seen(figure) && rise < 1000 && rise > hop)
            {
                hop = rise;
                hopTop = shot;
            }
            return StandingOnGround(shot, figure) && HeightOverGround(shot, figure) <= 3;
        },
        30.0);
    ASSERT_TRUE(landed) << "the hop never came down";
    SaveShot(hopTop, "movement-tap-jump");
    EXPECT_LE(hop, 90) << "a tap is a hop, not a full jump";

    // The back dodge from standing: 300 px against the facing (left, having walked right) in a
    // quarter of a second, leaving coloured ghosts along the way that fade within half a second.
    const sf::Image beforeDodge = game.Screenshot();
    const Figure standing = FindPlayer(beforeDodge);
    ASSERT_TRUE(StandingOnGround(beforeDodge, standing));
    game.HoldKey("Alt_L");
    int trailX = -1;
    const auto dodging = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return Seen(figure) && TrailPixels(shot, beforeDodge, figure, standing, &trailX) > 300;
        },
        30.0);
    game.ReleaseKey("Alt_L");
    ASSERT_TRUE(dodging) << "alt never dodged with ghosts";
    SaveShot(*dodging, "movement-dodge");
    const Figure dodged = FindPlayer(*dodging);
    EXPECT_LT(Lead(dodged), -20) << "the dodge went left, faster than the camera";
    EXPECT_GT(trailX, dodged.CentreX()) << "the ghosts trail behind it";
    // Where the dodge ended the player stands, and nothing along its path differs from before it.
    const auto ghostsGone = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && TrailPixels(shot, beforeDodge, figure, standing) < 50;
        },
        30.0);
    ASSERT_TRUE(ghostsGone) << "the ghosts never faded";

    // The arena key takes the player's health: the picture greys, the body sinks down and after
    // 1.5 s bursts into limbs and blood; 3 s later the player is back at its spawn, in colour.
    game.ReleaseKey("h");
    const Figure beforeDeath = FindPlayer(*ghostsGone);
    game.HoldKey("x");
    const auto grey =
        game.WaitForPicture([](const sf::Image& shot) { return Colourfulness(shot) < 3.0; }, 30.0);
    game.ReleaseKey("x");
    ASSERT_TRUE(grey) << "killing the player did not grey the picture: " << Colourfulness(game.Screenshot());
    SaveShot(*grey, "movement-grey");
    EXPECT_EQ(FindPlayer(*grey).pixels, 0) << "the suit greys with the rest";
    // Until the burst the dying body, and the frame label of its sheet over it, stay in this box.
    const int boxLeft = beforeDeath.left - 160;
    const int boxRight = beforeDeath.right + 160;
    const int boxTop = beforeDeath.bottom - 260;
    const int boxBottom = beforeDeath.bottom + 12;
    // Limbs flying out of it while the picture is still grey: the respawn brings the colour back at
    // once, before the camera swings back to the spawn.
    const auto burst = game.WaitForPicture(
        [&](const sf::Image& shot) {
            return ChangedAround(shot, *grey, boxLeft, boxTop, boxRight, boxBottom, 500) > 30 &&
                   Colourfulness(shot) < 3.0;
        },
        60.0);
    ASSERT_TRUE(burst) << "the dead player never burst";
    SaveShot(*burst, "movement-burst");

    const auto respawned = game.WaitForPictureEvery(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && UnderOneWay(shot, figure) && Colourfulness(shot) > 15.0;
        },
        120.0, 10);
    ASSERT_TRUE(respawned) << "the player never came back at its spawn";
    SaveShot(*respawned, "movement-respawned");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

// ArenaGame's fight layout, played with the player's own keys and mouse buttons: the camera follows
// the player, so the dummies are found on each picture by their colour. The HUD's pictures stay put
// on the screen (AssetGenerator/HudAssets.cpp places them).
namespace
{
/// A coloured thing's box on screen; empty when fewer than minPixels pass the test.
struct Blob
{
    int pixels = 0;
    int left = ScreenWidth;
    int right = -1;
    int top = ScreenHeight;
    int bottom = -1;

    [[nodiscard]] int CentreX() const { return (left + right) / 2; }
};

Blob FindBlob(const sf::Image& shot, int x, int y, int w, int h, const std::function<bool(sf::Color)>& test)
{
    Blob blob;
    for (int py = std::max(0, y); py < std::min(ScreenHeight, y + h); ++py)
    {
        for (int px = std::max(0, x); px < std::min(ScreenWidth, x + w); ++px)
        {
            if (test(Pixel(shot, px, py)))
            {
                ++blob.pixels;
                blob.left = std::min(blob.left, px);
                blob.right = std::max(blob.right, px);
                blob.top = std::min(blob.top, py);
                blob.bottom = std::max(blob.bottom, py);
            }
        }
    }
    return blob;
}

/// The dummies' grey blocks between the HUD's panels, the leftmost first; each at least 2000 pixels.
std::vector<Blob> FindDummies(const sf::Image& shot)
{
    std::vector<int> columns(ScreenWidth, 0);
    for (int y = 200; y < ScreenHeight - 100; y += 2)
    {
        for (int x = PlayLeft; x < PlayRight; ++x)
        {
            columns[x] += IsDummyGrey(Pixel(shot, x, y)) ? 1 : 0;
        }
    }
    std::vector<Blob> dummies;
    for (int x = PlayLeft; x < PlayRight;)
    {
        if (columns[x] < 10)
        {
            ++x;
            continue;
        }
        const int from = x;
        while (x < PlayRight && columns[x] >= 10)
        {
            ++x;
        }
        const Blob blob = FindBlob(shot, from, 0, x - from, ScreenHeight, IsDummyGrey);
        if (blob.pixels > 2000)
        {
            dummies.push_back(blob);
        }
    }
    return dummies;
}

/// The attacker's flat blue block.
bool IsAttackerBlue(sf::Color c) { return Near(c, {60, 110, 200}, 10); }
/// The attacker's swing, pale yellow over whatever is behind it.
bool IsSwing(sf::Color c) { return c.r > 200 && c.g > 190 && c.b > 110 && c.b < 190 && c.r > c.b + 40; }

/// The suit's colours under the rage tint (the sprite's colour is 255, 100, 100).
bool IsRagedSuit(sf::Color c) { return Near(c, {96, 66, 76}, 10) || Near(c, {52, 39, 48}, 8); }

// The HUD, in screen pixels.
constexpr int VialX = 125;        // the fluid's middle column
constexpr int VialBottom = 643;   // its bottom edge
constexpr int FluidHeight = 380;  // full, at 45 health
/// The rage bar's two ends beside the emblem, around its middle row (y 864); it fills from there out.
constexpr int RageStripLeft[2] = {100, 258};
constexpr int RageStripWidth = 38;
constexpr int RageTop = 794;
constexpr int RageHeight = 140;

bool IsHudEdge(sf::Color c) { return Near(c, {80, 190, 220}, 24); }
bool IsFluid(sf::Color c) { return c.r > 120 && c.r > c.g + 80 && c.r > c.b + 70; }
bool IsRageFill(sf::Color c) { return c.r > 90 && c.r > c.g + 40 && c.r > c.b + 40; }
/// The danger sign's ember rim and the first warning line's amber text.
bool IsDangerRim(sf::Color c) { return Near(c, {236, 64, 44}, 30); }
bool IsWarningAmber(sf::Color c) { return Near(c, {255, 186, 60}, 30); }
/// The slow-motion gauge's fill and frame (Tests/Arena/TimeScaleGauge.h).
bool IsGaugeFill(sf::Color c) { return Near(c, {230, 60, 230}, 20); }
bool IsGaugeFrame(sf::Color c) { return Near(c, {240, 240, 250}, 12); }
constexpr int GaugeLeft = 860;
constexpr int GaugeTop = 36;
constexpr int GaugeWidth = 200;
constexpr int GaugeHeight = 18;

/// The HUD frame's left column shows: its outline runs down the screen's left side.
bool HudFrameShown(const sf::Image& shot) { return CountPixels(shot, {30, 300, 12, 600}, IsHudEdge) > 600; }

/// Rows from the vial's bottom up to the fluid's top edge: 380 at full health.
int FluidLevel(const sf::Image& shot)
{
    for (int y = VialBottom - FluidHeight - 10; y < VialBottom; ++y)
    {
        if (IsFluid(Pixel(shot, VialX, y)) && IsFluid(Pixel(shot, VialX - 10, y)))
        {
            return VialBottom - y;
        }
    }
    return 0;
}

int RagePixels(const sf::Image& shot)
{
    int count = 0;
    for (const int left : RageStripLeft)
    {
        count += CountPixels(shot, {left, RageTop, RageStripWidth, RageHeight}, IsRageFill);
    }
    return count;
}

bool WarningsShown(const sf::Image& shot)
{
    return CountPixels(shot, {1230, 112, 100, 100}, IsDangerRim) > 300 &&
           CountPixels(shot, {1400, 136, 230, 30}, IsWarningAmber) > 150;
}

/// The gauge's fill width in pixels, or -1 when its frame does not show.
int GaugeFill(const sf::Image& shot)
{
    if (CountPixels(shot, {GaugeLeft, GaugeTop, GaugeWidth, GaugeHeight}, IsGaugeFrame) < 300)
    {
        return -1;
    }
    const Blob fill = FindBlob(shot, GaugeLeft, GaugeTop, GaugeWidth, GaugeHeight, IsGaugeFill);
    return fill.pixels > 0 ? fill.right - fill.left + 1 : 0;
}

/// Suit pixels away from the player: the limbs of a burst dummy.
int LimbPixelsAwayFrom(const sf::Image& shot, const Figure& player)
{
    const int all = CountPixels(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, IsSuitColour);
    const int left = std::max(PlayLeft, player.left - 80);
    const int right = std::min(PlayRight, player.right + 80);
    const int top = std::max(0, player.top - 60);
    const int bottom = std::min(ScreenHeight, player.bottom + 20);
    return all - CountPixels(shot, {left, top, right - left, bottom - top}, IsSuitColour);
}

/// One mouse button held until the dummy's flash shows after having faded, or the dummy is gone;
/// then let go. The game reads buttons once per frame, so a tap could fall between two frames. The
/// next press must come within half a second of game time of the hit to chain: the arena is stepped
/// a frame at a time while the dummy's part of the screen is looked at, and waits on each frame
/// while the test looks, so the release and the next press come a fixed number of frames after the
/// hit however long a screenshot takes.
bool ClickUntilHit(GameHarness& game, unsigned button, const Blob& dummy)
{
    // The camera follows the player's lunges, which carry the dummy left on the screen.
    const int x = dummy.left - 300;
    const int y = dummy.top - 60;
    const int w = dummy.right - dummy.left + 360;
    const int h = dummy.bottom - dummy.top + 100;
    const auto isFlash = [](sf::Color c) { return c.r > 180 && c.g < 110 && c.b < 110; };
    bool faded = false;
    bool hit = false;
    game.PressButton(button);
    for (int frame = 0; !hit && frame < 20 * 60 && game.IsRunning(); ++frame)
    {
        const sf::Image part = game.Screenshot(x, y, w, h);
        const int width = static_cast<int>(part.getSize().x);
        const int height = static_cast<int>(part.getSize().y);
        const int flash = CountPixels(part, {0, 0, width, height}, isFlash);
        const bool gone = CountPixels(part, {0, 0, width, height}, IsDummyGrey) < 200 && flash < 1500;
        faded = faded || flash < 1500;
        hit = (faded && flash > 5000) || gone;
        if (!hit)
        {
            game.WaitGameTime(10);
        }
    }
    game.ReleaseButton(button);
    // Long enough for the game to see the button up before the next press; short enough for that
    // press to come while the attack still plays, so it is kept for the next.
    game.WaitGameTime(150);
    return hit;
}

/// Walks (D or A held) until the gap from the player's front to the dummy's near side is below
/// `gap` pixels; the dummy's box on the last picture, or nothing. Looked at every second frame, the
/// arena waiting while the test looks: the walk stops within two frames (9 px) of the gap.
std::optional<Blob> WalkUpTo(GameHarness& game, const char* key, size_t dummyIndex, int gap)
{
    std::optional<Blob> found;
    game.HoldKey(key);
    const auto reached = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const Figure player = FindPlayer(shot);
            const std::vector<Blob> dummies = FindDummies(shot);
            if (!Seen(player) || dummies.size() <= dummyIndex)
            {
                return false;
            }
            found = dummies[dummyIndex];
            const bool toRight = key[0] == 'd';
            const int distance = toRight ? found->left - player.right : player.left - found->right;
            return distance < gap;
        },
        30.0, 2);
    game.ReleaseKey(key);
    return reached ? found : std::nullopt;
}
}

TEST(ArenaEndToEnd, FightLayoutChainsLightsIntoTheFinisherAndStartsRage)
{
    SKIP_WITHOUT_DISPLAY();
    GameHarness game;
    ASSERT_TRUE(game.HasDisplay());
    ASSERT_EQ(game.StartArena("fight"), "");

    // The player at its spawn left of both dummies, the HUD framed around them, the vial full and
    // the rage bar empty.
    const auto start = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && FindDummies(shot).size() == 2 && HudFrameShown(shot) &&
                   CountPixels(shot, {560, 40, AlertsLeft - 560, 200}, IsUpperSky) > (AlertsLeft - 560) * 150;
        },
        120.0);
    ASSERT_TRUE(start) << "the fight layout never showed the player and both dummies";
    SaveShot(*start, "fight-start");
    const int fullLevel = FluidLevel(*start);
    EXPECT_NEAR(fullLevel, FluidHeight, 12) << "the vial is full at the start";
    EXPECT_LT(RagePixels(*start), 50) << "the rage bar starts empty";
    EXPECT_EQ(GaugeFill(*start), -1) << "no slow motion yet";
    EXPECT_LT(FindPlayer(*start).right, FindDummies(*start)[0].left);

    // The drain: a second of play is 8.4 px of fluid.
    const auto drained = game.WaitForPictureEvery(
        [&](const sf::Image& shot) { return FluidLevel(shot) < fullLevel - 25; }, 60.0, 10);
    ASSERT_TRUE(drained) << "the vial never fell; level " << FluidLevel(game.Screenshot());
    SaveShot(*drained, "fight-drained");

    // Two left clicks give two lights (8 and 9 damage), each lunging forward, and leave the 25-health
    // dummy standing; a right click then gives a finisher, which cuts it apart. Started from a little
    // way off, so the lunges keep the dummy in reach.
    const auto small = WalkUpTo(game, "d", 0, 100);
    ASSERT_TRUE(small) << "the player never reached the small dummy";
    game.WaitGameTime(300);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(ClickUntilHit(game, 1, *small)) << "light " << i + 1 << " never hit the small dummy";
    }
    game.PressButton(3);
    const auto burst = game.WaitForPicture(
        [&](const sf::Image& shot) {
            return FindDummies(shot).size() == 1 && LimbPixelsAwayFrom(shot, FindPlayer(shot)) > 150;
        },
        20.0);
    game.ReleaseButton(3);
    ASSERT_TRUE(burst) << "the finisher did not burst the small dummy";
    EXPECT_GT(BloodPixels(*burst), 40) << "the hits and the burst leave blood";
    SaveShot(*burst, "fight-small-burst");
    const auto rageNotch =
        game.WaitForPicture([](const sf::Image& shot) { return RagePixels(shot) > 100; }, 15.0);
    ASSERT_TRUE(rageNotch) << "the kill did not fill the rage bar; " << RagePixels(game.Screenshot());
    EXPECT_LT(RagePixels(*rageNotch), 1500) << "one notch of 25";
    SaveShot(*rageNotch, "fight-rage-notch");

    // J fills the bar; E starts rage, which tints the player red.
    game.HoldKey("j");
    const auto full = game.WaitForPicture(
        [](const sf::Image& shot) { return RagePixels(shot) > RageStripWidth * RageHeight; }, 15.0);
    game.ReleaseKey("j");
    ASSERT_TRUE(full) << "J did not fill the rage bar";
    SaveShot(*full, "fight-rage-full");
    // The tint comes in over a few frames: the picture waited for is the tinted one, in which the
    // suit's own colours are gone.
    game.HoldKey("e");
    int tinted = 0;
    int suit = 0;
    const auto raging = game.WaitForPicture(
        [&](const sf::Image& shot) {
            tinted = CountPixels(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, IsRagedSuit);
            suit = FindPlayer(shot).pixels;
            return tinted > 800 && suit < 600;
        },
        15.0);
    game.ReleaseKey("e");
    ASSERT_TRUE(raging) << "E did not tint the player: " << tinted << " tinted pixels, " << suit
                        << " of the suit's own colours";
    SaveShot(*raging, "fight-rage");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

namespace
{
/// The painted block the player stands against or on: the first column right of the player with
/// collider fill across the band from its head to its waist; -1 when there is none in sight.
int BlockLeftAhead(const sf::Image& shot, const Figure& player)
{
    for (int x = player.CentreX(); x < PlayRight; ++x)
    {
        int count = 0;
        for (int y = player.top; y < (player.top + player.bottom) / 2; ++y)
        {
            count += IsCollider(Pixel(shot, x, y)) ? 1 : 0;
        }
        if (count > 40)
        {
            return x;
        }
    }
    return -1;
}

/// Collider fill in the column dx from the player's middle, over the 200 rows below its feet: a
/// raised block's depth, where the floor is 80 px deep.
bool RaisedBlockBelow(const sf::Image& shot, const Figure& player, int dx)
{
    const int x = player.CentreX() + dx;
    int count = 0;
    for (int y = player.bottom + 4; y < std::min(ScreenHeight, player.bottom + 204); ++y)
    {
        count += IsCollider(Pixel(shot, x, y)) ? 1 : 0;
    }
    return count > 180;
}
}

namespace
{
/// Pixels from the feet down to the floor's edge 100 px behind the player (left of it, where the
/// raised block is not), or -1.
int FeetOverFloorBehind(const sf::Image& shot, const Figure& player)
{
    const int x = player.CentreX() - 100;
    for (int y = std::max(0, player.bottom - 8); y < std::min(ScreenHeight, player.bottom + 600); ++y)
    {
        if (IsSolidEdge(Pixel(shot, x, y)))
        {
            return y - player.bottom;
        }
    }
    return -1;
}
}

TEST(ArenaEndToEnd, FightLayoutLedgeClimbPerfectDodgeAndWarnings)
{
    SKIP_WITHOUT_DISPLAY();
    GameHarness game;
    ASSERT_TRUE(game.HasDisplay());
    ASSERT_EQ(game.StartArena("fight"), "");
    const auto start = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            return StandingOnGround(shot, figure) && HudFrameShown(shot) &&
                   CountPixels(shot, {560, 40, AlertsLeft - 560, 200}, IsUpperSky) > (AlertsLeft - 560) * 150;
        },
        120.0);
    ASSERT_TRUE(start) << "the player never stood at its spawn";
    EXPECT_FALSE(WarningsShown(*start));
    // H keeps the health full while held, so nothing warns until the attacker's hit below.
    game.HoldKey("h");

    // Walked into the raised block's side, the player stands under its corner; a held jump reaches
    // it with the hands, and jump with D climbs onto it and walks on along its top.
    game.HoldKey("d");
    const auto atWall = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            const int block = BlockLeftAhead(shot, figure);
            return StandingOnGround(shot, figure) && block >= 0 && block - figure.CentreX() < 30;
        },
        60.0);
    ASSERT_TRUE(atWall) << "the player never reached the raised block";
    game.WaitGameTime(400);
    game.ReleaseKey("d");
    SaveShot(*atWall, "fight-at-wall");

    // A held jump lifts the feet about 180 px; hanging, the body hangs a body height (180 px) below
    // the corner, which is 260 px up: the feet stay near 80 px over the floor (the hang sways), far
    // below the 260 px of a figure standing on the corner.
    game.HoldKey("space");
    const auto hangsAt = [](const sf::Image& shot) {
        const int feet = FeetOverFloorBehind(shot, FindPlayer(shot));
        return feet > 40 && feet < 170;
    };
    const auto hanging = game.WaitForPicture(
        [&](const sf::Image& shot) { return Seen(FindPlayer(shot)) && hangsAt(shot); }, 30.0);
    ASSERT_TRUE(hanging) << "the held jump never caught the block's corner";
    // Still there a moment later: the corner holds it.
    game.WaitGameTime(500);
    const sf::Image stillHanging = game.Screenshot();
    game.ReleaseKey("space");
    SaveShot(stillHanging, "fight-hanging");
    EXPECT_TRUE(hangsAt(stillHanging))
        << "the player let go: feet " << FeetOverFloorBehind(stillHanging, FindPlayer(stillHanging))
        << " px over the floor";

    game.HoldKey("d");
    game.WaitGameTime(200);
    game.HoldKey("space");
    const auto onTop = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            // Walked in from the corner (the hang is drawn at the corner itself).
            return StandingOnGround(shot, figure) && RaisedBlockBelow(shot, figure, 30) &&
                   RaisedBlockBelow(shot, figure, -80);
        },
        30.0);
    game.ReleaseKey("space");
    ASSERT_TRUE(onTop) << "jump with D never climbed onto the block";
    SaveShot(*onTop, "fight-climbed");

    // On to the attacker (the block's far side drops to the floor) and stop short of its swing.
    constexpr int SwingReach = 200;
    std::optional<Blob> attacker;
    // Looked at every second frame, the arena waiting while the test looks: the walk stops within
    // 9 px of where it should.
    const auto shortOfSwing = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            attacker = FindBlob(shot, PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight, IsAttackerBlue);
            return StandingOnGround(shot, figure) && attacker->pixels > 3000 &&
                   attacker->left - figure.right < SwingReach + 180;
        },
        60.0, 2);
    game.ReleaseKey("d");
    ASSERT_TRUE(shortOfSwing) << "the player never came near the attacker";
    SaveShot(*shortOfSwing, "fight-near-attacker");
    const int gap = attacker->left - FindPlayer(*shortOfSwing).right;
    EXPECT_GT(gap, SwingReach + 40) << "out of the swing's reach";

    // Once the swing is out, a dodge forward goes through it: a perfect dodge, which slows the whole
    // game to a fifth for a moment (the gauge a fifth full). The swing is out for 8 frames: from here
    // the arena is stepped a frame at a time, waiting while each is looked at, so the walk and the
    // dodge come the same frames after the swing shows however slowly screenshots come.
    // A swing's first frame, not one already part gone: the attacker swings on its own clock, and the
    // free-running waits before this leave it at any point of its round.
    bool restSeen = false;
    const auto swinging = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const bool out =
                CountPixels(shot, {PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight}, IsSwing) > 1500;
            restSeen = restSeen || !out;
            return out && restSeen;
        },
        30.0, 1);
    ASSERT_TRUE(swinging) << "the attacker never swung";
    // Walking first: a dodge from standing goes back, away from the swing. The dodge's wide box reaches
    // the swing from here at once, and the dodge carries the player through it.
    game.HoldKey("d");
    const auto walking = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const Figure figure = FindPlayer(shot);
            const Blob now = FindBlob(shot, PlayLeft, 0, PlayRight - PlayLeft, ScreenHeight, IsAttackerBlue);
            return Seen(figure) && now.pixels > 3000 && now.left - figure.right < gap - 6;
        },
        30.0, 1);
    ASSERT_TRUE(walking) << "D never walked the player toward the attacker";
    game.HoldKey("Alt_L");
    int fill = -1;
    const auto slowed = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            fill = GaugeFill(shot);
            return fill > 0;
        },
        30.0, 1);
    game.ReleaseKey("Alt_L");
    game.ReleaseKey("d");
    ASSERT_TRUE(slowed) << "the dodge through the swing did not slow the game";
    SaveShot(*slowed, "fight-perfect-dodge");
    EXPECT_NEAR(fill, (GaugeWidth - 6) / 5, 4) << "slowed to 20 %";
    const auto fullSpeed =
        game.WaitForPictureEvery([](const sf::Image& shot) { return GaugeFill(shot) == -1; }, 30.0, 10);
    EXPECT_TRUE(fullSpeed) << "the game never came back to full speed";

    // Without H the health drains (or the attacker's next swing takes 25); below half the warnings show.
    game.ReleaseKey("h");
    // Looked at every quarter of a second of game time, the frames between undrawn.
    const auto warned =
        game.WaitForPictureEvery([](const sf::Image& shot) { return WarningsShown(shot); }, 180.0);
    ASSERT_TRUE(warned) << "no warnings below half health";
    SaveShot(*warned, "fight-warnings");
    EXPECT_LT(FluidLevel(*warned), FluidHeight / 2) << "the vial below half";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}
