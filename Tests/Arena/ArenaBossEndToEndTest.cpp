#include "Credits/CreditsPicture.h"
#include "EndToEnd/MenuPicture.h"
#include "Support/DisplayTest.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include "Arena/ArenaLift.h"
#include "Arena/ArenaScene.h"
#include "Arena/SignalLamp.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Vec2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// ArenaGame's boss layouts under the X display, driven by real keys and clicks.
// The mecha layout: the player walks in from the left end of the arena. Within 2500 px of the boss its
// bar arrives at the bottom of the screen; within the boss's sight (1000 px) the fight starts and the
// lamp it is linked to lights once. The boss walks up, strikes, charges and smashes; the player's hits
// shorten its bar. Holding U kills it at once: it bursts into limbs, its bar goes with it, the lift
// behind it opens and the game goes on.
// The final layout: the boss moves between the anchors its manager links and the player's hits shorten
// its bar; holding U bursts it into limbs, the credits roll 2 s (of game time) later until a key, and
// the menu comes 2 s after that.

namespace
{
constexpr int ScreenWidth = FrameWidth;
constexpr int ScreenHeight = FrameHeight;
// The camera is held on the arena's height, so world y is screen y.
constexpr int FloorTop = static_cast<int>(ArenaScene::BossFloorTop);
// Right of the HUD's vitals panel.
constexpr int PlayLeft = 300;

// The bar: 1200x60 at 0.33 with its top centre at (960, 896); the intro is drawn over the same place.
constexpr int BarLeft = 762;
constexpr int BarRight = 1158;
constexpr int BarTop = 896;
constexpr int BarBottom = 916;
constexpr int BarMiddle = (BarTop + BarBottom) / 2;
const sf::IntRect BarArea{BarLeft - 30, BarTop - 30, BarRight - BarLeft + 60, BarBottom - BarTop + 50};

sf::Color Pixel(const sf::Image& shot, int x, int y)
{
    return shot.getPixel(static_cast<unsigned>(std::clamp(x, 0, static_cast<int>(shot.getSize().x) - 1)),
                         static_cast<unsigned>(std::clamp(y, 0, static_cast<int>(shot.getSize().y) - 1)));
}

/// The suit's lit and shaded blue (AssetGenerator/PlayerAssets.cpp), or its white flash when hit.
bool IsSuit(sf::Color c)
{
    return Near(c, {96, 170, 196}, 8) || Near(c, {52, 100, 124}, 8) || Near(c, {231, 242, 246}, 8);
}
/// The mecha's orange plates and their shade (AssetGenerator/BossAssets.cpp).
bool IsMecha(sf::Color c) { return Near(c, {222, 128, 42}, 10) || Near(c, {146, 80, 34}, 10); }
/// The bar's fill: orange over red, from its pale top edge to its dark bottom.
bool IsBarFill(sf::Color c) { return c.r >= 120 && c.r >= c.g + 50 && c.g >= c.b; }
/// The bar's steel frame and dark trough.
bool IsBarFrame(sf::Color c)
{
    return Near(c, {112, 116, 128}, 8) || Near(c, {58, 60, 70}, 6) || Near(c, {18, 18, 24}, 4);
}
bool IsLit(sf::Color c) { return Near(c, SignalLamp::LitColour, 12); }
/// The lift's lit cabin, seen through its open door.
bool IsCabin(sf::Color c) { return Near(c, ArenaLift::CabinColour, 10); }
bool IsUnlit(sf::Color c) { return Near(c, SignalLamp::DarkColour, 12); }

Figure FindPlayer(const sf::Image& shot)
{
    return FindFigure(shot, {PlayLeft, 0, ScreenWidth - PlayLeft, FloorTop + 10}, 120, IsSuit);
}
Figure FindMecha(const sf::Image& shot)
{
    return FindFigure(shot, {0, 0, ScreenWidth, FloorTop + 10}, 200, IsMecha);
}

/// Columns of the bar's middle row that show its fill.
int FillWidth(const sf::Image& shot)
{
    int width = 0;
    for (int x = BarLeft; x <= BarRight; ++x)
    {
        width += IsBarFill(Pixel(shot, x, BarMiddle)) ? 1 : 0;
    }
    return width;
}
/// Columns of the bar's area that show its frame: none while the bar is hidden.
int BarFrameColumns(const sf::Image& shot)
{
    int width = 0;
    for (int x = BarArea.left; x < BarArea.left + BarArea.width; ++x)
    {
        for (int y = BarArea.top; y < BarArea.top + BarArea.height; ++y)
        {
            if (IsBarFrame(Pixel(shot, x, y)))
            {
                ++width;
                break;
            }
        }
    }
    return width;
}

// The lamp's pips: a row of squares under it, one lit per activation.
constexpr float PipRowTop =
    ArenaScene::BossFloorTop - SignalLamp::PostHeight - SignalLamp::LampRadius + SignalLamp::PipsDrop;
constexpr int PipArea = static_cast<int>(SignalLamp::PipSize * SignalLamp::PipSize);
sf::IntRect PipRow()
{
    return {0, static_cast<int>(PipRowTop) + 2, ScreenWidth, static_cast<int>(SignalLamp::PipSize) - 4};
}
/// Lit pips: their pixels in the pips' row over the pixels of one, rounded.
int LitPips(const sf::Image& shot)
{
    const int rowPixels = CountPixels(shot, PipRow(), IsLit);
    const int perPip =
        PipArea * (static_cast<int>(SignalLamp::PipSize) - 4) / static_cast<int>(SignalLamp::PipSize);
    return (rowPixels + perPip / 2) / perPip;
}
int UnlitPips(const sf::Image& shot)
{
    const int rowPixels = CountPixels(shot, PipRow(), IsUnlit);
    const int perPip =
        PipArea * (static_cast<int>(SignalLamp::PipSize) - 4) / static_cast<int>(SignalLamp::PipSize);
    return (rowPixels + perPip / 2) / perPip;
}

/// The 40-px columns of the play area holding mecha pixels: two to five for the boss, more once its
/// limbs are strewn about.
int MechaColumns(const sf::Image& shot)
{
    std::set<int> columns;
    for (int y = 0; y < FloorTop + 10; y += 2)
    {
        for (int x = PlayLeft; x < ScreenWidth; x += 2)
        {
            if (IsMecha(Pixel(shot, x, y)))
            {
                columns.insert(x / 40);
            }
        }
    }
    return static_cast<int>(columns.size());
}

/// The boss on its feet: tall, its lowest orange pixel on the feet's plates, just over the floor
/// (the claws under them are steel).
bool MechaStanding(const Figure& mecha)
{
    return mecha.pixels > 3000 && mecha.Height() >= 250 && mecha.bottom <= FloorTop &&
           mecha.bottom >= FloorTop - 40;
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
    return "mecha " + Describe(FindMecha(shot)) + "; player " + Describe(FindPlayer(shot)) + "; bar frame " +
           std::to_string(BarFrameColumns(shot)) + " columns, fill " + std::to_string(FillWidth(shot)) +
           "; pips " + std::to_string(LitPips(shot)) + " lit, " + std::to_string(UnlitPips(shot)) + " dark";
}
}

