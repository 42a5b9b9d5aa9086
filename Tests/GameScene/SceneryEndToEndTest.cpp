#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The fixture's pictures, written by the test beside the level: plain blocks, and a sky tile whose
// one bright square repeats every SkyTile pixels.
constexpr int SkyTile = 240;
const sf::Color SkyBack{30, 36, 60};
const sf::Color SkySpot{0, 255, 255};
const sf::Color FarRed{220, 40, 40};        // layer -2
const sf::Color PostMagenta{230, 40, 230};  // layer 0: moves exactly with the world
const sf::Color NearGreen{40, 220, 40};     // layer 2
const sf::Color FanYellow{250, 210, 40};    // spins at 90 degrees a second
const sf::Color Tinted{51, 102, 153};       // white through a tint of 0.2, 0.4, 0.6

constexpr float FarFactor = 0.82f;   // the parallax of layer -2
constexpr float NearFactor = 1.2f;   // of layer 2
constexpr float SkyFactor = 0.535f;  // of layer -5

bool WritePicture(const fs::path& path, unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return image.saveToFile(path.string());
}

bool WritePictures(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    sf::Image sky;
    sky.create(SkyTile, SkyTile, SkyBack);
    for (unsigned y = 0; y < 12; ++y)
    {
        for (unsigned x = 0; x < 12; ++x)
        {
            sky.setPixel(x, y, SkySpot);
        }
    }
    return !error && sky.saveToFile((folder / "Sky.png").string()) &&
           WritePicture(folder / "Red.png", 80, 120, FarRed) &&
           WritePicture(folder / "Magenta.png", 60, 60, PostMagenta) &&
           WritePicture(folder / "Green.png", 80, 80, NearGreen) &&
           WritePicture(folder / "Yellow.png", 160, 24, FanYellow) &&
           WritePicture(folder / "White.png", 120, 120, sf::Color::White);
}

/// Where a block of one colour is: its pixels and bounds (within 150 columns of their median).
Figure Find(const sf::Image& shot, sf::Color colour)
{
    return FindFigure(shot, {0, 0, 1920, 1080}, 150, [&](sf::Color c) { return Near(c, colour, 12); });
}

/// The sky's horizontal phase (0 .. SkyTile - 1): the most common left edge, modulo the tile, of its
/// bright squares between the HUD panels.
int SkyPhase(const sf::Image& shot)
{
    int votes[SkyTile] = {};
    bool previous = false;
    for (int x = 340; x < 1180; ++x)
    {
        bool spot = false;
        for (int y = 0; y < 1080 && !spot; ++y)
        {
            spot = Near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), SkySpot, 30);
        }
        if (spot && !previous)
        {
            ++votes[x % SkyTile];
        }
        previous = spot;
    }
    int best = 0;
    for (int phase = 1; phase < SkyTile; ++phase)
    {
        best = votes[phase] > votes[best] ? phase : best;
    }
    return best;
}

/// Distance between two phases around the tile.
int PhaseGap(int a, int b)
{
    const int gap = ((a - b) % SkyTile + SkyTile) % SkyTile;
    return std::min(gap, SkyTile - gap);
}

/// Share of a strip along the bottom of the screen, under every HUD panel, that shows the sky.
double SkyShareAtTheBottom(const sf::Image& shot)
{
    const sf::IntRect strip{0, 1015, 1920, 20};
    const int sky =
        CountPixels(shot, strip, [](sf::Color c) { return Near(c, SkyBack, 8) || Near(c, SkySpot, 30); });
    return static_cast<double>(sky) / (strip.width * strip.height);
}

/// Pixels of area that differ clearly between two shots, and those of them outside keep.
struct Changes
{
    int inside = 0;
    int outside = 0;
};
Changes ChangesAround(const sf::Image& a, const sf::Image& b, sf::IntRect area, sf::IntRect keep)
{
    Changes changes;
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            const sf::Color p = a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color q = b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60)
            {
                ++(keep.contains(x, y) ? changes.inside : changes.outside);
            }
        }
    }
    return changes;
}

/// The player's HUD: the red of its health tube on the left.
int HealthPixels(const sf::Image& shot)
{
    return CountPixels(shot, {60, 200, 140, 480},
                       [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; });
}

// ArenaGame playing the scenery fixture level through the real game scene.
class SceneryEndToEnd : public ::testing::Test
{
protected:
    std::string Start()
    {
        const std::string work = BorrowGameFolder(SKARN_GAME_DIR, "Scenery");
        if (work.empty())
        {
            return "no working folder";
        }
        std::error_code error;
        fs::create_directories(fs::path(work) / "Data/Levels", error);
        fs::copy(fs::path(SKARN_GAMESCENE_FIXTURES) / "scenery.level", fs::path(work) / "Data/Levels",
                 fs::copy_options::overwrite_existing, error);
        if (error || !WritePictures(fs::path(work) / "Fixture"))
        {
            return "cannot write the fixture";
        }
        if (!harness.Launch(std::string(SKARN_BINARY_DIR) + "/bin/ArenaGame", work,
                            {"ALSOFT_DRIVERS=null", "SKARN_ARENA_LEVEL=Scenery", "SKARN_ARENA_FIXED_STEP=1"}))
        {
            return "ArenaGame could not be started";
        }
        return harness.WaitForWindow("SKARNVEIL", 60.0) ? "" : "no window";
    }

