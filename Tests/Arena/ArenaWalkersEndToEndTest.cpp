#include "Support/DisplayTest.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include "Arena/ArenaScene.h"
#include "Miscellaneous/Core/FrameSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// ArenaGame's walkers layout under the X display, driven by real keys and clicks. The camera is held
// on the frame, so screen pixels are world pixels. The robots patrol out of the player's reach, the
// heavy one turning back at a ledge of its shelf; then the player walks toward the red one, which
// chases it and swings, the vial dropping with each hit, and the player's clicks burst it into
// limbs trailing fire.

namespace
{
constexpr int ScreenWidth = FrameWidth;
constexpr int ScreenHeight = FrameHeight;
constexpr int FloorTop = static_cast<int>(ArenaScene::WalkersFloorTop);
constexpr int ShelfTop = static_cast<int>(ArenaScene::ShelfTop);
constexpr int ShelfLeft = static_cast<int>(ArenaScene::ShelfLeft);
constexpr int ShelfRight = static_cast<int>(ArenaScene::ShelfRight);
constexpr int WallLeft = static_cast<int>(ArenaScene::WalkersWallLeft);
// Right of the HUD's vitals panel; the floor stands over the lower panels.
constexpr int PlayLeft = 360;
// The band between the shelf and the floor, where the red robot, the player and the limbs are; it
// reaches into the floor so that a robot sunk into it shows.
constexpr int BandTop = ShelfTop + 30;
constexpr int BandBottom = FloorTop + 60;
// How far a sprite's lowest pixel may sit from the surface it walks on: the feet's outline and the
// walk's lifted foot.
constexpr int FootTolerance = 8;

// The robots' default skins (AssetGenerator/EnemyAssets.cpp): flat palette colours.
bool IsRedRobot(sf::Color c) { return Near(c, {206, 50, 46}, 6) || Near(c, {124, 28, 32}, 6); }
bool IsHeavyRobot(sf::Color c)
{
    return Near(c, {150, 158, 170}, 3) || Near(c, {88, 96, 110}, 3) || Near(c, {236, 176, 40}, 3);
}
/// The suit's lit and shaded blue (AssetGenerator/PlayerAssets.cpp).
bool IsSuit(sf::Color c) { return Near(c, {96, 170, 196}, 8) || Near(c, {52, 100, 124}, 8); }
/// The fire trails' orange to yellow, not the robots' own lamps and trim of about that hue.
bool IsFlame(sf::Color c)
{
    if (Near(c, {255, 228, 80}, 3) || Near(c, {236, 176, 40}, 3) || Near(c, {255, 84, 52}, 3))
    {
        return false;
    }
    return c.r > 190 && c.g > 60 && c.g < 230 && c.b < 130 && c.g > c.b + 40 && c.r > c.g + 25;
}
/// The vial's red fluid.
bool IsFluid(sf::Color c) { return c.r > 90 && c.r > c.g + 60 && c.r > c.b + 60; }

sf::Color Pixel(const sf::Image& shot, int x, int y)
{
    return shot.getPixel(static_cast<unsigned>(std::clamp(x, 0, ScreenWidth - 1)),
                         static_cast<unsigned>(std::clamp(y, 0, ScreenHeight - 1)));
}

/// Upright on a surface whose top is at y surface: tall, its lowest pixel on it.
bool StandsOn(const Figure& figure, int surface, int minHeight)
{
    return figure.pixels > 300 && figure.Height() >= minHeight &&
           std::abs(figure.bottom - surface) <= FootTolerance;
}

/// The pixels that pass the test within halfWidth columns of their median column, inside the area
/// from (left, top) to (right, bottom).
template <typename Test>
Figure FindFigureIn(const sf::Image& shot, int left, int top, int right, int bottom, int halfWidth, Test test)
{
    return FindFigure(shot, {left, top, right - left, bottom - top}, halfWidth, test);
}

Figure FindRedRobot(const sf::Image& shot)
{
    return FindFigureIn(shot, PlayLeft, BandTop, WallLeft, BandBottom, 90, IsRedRobot);
}
Figure FindHeavyRobot(const sf::Image& shot)
{
    return FindFigureIn(shot, ShelfLeft - 160, 150, ShelfRight + 160, ShelfTop + 50, 160, IsHeavyRobot);
}
Figure FindPlayer(const sf::Image& shot)
{
    return FindFigureIn(shot, PlayLeft, BandTop - 60, WallLeft, BandBottom, 120, IsSuit);
}

/// The sky's gradient (Tests/Arena/ArenaSky.cpp, top to bottom of the frame) wherever nothing stands
/// in it at the start: above the heavy robot's shelf left of the HUD's alerts, and under them.
bool SkyClear(const sf::Image& shot)
{
    const auto isSky = [](sf::Color c, int y) {
        const float t = static_cast<float>(y) / static_cast<float>(ScreenHeight);
        const auto channel = [t](int top, int bottom) { return static_cast<int>(top + (bottom - top) * t); };
        return Near(c,
                    {static_cast<sf::Uint8>(channel(28, 72)), static_cast<sf::Uint8>(channel(34, 80)),
                     static_cast<sf::Uint8>(channel(56, 108))},
                    6);
    };
    for (const sf::IntRect area :
         {sf::IntRect(PlayLeft, 30, 1180 - PlayLeft, 120), sf::IntRect(1280, 320, 560, 240)})
    {
        for (int y = area.top; y < area.top + area.height; y += 2)
        {
            for (int x = area.left; x < area.left + area.width; x += 2)
            {
                if (!isSky(Pixel(shot, x, y), y))
                {
                    return false;
                }
            }
        }
    }
    return true;
}

bool RedStanding(const sf::Image& shot) { return StandsOn(FindRedRobot(shot), FloorTop, 100); }
bool HeavyStanding(const sf::Image& shot) { return StandsOn(FindHeavyRobot(shot), ShelfTop, 200); }

/// Rows of fluid in the vial: the longest run from the first fluid row to the last of three columns,
/// so the HUD's jitter in the frame of a hit (the whole picture moved) leaves it as it is.
int FluidHeight(const sf::Image& shot)
{
    int height = 0;
    for (const int x : {115, 125, 135})
    {
        int first = -1;
        int last = -1;
        for (int y = 200; y < 700; ++y)
        {
            if (IsFluid(Pixel(shot, x, y)))
            {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        height = std::max(height, first < 0 ? 0 : last - first + 1);
    }
    return height;
}

int FlamePixels(const sf::Image& shot)
{
    return CountPixels(shot, {PlayLeft, BandTop, WallLeft - PlayLeft, BandBottom - BandTop}, IsFlame);
}

/// The 40-px columns of the band holding red robot pixels: one or two for the robot, many once its
/// limbs are strewn about.
int RedColumns(const sf::Image& shot)
{
    std::set<int> columns;
    for (int y = BandTop; y < BandBottom; y += 2)
    {
        for (int x = PlayLeft; x < WallLeft; x += 2)
        {
            if (IsRedRobot(Pixel(shot, x, y)))
            {
                columns.insert(x / 40);
            }
        }
    }
    return static_cast<int>(columns.size());
}

std::string Describe(const Figure& figure)
{
    std::ostringstream out;
    out << figure.pixels << " px in x " << figure.left << ".." << figure.right << ", y " << figure.top << ".."
        << figure.bottom;
    return out.str();
}

std::string Describe(const sf::Image& shot)
{
    return "red robot " + Describe(FindRedRobot(shot)) + "; heavy robot " + Describe(FindHeavyRobot(shot)) +
           "; player " + Describe(FindPlayer(shot)) + "; vial " + std::to_string(FluidHeight(shot)) + " rows";
}

// What the patrols show, picture by picture, with the player still at its spawn.
struct PatrolWatch
{
    Figure redAtStart;
    int worstRedFoot = 0;    ///< pixels between the red robot's lowest pixel and the floor
    int worstHeavyFoot = 0;  ///< the same for the heavy robot and its shelf
    bool redPatrolled = false;
    int ledgeSide = 0;    ///< -1 at the shelf's left ledge, 1 at its right one, 0 not yet
    int ledgeCentre = 0;  ///< the heavy robot's centre nearest the ledge
    bool turned = false;  ///< walked back from the ledge
    int pictures = 0;

    bool See(const sf::Image& shot)
    {
        ++pictures;
        const Figure red = FindRedRobot(shot);
        const Figure heavy = FindHeavyRobot(shot);
        if (red.pixels > 300)
        {
            worstRedFoot = std::max(worstRedFoot, std::abs(red.bottom - FloorTop));
        }
        if (heavy.pixels > 300)
        {
            worstHeavyFoot = std::max(worstHeavyFoot, std::abs(heavy.bottom - ShelfTop));
        }
        if (!redPatrolled && StandsOn(red, FloorTop, 100) &&
            std::abs(red.CentreX() - redAtStart.CentreX()) >= 100)
        {
            redPatrolled = true;
            SaveShot(shot, "walkers-red-patrols");
        }
        if (StandsOn(heavy, ShelfTop, 200))
        {
            // The robot's middle stops about its wheel's radius (65 px) short of the shelf's end.
            const int centre = heavy.CentreX();
            const int side = centre <= ShelfLeft + 100 ? -1 : (centre >= ShelfRight - 100 ? 1 : 0);
            if (ledgeSide == 0 && side != 0)
            {
                ledgeSide = side;
                ledgeCentre = centre;
                SaveShot(shot, "walkers-heavy-at-ledge");
            }
            else if (ledgeSide != 0 && !turned)
            {
                ledgeCentre = ledgeSide < 0 ? std::min(ledgeCentre, centre) : std::max(ledgeCentre, centre);
                if ((centre - ledgeCentre) * -ledgeSide >= 80)
                {
                    turned = true;
                    SaveShot(shot, "walkers-heavy-turned-back");
                }
            }
        }
        return redPatrolled && turned;
    }
};
}

// The arena started on the walkers layout and waited for until the stage shows: both robots
// standing on their surfaces and the switch's tiles gone; the player is still off the left of the
// screen.
class ArenaWalkersEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(game.HasDisplay());
        ASSERT_EQ(game.StartArena("walkers"), "");
        start = game.WaitForPicture(
            [](const sf::Image& shot) { return SkyClear(shot) && RedStanding(shot) && HeavyStanding(shot); },
            180.0);
        if (!start)
        {
            SaveShot(game.Screenshot(), "walkers-stage-never-showed");
        }
        ASSERT_TRUE(start) << "the stage never showed: " << Describe(game.Screenshot());
        SaveShot(*start, "walkers-start");
        fullVial = FluidHeight(*start);
        ASSERT_GE(fullVial, 370) << "the vial starts full";
        EXPECT_EQ(FindPlayer(*start).pixels, 0);
        EXPECT_EQ(FlamePixels(*start), 0);
    }