// The arena started on the mecha layout and waited for until the stage shows: the player at the left
// end, the lamp dark, the boss far off the right of the screen and its bar hidden.
class ArenaMechaEndToEnd : public ::testing::Test
{
protected:
    static constexpr int FullFill = 370;  ///< columns of fill at full health, past the trough's cut ends

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(game.HasDisplay());
        ASSERT_EQ(game.StartArena("mecha"), "");
        start = game.WaitForPicture(
            [](const sf::Image& shot) { return FindPlayer(shot).pixels > 1000 && UnlitPips(shot) == 4; },
            180.0);
        if (!start)
        {
            SaveShot(game.Screenshot(), "mecha-stage-never-showed");
        }
        ASSERT_TRUE(start) << "the stage never showed: " << Describe(game.Screenshot());
        SaveShot(*start, "mecha-start");
        EXPECT_EQ(BarFrameColumns(*start), 0) << "the bar is hidden while the boss is far";
        EXPECT_EQ(LitPips(*start), 0);
        EXPECT_EQ(FindMecha(*start).pixels, 0) << "the boss is off the screen";
    }

    /// Walks right until the lamp lights: the boss saw the player and the fight started. The picture.
    /// Without a watch of every picture on the way, a look every tenth of a second of game time (the
    /// lamp stays lit), the frames between undrawn.
    std::optional<sf::Image> WalkUntilTheFightStarts(const std::function<void(const sf::Image&)>& watch = {})
    {
        game.HoldKey("d");
        const auto isLit = [&](const sf::Image& shot) {
            if (watch)
            {
                watch(shot);
            }
            return LitPips(shot) > 0;
        };
        auto lit = watch ? game.WaitForPicture(isLit, 120.0) : game.WaitForPictureEvery(isLit, 120.0, 6);
        game.ReleaseKey("d");
        return lit;
    }

    /// The boss, after the fight started, standing on the floor in front of the player.
    std::optional<sf::Image> WaitForTheBossOnScreen()
    {
        return game.WaitForPicture([](const sf::Image& shot) { return MechaStanding(FindMecha(shot)); },
                                   90.0);
    }

    /// Walks right up to the boss; the picture once the player stands at its front.
    std::optional<sf::Image> WalkUpToTheBoss()
    {
        game.HoldKey("d");
        auto close = game.WaitForPicture(
            [](const sf::Image& shot) {
                const Figure mecha = FindMecha(shot);
                const Figure player = FindPlayer(shot);
                return mecha.pixels > 3000 && player.pixels > 1000 && mecha.left - player.right < 40;
            },
            90.0);
        game.ReleaseKey("d");
        return close;
    }

    GameHarness game;
    std::optional<sf::Image> start;
};