    GameHarness harness;
};
}

TEST_F(SceneryEndToEnd, WalkingShowsTheSkyFollowTheCameraAndTheLayersMoveAtTheirFactors)
{
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no display";
    }
    ASSERT_EQ(Start(), "");

    // The level runs: the player's HUD and the whole sky are up.
    const auto shown = harness.WaitForPicture(
        [](const sf::Image& shot) { return HealthPixels(shot) > 2000 && SkyShareAtTheBottom(shot) > 0.95; },
        180.0);
    ASSERT_TRUE(shown) << "the level never showed";
    // The camera eases in behind the player: a shot once it rests (the post stays put).
    const auto resting = [this]() -> std::optional<sf::Image> {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            harness.WaitGameTime(600);
            const sf::Image a = harness.Screenshot();
            harness.WaitGameTime(200);
            sf::Image b = harness.Screenshot();
            const Figure postA = Find(a, PostMagenta);
            const Figure postB = Find(b, PostMagenta);
            if (postA.left == postB.left && postA.top == postB.top)
            {
                return b;
            }
        }
        return std::nullopt;
    };
    const std::optional<sf::Image> settled = resting();
    ASSERT_TRUE(settled) << "the camera never came to rest";
    const sf::Image first = *settled;
    SaveShot(first, "scenery_1_standing");
    harness.WaitGameTime(500);
    const sf::Image later = harness.Screenshot();
    SaveShot(later, "scenery_2_standing_later");

    // The tinted panel: white through the tint, 120 pixels square.
    const Figure tinted = Find(first, Tinted);
    EXPECT_GT(tinted.pixels, 120 * 120 * 9 / 10);
    EXPECT_NEAR(tinted.Width(), 120, 3);
    EXPECT_NEAR(tinted.Height(), 120, 3);

    // Standing still, between the HUD panels and above the player, only the fan changes: it turns.
    const Figure fan = Find(first, FanYellow);
    ASSERT_GT(fan.pixels, 1000) << "no fan";
    const int fanX = fan.CentreX();
    const int fanY = (fan.top + fan.bottom) / 2;
    const sf::IntRect fanArea{fanX - 90, fanY - 90, 180, 180};
    const Changes standing = ChangesAround(first, later, {340, 0, 840, 520}, fanArea);
    EXPECT_GT(standing.inside, 500) << "the fan did not turn";
    EXPECT_EQ(standing.outside, 0) << "something besides the fan changed";

    // Walking right with the real key: the camera follows the player.
    const Figure post = Find(first, PostMagenta);
    ASSERT_GT(post.pixels, 3000) << "no post";
    harness.HoldKey("d");
    const auto walked = harness.WaitForPicture(
        [&](const sf::Image& shot) {
            const Figure moved = Find(shot, PostMagenta);
            return moved.pixels > 3000 && post.CentreX() - moved.CentreX() > 250;
        },
        60.0);
    harness.ReleaseKey("d");
    ASSERT_TRUE(walked) << "the player did not walk";
    const std::optional<sf::Image> after = resting();
    ASSERT_TRUE(after) << "the camera never came to rest";
    SaveShot(*after, "scenery_3_walked");

    // The world moved left by the camera's move; each layer by its own share of it.
    const float moved = static_cast<float>(post.CentreX() - Find(*after, PostMagenta).CentreX());
    ASSERT_GT(moved, 250.0f);
    const auto shift = [&](sf::Color colour) {
        const Figure before = Find(first, colour);
        const Figure now = Find(*after, colour);
        EXPECT_GT(before.pixels, 3000);
        EXPECT_GT(now.pixels, 3000);
        return static_cast<float>(before.CentreX() - now.CentreX());
    };
    EXPECT_NEAR(shift(FarRed), FarFactor * moved, 4.0f) << "the far layer";
    EXPECT_NEAR(shift(NearGreen), NearFactor * moved, 4.0f) << "the near layer";

    // The sky still fills the screen, and its pattern moved with its layer, not with the screen.
    EXPECT_GT(SkyShareAtTheBottom(*after), 0.95) << "the sky did not follow the camera";
    const int expected = static_cast<int>(std::lround(SkyPhase(first) - SkyFactor * moved));
    EXPECT_LE(PhaseGap(SkyPhase(*after), expected), 3)
        << "phase before " << SkyPhase(first) << ", after " << SkyPhase(*after);
    EXPECT_TRUE(harness.IsRunning());
}
