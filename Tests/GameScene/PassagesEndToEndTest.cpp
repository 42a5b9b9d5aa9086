#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Markers the test paints beside the level, 60 pixels square, hung above the floor.
const sf::Color BeyondRed{220, 40, 40};        // inside the camera blocker: never on screen
const sf::Color EdgeGreen{40, 220, 40};        // just right of the blocker's edge
const sf::Color OpenYellow{250, 210, 40};      // above the open door
const sf::Color ClosedBlue{40, 40, 220};       // above the closed door
const sf::Color CheckpointCyan{40, 220, 220};  // above the checkpoint spawn
const sf::Color LandingMagenta{230, 40, 230};  // above the transition's "Desired Position"

bool WritePicture(const fs::path& path, sf::Color colour)
{
    sf::Image image;
    image.create(60, 60, colour);
    return image.saveToFile(path.string());
}

bool WritePictures(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    return !error && WritePicture(folder / "Red.png", BeyondRed) &&
           WritePicture(folder / "Green.png", EdgeGreen) && WritePicture(folder / "Yellow.png", OpenYellow) &&
           WritePicture(folder / "Blue.png", ClosedBlue) &&
           WritePicture(folder / "Cyan.png", CheckpointCyan) &&
           WritePicture(folder / "Magenta.png", LandingMagenta);
}

// The row the markers hang in while the camera follows the player on the floor; the HUD's own reds
// stay above it.
const sf::IntRect MarkerRow{0, 280, 1920, 120};
constexpr int Middle = 960;

Figure Find(const sf::Image& shot, sf::Color colour)
{
    return FindFigure(shot, MarkerRow, 100, [&](sf::Color c) { return Near(c, colour, 12); });
}

const sf::Color WindowBackground{63, 70, 98};  // where the level draws nothing
// The middle of the screen, clear of the HUD panels.
const sf::IntRect World{340, 300, 1240, 520};
/// Share of World that the level leaves bare.
double BareShare(const sf::Image& shot)
{
    const int bare = CountPixels(shot, World, [](sf::Color c) { return Near(c, WindowBackground, 10); });
    return static_cast<double>(bare) / (World.width * World.height);
}

/// The player's HUD: the red of its health tube on the left.
int HealthPixels(const sf::Image& shot)
{
    return CountPixels(shot, {60, 200, 140, 480},
                       [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; });
}

// ArenaGame playing the passages fixture level through the real game scene.
class PassagesEndToEnd : public ::testing::Test
{
protected:
    std::string Start()
    {
        const std::string work = BorrowGameFolder(SKARN_GAME_DIR, "Passages");
        if (work.empty())
        {
            return "no working folder";
        }
        std::error_code error;
        fs::create_directories(fs::path(work) / "Data/Levels", error);
        fs::copy(fs::path(SKARN_GAMESCENE_FIXTURES) / "passages.level", fs::path(work) / "Data/Levels",
                 fs::copy_options::overwrite_existing, error);
        if (error || !WritePictures(fs::path(work) / "Fixture"))
        {
            return "cannot write the fixture";
        }
        if (!harness.Launch(
                std::string(SKARN_BINARY_DIR) + "/bin/ArenaGame", work,
                {"ALSOFT_DRIVERS=null", "SKARN_ARENA_LEVEL=Passages", "SKARN_ARENA_FIXED_STEP=1"}))
        {
            return "ArenaGame could not be started";
        }
        return harness.WaitForWindow("SKARNVEIL", 60.0) ? "" : "no window";
    }

    GameHarness harness;
};
}