TEST_F(ArenaMechaEndToEnd, BarArrivesWithItsIntroTheLampLightsOnceAndHitsShortenTheBar)
{
    // Walking in: within 2500 px of the boss the intro plays (the bar's frame with its fill sweeping
    // across while the boss is unhurt), then the full bar stays; the boss's sight starts the fight.
    std::optional<sf::Image> intro;
    std::optional<sf::Image> bar;
    const auto lit = WalkUntilTheFightStarts([&](const sf::Image& shot) {
        const int fill = FillWidth(shot);
        if (!intro && !bar && BarFrameColumns(shot) > 0 && fill > 20 && fill < FullFill - 40)
        {
            intro = shot;
        }
        if (!bar && BarFrameColumns(shot) >= 390 && fill >= FullFill)
        {
            bar = shot;
        }
    });
    ASSERT_TRUE(lit) << "the lamp never lit: " << Describe(game.Screenshot());
    ASSERT_TRUE(intro) << "no picture of the intro";
    ASSERT_TRUE(bar) << "the full bar never showed: " << Describe(*lit);
    SaveShot(*intro, "mecha-bar-intro");
    SaveShot(*bar, "mecha-bar-full");
    SaveShot(*lit, "mecha-lamp-lit");
    EXPECT_EQ(LitPips(*lit), 1);
    EXPECT_EQ(UnlitPips(*lit), 3);

    // On to the boss, which comes to meet the player, and the player's clicks until the bar has
    // shortened twice. Each click faces the boss first.
    const auto met = WaitForTheBossOnScreen();
    ASSERT_TRUE(met) << "the boss never came: " << Describe(game.Screenshot());
    SaveShot(*met, "mecha-comes");
    const auto close = WalkUpToTheBoss();
    ASSERT_TRUE(close) << "the player never reached the boss: " << Describe(game.Screenshot());
    int fill = FillWidth(*close);
    std::vector<sf::Image> drops;
    for (int click = 0; click < 60 && drops.size() < 2; ++click)
    {
        const sf::Image before = game.Screenshot();
        const Figure mecha = FindMecha(before);
        const Figure player = FindPlayer(before);
        if (mecha.pixels > 3000 && player.pixels > 1000)
        {
            const char* toward = mecha.CentreX() < player.CentreX() ? "q" : "d";
            game.HoldKey(toward);
            game.WaitGameTime(120);
            game.ReleaseKey(toward);
        }
        game.PressButton(1);
        game.WaitGameTime(250);
        game.ReleaseButton(1);
        // The bar never grows back: a look every tenth of a second of game time.
        const auto dropped = game.WaitForPictureEvery(
            [&](const sf::Image& shot) { return FillWidth(shot) <= fill - 8; }, 2.0, 6);
        if (dropped)
        {
            drops.push_back(*dropped);
            fill = FillWidth(*dropped);
        }
    }
    ASSERT_EQ(drops.size(), 2u) << "the bar did not shorten twice: " << Describe(game.Screenshot());
    SaveShot(drops[0], "mecha-bar-after-a-hit");
    SaveShot(drops[1], "mecha-bar-after-more-hits");
    EXPECT_GE(BarFrameColumns(drops[1]), 390) << "the frame stays whole while the fill shortens";

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

TEST_F(ArenaMechaEndToEnd, BossChargesThroughThePlayer)
{
    const auto lit = WalkUntilTheFightStarts();
    ASSERT_TRUE(lit) << "the lamp never lit: " << Describe(game.Screenshot());

    // The player stands still, so the camera does: screen distances are world distances. Each attack
    // is one of three at random; the charge is the only move that takes the boss on its feet from one
    // side of the player, where it stops to attack (600 px off), to well past the other (a rush of
    // about 960 px). A ground smash lands on the player, and the walk stops short of it.
    struct Seen
    {
        int offset = 0;  ///< boss centre minus player centre, pixels
        long frame = 0;  ///< the arena's frame count (game time) when seen
    };
    std::optional<Seen> before;
    std::optional<sf::Image> rushing;
    int pictures = 0;
    // The charge is one attack in three, so the wait may span several attacks: a look every fifth of
    // a second of game time (the frames between undrawn) keeps it cheap, and still sees the boss
    // standing past the player, where a charge leaves it for a while.
    const auto charged = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const Figure mecha = FindMecha(shot);
            const Figure player = FindPlayer(shot);
            if (!MechaStanding(mecha) || player.pixels < 1000)
            {
                return false;
            }
            ++pictures;
            // Ten seconds of game time, however slowly a loaded machine runs the arena.
            const Seen now{mecha.CentreX() - player.CentreX(), game.GameFrame()};
            const bool recent = before && now.frame - before->frame < 10 * 60;
            if (recent && before->offset * now.offset < 0 && std::abs(now.offset) >= 150)
            {
                return true;
            }
            if (std::abs(now.offset) >= 300)
            {
                before = now;
                rushing.reset();
            }
            else if (recent && !rushing)
            {
                rushing = shot;
            }
            return false;
        },
        300.0, 12);
    if (!charged)
    {
        SaveShot(game.Screenshot(), "mecha-no-charge");
    }
    ASSERT_TRUE(charged) << "no charge in " << pictures << " pictures: " << Describe(game.Screenshot());
    SaveShot(*charged, "mecha-charged-past");
    if (rushing)
    {
        SaveShot(*rushing, "mecha-charging");
    }
    // Every time the boss set off toward the player again it told its manager; the lamp shows one
    // activation all the same (once the boss is out of its way).
    const auto lamp = game.WaitForPicture(
        [](const sf::Image& shot) { return LitPips(shot) + UnlitPips(shot) == SignalLamp::Pips; }, 60.0);
    ASSERT_TRUE(lamp) << "the lamp stayed hidden: " << Describe(game.Screenshot());
    EXPECT_EQ(LitPips(*lamp), 1) << "the lamp fired once: " << Describe(*lamp);

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