    GameHarness game;
    std::optional<sf::Image> start;
    int fullVial = 0;  ///< rows of fluid at full health
};

TEST_F(ArenaWalkersEndToEnd, RobotsPatrolAndTheHeavyOneTurnsBackAtALedge)
{
    // Out of the player's sight the robots patrol on their own: the red one along the floor, the
    // heavy one on its shelf until a ledge stops it, then back the other way. Patrols start 3 to
    // 7 s in and each pause lasts 5 to 9 s of game time; every frame counts 1/60 s of it, so a slow
    // machine takes longer in wall time.
    PatrolWatch patrol;
    patrol.redAtStart = FindRedRobot(*start);
    // Looked at every tenth of a second of game time, the frames between undrawn: patrols are slow.
    const auto patrolled =
        game.WaitForPictureEvery([&](const sf::Image& shot) { return patrol.See(shot); }, 300.0, 6);
    ASSERT_TRUE(patrolled) << "red robot patrolled: " << patrol.redPatrolled
                           << ", heavy robot at a ledge: " << patrol.ledgeSide
                           << ", turned back: " << patrol.turned << " (" << patrol.pictures << " pictures; "
                           << Describe(game.Screenshot()) << ")";
    EXPECT_LE(patrol.worstRedFoot, FootTolerance) << "the red robot always walks on the floor";
    EXPECT_LE(patrol.worstHeavyFoot, FootTolerance) << "the heavy robot always walks on its shelf";
    EXPECT_GE(FluidHeight(*patrolled), fullVial - 1) << "nothing touched the player";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

TEST_F(ArenaWalkersEndToEnd, RedRobotChasesAndHitsThePlayerWhoseClicksBurstItIntoBurningLimbs)
{
    // The player walks in toward the red robot until it is well inside the robot's sight, then waits.
    game.HoldKey("d");
    const auto approached = game.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure player = FindPlayer(shot);
            const Figure red = FindRedRobot(shot);
            return player.pixels > 1000 && red.pixels > 300 && red.left - player.right < 450;
        },
        180.0);
    game.ReleaseKey("d");
    ASSERT_TRUE(approached) << "D never walked the player toward the robot: " << Describe(game.Screenshot());
    SaveShot(*approached, "walkers-player-walks-in");
    const Figure redAtRelease = FindRedRobot(*approached);

    // The robot closes the rest of the distance itself.
    std::optional<sf::Image> chasing;
    const auto reached = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure red = FindRedRobot(shot);
            const Figure player = FindPlayer(shot);
            if (!chasing && StandsOn(red, FloorTop, 100) && red.CentreX() < redAtRelease.CentreX() - 100)
            {
                chasing = shot;
            }
            return StandsOn(red, FloorTop, 100) && player.pixels > 1000 && red.left - player.right < 120;
        },
        120.0);
    ASSERT_TRUE(reached) << "the red robot never came to the player: " << Describe(game.Screenshot());
    ASSERT_TRUE(chasing) << "the robot did not walk to the player: it was at " << Describe(redAtRelease);
    SaveShot(*chasing, "walkers-red-chases");
    SaveShot(*reached, "walkers-red-reaches");
    const Figure playerWaiting = FindPlayer(*reached);

    // It swings its bat out in front and each hit takes 0.5 of the player's 45 health: about 4 rows
    // of the vial.
    int widest = 0;
    std::optional<sf::Image> swing;
    const auto hit = game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure red = FindRedRobot(shot);
            if (StandsOn(red, FloorTop, 100) && red.Width() > widest)
            {
                widest = red.Width();
                swing = shot;
            }
            return FluidHeight(shot) <= fullVial - 3;
        },
        60.0);
    ASSERT_TRUE(hit) << "the vial never dropped: " << Describe(game.Screenshot());
    SaveShot(*hit, "walkers-red-hits");
    // The bat is out for a few frames only: a slow machine's screenshots can miss it in one swing,
    // so the next swings are watched too.
    const int reachedOut = FindRedRobot(*start).Width() + 15;
    game.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure red = FindRedRobot(shot);
            if (StandsOn(red, FloorTop, 100) && red.Width() > widest)
            {
                widest = red.Width();
                swing = shot;
            }
            return widest >= reachedOut;
        },
        20.0);
    if (swing)
    {
        SaveShot(*swing, "walkers-red-swings");
    }
    EXPECT_GE(widest, reachedOut) << "the swing reaches out in front";
    // Past the hit's white flash: the player is where it waited and the vial stays down.
    const auto afterHit =
        game.WaitForPicture([](const sf::Image& shot) { return FindPlayer(shot).pixels > 1000; }, 30.0);
    ASSERT_TRUE(afterHit);
    EXPECT_LE(FluidHeight(*afterHit), fullVial - 3) << "the vial stays down after the hit";
    EXPECT_LT(std::abs(FindPlayer(*afterHit).CentreX() - playerWaiting.CentreX()), 30)
        << "the player stood its ground";

    // The player's clicks, each a press held long enough for a slow frame to see it. The light
    // combo's hits knock the robot back; it comes again until a hit kills it.
    const int flamesBefore = FlamePixels(game.Screenshot());
    std::optional<sf::Image> burst;
    for (int click = 0; click < 30 && !burst; ++click)
    {
        game.PressButton(1);
        game.WaitGameTime(250);
        game.ReleaseButton(1);
        // Limbs, once there, lie about: a look every tenth of a second of game time.
        burst = game.WaitForPictureEvery(
            [](const sf::Image& shot) { return !RedStanding(shot) && RedColumns(shot) >= 5; }, 2.0, 6);
        // A hit's camera kick tilts the floor away from where the robot is looked for: a slow frame
        // can catch a living robot so. Dead, it is still not standing a moment later.
        if (burst)
        {
            game.WaitGameTime(500);
            if (RedStanding(game.Screenshot()))
            {
                burst.reset();
            }
        }
    }
    ASSERT_TRUE(burst) << "the clicks never killed the red robot: " << Describe(game.Screenshot());
    SaveShot(*burst, "walkers-red-bursts");

    // Its limbs fly apart and come down on the floor, some trailing fire; the camera's kick on the
    // kill has settled by then, the heavy robot standing on its shelf as before.
    const auto burning = game.WaitForPicture(
        [&](const sf::Image& shot) {
            return FlamePixels(shot) > flamesBefore + 150 && RedColumns(shot) >= 5 && !RedStanding(shot);
        },
        30.0);
    ASSERT_TRUE(burning) << "no fire on the limbs: " << FlamePixels(game.Screenshot()) << " flame pixels";
    SaveShot(*burning, "walkers-limbs-burn");
    const auto landed = game.WaitForPicture(
        [&](const sf::Image& shot) {
            return HeavyStanding(shot) && FlamePixels(shot) > flamesBefore + 100 &&
                   CountPixels(shot, {PlayLeft, FloorTop - 40, WallLeft - PlayLeft, 44}, IsRedRobot) > 300 &&
                   CountPixels(shot, {PlayLeft, BandTop, WallLeft - PlayLeft, FloorTop - 80 - BandTop},
                               IsRedRobot) < 50;
        },
        30.0);
    ASSERT_TRUE(landed) << "the limbs never lay burning on the floor: " << Describe(game.Screenshot());
    SaveShot(*landed, "walkers-limbs-landed");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}