TEST_F(PassagesEndToEnd, TheBlockerDoorsAndATransitionTriggerInPlay)
{
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no display";
    }
    ASSERT_EQ(Start(), "");

    // The start sits near the blocker's right edge: the view stops there, so the marker just right
    // of the edge is at the screen's left border (partly under the HUD) and the one inside the
    // blocker never shows.
    const auto start = harness.WaitForPicture(
        [](const sf::Image& shot) { return HealthPixels(shot) > 2000 && Find(shot, EdgeGreen).pixels > 600; },
        180.0);
    ASSERT_TRUE(start) << "the level never showed";
    harness.WaitGameTime(500);
    const sf::Image held = harness.Screenshot();
    SaveShot(held, "passages_1_view_held_at_the_edge");
    const Figure edge = Find(held, EdgeGreen);
    EXPECT_GE(edge.left, 0);
    EXPECT_LE(edge.left, 30) << "the view is not held at the blocker's edge";
    EXPECT_EQ(Find(held, BeyondRed).pixels, 0) << "the view shows what the blocker hides";

    // Walking right: the open door lets the player pass, on through the checkpoint trigger (its
    // lever makes the next spawn the active one) into the transition trigger: the tiles cover the
    // screen.
    harness.HoldKey("d");
    const auto passed = harness.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure marker = Find(shot, OpenYellow);
            return marker.pixels > 2000 && marker.CentreX() < Middle - 300;
        },
        60.0);
    ASSERT_TRUE(passed) << "the open door stops the player";
    SaveShot(*passed, "passages_2_through_the_open_door");
    const auto covered =
        harness.WaitForPicture([](const sf::Image& shot) { return BareShare(shot) < 0.3; }, 60.0);
    harness.ReleaseKey("d");
    ASSERT_TRUE(covered) << "the transition never covered the screen";
    SaveShot(*covered, "passages_3_mid_transition");

    // The tiles clear on the player standing at the trigger's "Desired Position", under its marker.
    const auto landed = harness.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure marker = Find(shot, LandingMagenta);
            return BareShare(shot) > 0.8 && marker.pixels > 2000 && std::abs(marker.CentreX() - Middle) < 200;
        },
        60.0);
    ASSERT_TRUE(landed) << "the player did not reappear at the desired position";
    SaveShot(*landed, "passages_4_at_the_desired_position");

    // Walking right again: the closed door stops the player, still holding the key, short of it;
    // the camera comes to rest behind it (a pixel or two of easing or of the player pressing on the
    // door is still "at rest").
    harness.HoldKey("d");
    harness.WaitGameTime(1000);
    std::optional<sf::Image> blocked;
    std::string seen;
    for (int attempt = 0; attempt < 15 && !blocked; ++attempt)
    {
        const Figure a = Find(harness.Screenshot(), ClosedBlue);
        harness.WaitGameTime(400);
        const sf::Image shot = harness.Screenshot();
        const Figure b = Find(shot, ClosedBlue);
        seen += " " + std::to_string(a.CentreX()) + "->" + std::to_string(b.CentreX());
        if (a.pixels > 2000 && b.pixels > 2000 && std::abs(a.CentreX() - b.CentreX()) <= 3)
        {
            blocked = shot;
        }
    }
    harness.ReleaseKey("d");
    ASSERT_TRUE(blocked) << "the player never came to a stop; the door's marker moved:" << seen;
    SaveShot(*blocked, "passages_5_closed_door");
    EXPECT_GT(Find(*blocked, ClosedBlue).CentreX(), Middle) << "the player got past the closed door";

    // Walking back left off the landing: the pit's kill zone takes the player, who comes back at the
    // checkpoint spawn the checkpoint trigger made active (under its marker), not at the start.
    harness.HoldKey("q");
    const auto respawned = harness.WaitForPicture(
        [](const sf::Image& shot) {
            const Figure marker = Find(shot, CheckpointCyan);
            return marker.pixels > 2000 && std::abs(marker.CentreX() - Middle) < 200;
        },
        60.0);
    harness.ReleaseKey("q");
    ASSERT_TRUE(respawned) << "the player did not come back at the checkpoint";
    SaveShot(*respawned, "passages_6_back_at_the_checkpoint");

    // The ropes by the checkpoint hang from their anchors, drawn with their link pictures (positions
    // read relative to the checkpoint's marker, 150 px right of the chain's anchor): the chain's silver
    // links, whichever way it swings, and the rope's tan strand.
    harness.WaitGameTime(500);
    const sf::Image ropes = harness.Screenshot();
    SaveShot(ropes, "passages_7_ropes");
    const int markerX = Find(ropes, CheckpointCyan).CentreX();
    const int silver = CountPixels(ropes, {markerX - 350, 225, 500, 315}, [](sf::Color c) {
        const int low = std::min({c.r, c.g, c.b});
        const int high = std::max({c.r, c.g, c.b});
        return high - low < 30 && c.r > 110;
    });
    EXPECT_GT(silver, 300) << "no chain links below the chain's anchor";
    const int tan = CountPixels(ropes, {markerX + 135, 225, 30, 200},
                                [](sf::Color c) { return c.r > c.g && c.g > c.b && c.r - c.b > 40; });
    EXPECT_GT(tan, 200) << "no rope strand below the rope's anchor";
    EXPECT_TRUE(harness.IsRunning());
}