TEST_F(ArenaMechaEndToEnd, HoldingUBurstsTheBossIntoLimbsItsBarGoesAndTheLiftOpens)
{
    const auto lit = WalkUntilTheFightStarts();
    ASSERT_TRUE(lit) << "the lamp never lit: " << Describe(game.Screenshot());
    // Up to the boss, so that it stands in the middle of the screen.
    const auto close = WalkUpToTheBoss();
    ASSERT_TRUE(close) << "the player never reached the boss: " << Describe(game.Screenshot());
    ASSERT_GE(BarFrameColumns(*close), 390) << "the bar shows during the fight";

    // The debug key kills the boss on its next update: its bar empties and it bursts into limbs (a
    // dead boss draws nothing, so its colours are the limbs').
    game.HoldKey("u");
    const auto burst = game.WaitForPicture(
        [](const sf::Image& shot) {
            return FillWidth(shot) == 0 && BarFrameColumns(shot) >= 390 && !MechaStanding(FindMecha(shot)) &&
                   MechaColumns(shot) >= 4;
        },
        60.0);
    game.ReleaseKey("u");
    ASSERT_TRUE(burst) << "the boss never burst: " << Describe(game.Screenshot());
    SaveShot(*burst, "mecha-limbs");

    // The boss is taken away 5 s (of game time) after its death, and its bar with it.
    const auto gone =
        game.WaitForPictureEvery([](const sf::Image& shot) { return BarFrameColumns(shot) == 0; }, 120.0);
    ASSERT_TRUE(gone) << "the bar stayed: " << Describe(game.Screenshot());
    SaveShot(*gone, "mecha-bar-gone");

    // The game goes on: 6 s later the player walks on to the lift, which the death opened.
    game.WaitGameTime(6000);
    ASSERT_TRUE(game.IsRunning());
    game.HoldKey("d");
    const auto atLift = game.WaitForPictureEvery(
        [](const sf::Image& shot) {
            return CountPixels(shot, {PlayLeft, 0, ScreenWidth - PlayLeft, FloorTop}, IsCabin) > 20000;
        },
        120.0, 6);
    game.ReleaseKey("d");
    ASSERT_TRUE(atLift) << "the open lift never came into view: " << Describe(game.Screenshot());
    SaveShot(*atLift, "mecha-lift-open");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

// The final layout: one screen between two walls, the camera held on it (world pixels are screen
// pixels). The boss teleports between the anchors linked to its manager; its death ends the game.
namespace
{
/// The knight's crimson cloak and tabard (AssetGenerator/BossAssets.cpp).
bool IsKnight(sf::Color c) { return Near(c, {150, 22, 42}, 12) || Near(c, {90, 12, 28}, 10); }

Figure FindKnight(const sf::Image& shot)
{
    return FindFigure(shot,
                      {static_cast<int>(ArenaScene::FinalArenaLeft), 0,
                       ScreenWidth - static_cast<int>(ArenaScene::FinalArenaLeft), FloorTop + 10},
                      120, IsKnight);
}

/// The 40-px columns of the arena holding the knight's colours: one to three for the boss, more
/// once its limbs are strewn about.
int KnightColumns(const sf::Image& shot)
{
    std::set<int> columns;
    for (int y = 0; y < FloorTop + 10; y += 2)
    {
        for (int x = static_cast<int>(ArenaScene::FinalArenaLeft); x < ScreenWidth; x += 2)
        {
            if (IsKnight(Pixel(shot, x, y)))
            {
                columns.insert(x / 40);
            }
        }
    }
    return static_cast<int>(columns.size());
}

struct AnchorSpot
{
    const char* name;
    Vec2 at;  ///< where the boss's body origin goes, 30 px over its feet
};
const AnchorSpot Anchors[] = {
    {"left ground", ArenaScene::LeftGroundAnchor},
    {"right ground", ArenaScene::RightGroundAnchor},
    {"left side", ArenaScene::LeftSideAnchor},
    {"right side", ArenaScene::RightSideAnchor},
    {"air", ArenaScene::AirAnchor},
};

/// The anchor the boss is at: its cloth over the anchor, its lowest cloth pixel in the 200 px of body
/// over the anchor's point; -1 elsewhere.
int AnchorOf(const Figure& knight)
{
    if (knight.pixels < 300)
    {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(std::size(Anchors)); ++i)
    {
        const Vec2 at = Anchors[i].at;
        if (std::abs(knight.CentreX() - static_cast<int>(at.x)) <= 70 && knight.bottom <= at.y + 40.0f &&
            knight.bottom >= at.y - 140.0f)
        {
            return i;
        }
    }
    return -1;
}

std::string DescribeFinal(const sf::Image& shot)
{
    const Figure knight = FindKnight(shot);
    return "knight " + Describe(knight) + " at anchor " + std::to_string(AnchorOf(knight)) + ", " +
           std::to_string(KnightColumns(shot)) + " columns; player " + Describe(FindPlayer(shot)) +
           "; bar frame " + std::to_string(BarFrameColumns(shot)) + " columns, fill " +
           std::to_string(FillWidth(shot)) + "; credits " +
           (CreditsPicture::RollShown(shot) ? "up" : "not up") + ", menu " + std::to_string(MenuShare(shot));
}
}

// The arena started on the final layout and waited for until the fight shows: the boss and the
// player on the screen and the boss's full bar under them (the player starts well within its range).
class ArenaFinalEndToEnd : public ::testing::Test
{
protected:
    static constexpr int FullFill = 370;  ///< columns of fill at full health

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(game.HasDisplay());
        ASSERT_EQ(game.StartArena("final"), "");
        start = game.WaitForPicture(
            [](const sf::Image& shot) {
                return FindPlayer(shot).pixels > 1000 && FindKnight(shot).pixels > 300 &&
                       FillWidth(shot) >= FullFill;
            },
            180.0);
        if (!start)
        {
            SaveShot(game.Screenshot(), "final-stage-never-showed");
        }
        ASSERT_TRUE(start) << "the fight never showed: " << DescribeFinal(game.Screenshot());
        SaveShot(*start, "final-start");
    }

    GameHarness game;
    std::optional<sf::Image> start;
};

TEST_F(ArenaFinalEndToEnd, BossMovesBetweenAnchorsAndHitsShortenItsBar)
{
    // The boss's attacks take it from anchor to anchor: a side anchor before a dash, a ground anchor
    // after a spin or a sweep, the air anchor before some dives. Seen still at two of them, it has
    // moved between anchors (more would be left to chance). It counts as at an anchor when it holds
    // still there over two pictures: a spin or a sweep only passes by.
    std::set<int> visited;
    Figure previous;
    // Pictures a tenth of a second of game time apart, the frames between undrawn.
    const auto moved = game.WaitForPictureEvery(
        [&](const sf::Image& shot) {
            const Figure knight = FindKnight(shot);
            const int anchor = AnchorOf(knight);
            const bool still = std::abs(knight.CentreX() - previous.CentreX()) <= 8 &&
                               std::abs(knight.bottom - previous.bottom) <= 8;
            previous = knight;
            if (anchor >= 0 && still && visited.insert(anchor).second)
            {
                SaveShot(shot, std::string("final-at-") + Anchors[anchor].name);
            }
            return visited.size() >= 2;
        },
        240.0, 6);
    ASSERT_TRUE(moved) << "the boss was seen at " << visited.size() << " anchors; "
                       << DescribeFinal(game.Screenshot());

    // The player goes after the boss and strikes whenever it is within reach, until the bar has
    // shortened twice.
    int fill = FillWidth(game.Screenshot());
    std::vector<sf::Image> drops;
    // The arena steps a fixed time per frame: the chase gets two minutes of game time, however slowly
    // a loaded machine runs it (with a wall-clock ceiling should the frames stop coming).
    const long chaseStart = game.GameFrame();
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(1200);
    const auto chaseGoesOn = [&]() {
        const long frame = game.GameFrame();
        return std::chrono::steady_clock::now() < ceiling && (frame < 0 || frame - chaseStart < 120 * 60);
    };
    while (drops.size() < 2 && chaseGoesOn() && game.IsRunning())
    {
        const sf::Image shot = game.Screenshot();
        const Figure knight = FindKnight(shot);
        const Figure player = FindPlayer(shot);
        if (knight.pixels > 300 && player.pixels > 1000)
        {
            const int gap = knight.CentreX() - player.CentreX();
            const char* toward = gap < 0 ? "q" : "d";
            game.HoldKey(toward);
            game.WaitGameTime(std::abs(gap) > 140 ? 500 : 60);
            game.ReleaseKey(toward);
        }
        game.PressButton(1);
        game.WaitGameTime(200);
        game.ReleaseButton(1);
        // The bar never grows back: a look every tenth of a second of game time.
        const auto dropped = game.WaitForPictureEvery(
            [&](const sf::Image& next) { return FillWidth(next) <= fill - 6; }, 1.5, 6);
        if (dropped)
        {
            drops.push_back(*dropped);
            fill = FillWidth(*dropped);
        }
    }
    ASSERT_EQ(drops.size(), 2u) << "the bar did not shorten twice: " << DescribeFinal(game.Screenshot());
    SaveShot(drops[0], "final-bar-after-a-hit");
    SaveShot(drops[1], "final-bar-after-more-hits");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}

TEST_F(ArenaFinalEndToEnd, HoldingUKillsTheBossThenTheCreditsRollAndAKeyBringsTheMenu)
{
    // The burst shows for the death's 2 s of game time; a heavily loaded machine's screenshots can
    // miss all of it, so the credits, which only a death brings, also end the wait.
    const auto burstShown = [](const sf::Image& shot) {
        return KnightColumns(shot) >= 6 && FillWidth(shot) == 0;
    };
    const auto creditsShown = [](const sf::Image& shot) { return CreditsPicture::RollShown(shot); };
    game.HoldKey("u");
    const auto burst = game.WaitForPicture(
        [&](const sf::Image& shot) { return burstShown(shot) || creditsShown(shot); }, 60.0);
    game.ReleaseKey("u");
    ASSERT_TRUE(burst) << "the boss never burst: " << DescribeFinal(game.Screenshot());
    const bool burstSeen = burstShown(*burst);
    if (burstSeen)
    {
        SaveShot(*burst, "final-limbs");
    }
    else
    {
        std::cout << "the burst came and went between two screenshots; the credits show the death\n";
    }

    // 2 s of game time after the death the credits roll over the frozen game until a key.
    const auto burstAt = std::chrono::steady_clock::now();
    const auto credits = game.WaitForPicture(creditsShown, 120.0);
    ASSERT_TRUE(credits) << "the credits never showed: " << DescribeFinal(game.Screenshot());
    SaveShot(*credits, "final-credits");
    if (burstSeen)
    {
        EXPECT_GT(std::chrono::steady_clock::now() - burstAt, std::chrono::milliseconds(500))
            << "the credits wait for the end of the death's delay";
    }
    // They stay until the player answers (the roll has its own loop: the game's frames stand still, so
    // the stay is counted in pictures).
    int creditsPictures = 0;
    while (creditsPictures < 15 && creditsShown(game.Screenshot()))
    {
        ++creditsPictures;
    }
    EXPECT_EQ(creditsPictures, 15) << "the credits stay up without a key";

    game.PressKey("Return");
    const auto menu = game.WaitForPicture(MenuFillsTheScreen, 120.0);
    ASSERT_TRUE(menu) << "the menu never came: " << DescribeFinal(game.Screenshot());
    SaveShot(*menu, "final-menu");

    game.RequestClose();
    EXPECT_EQ(game.WaitForExit(20.0), 0);
}
