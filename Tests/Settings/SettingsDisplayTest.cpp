#include "EndToEnd/MenuPicture.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Support/GameHarness.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

// Last: X11 defines macros (None) that clash with GoogleTest.
#include <X11/extensions/XTest.h>

namespace
{

// The music slider's track on the 1920 x 1080 frame, which the borderless window shows 1:1.
constexpr int TrackLeft = 700;
constexpr int TrackWidth = 300;
constexpr int TrackMiddleY = 425;
const sf::Color SliderFill{78, 128, 225};  // the track's filled part

bool PanelShown(const sf::Image& shot)
{
    // Inside the panel, away from every control: its near-black grey fill over the dimmed menu,
    // where the menu shows its black and blue grid.
    const int grey = CountPixels(shot, {1200, 300, 150, 40}, [](sf::Color c) {
        return c.r >= 12 && c.r <= 32 && std::abs(c.g - c.r) <= 6 && std::abs(c.b - c.r) <= 8;
    });
    return grey > 150 * 40 * 95 / 100;
}

void Button(GameHarness& harness, bool down)
{
    XTestFakeButtonEvent(harness.XDisplay(), 1, down ? True : False, CurrentTime);
    XSync(harness.XDisplay(), False);
}

double StoredMusicVolume(const std::string& work)
{
    try
    {
        const Json::Value saved = LoadJsonFile(work + "/Data/Settings/Settings.json");
        return ReadFloat(saved["audio"], "musicVolume", -1.0f);
    }
    catch (const std::exception&)
    {
        return -1.0;
    }
}

}

TEST(SettingsDisplay, DraggingTheMusicSliderStoresTheNewVolume)
{
    GameHarness harness;
    if (!harness.HasDisplay())
    {
        GTEST_SKIP() << "no X display";
    }
    std::string work;
    ASSERT_EQ(harness.StartGame(&work), "");
    ASSERT_TRUE(harness.WaitForPicture(MenuFillsTheScreen, 60.0)) << "the menu never filled the screen";
    EXPECT_DOUBLE_EQ(StoredMusicVolume(work), 100.0);

    const sf::Vector2i settingsButton = MenuButtonPoint(2, 10.0f, 25.0f);
    harness.MoveMouse(settingsButton.x, settingsButton.y);
    GameHarness::Wait(300);
    // The button reads the mouse once a frame: the press must be seen down before the release.
    Button(harness, true);
    ASSERT_TRUE(harness.WaitForPicture(
        [&](const sf::Image& shot) {
            return ButtonPressed(shot.getPixel(static_cast<unsigned>(settingsButton.x),
                                               static_cast<unsigned>(settingsButton.y)));
        },
        60.0))
        << "the Settings button shows itself pushed in";
    Button(harness, false);
    ASSERT_TRUE(harness.WaitForPicture(PanelShown, 60.0)) << "the Settings button did not open the overlay";

    harness.MoveMouse(TrackLeft + 60, TrackMiddleY);
    GameHarness::Wait(100);
    Button(harness, true);
    GameHarness::Wait(100);
    for (int x = TrackLeft + 60; x <= TrackLeft + 225; x += 15)
    {
        harness.MoveMouse(x, TrackMiddleY);
        GameHarness::Wait(30);
    }
    // The game reads the button's state live as it handles each queued move: released before the
    // last move is handled, the drag would end short of it. Each value the drag reaches is stored at
    // once, so the release waits for the last one.
    const auto dragged = harness.WaitForPicture(
        [](const sf::Image& shot) {
            return Near(shot.getPixel(TrackLeft + 200, TrackMiddleY), SliderFill, 12);
        },
        60.0);
    double stored = -1.0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
    {
        stored = StoredMusicVolume(work);
        if (std::abs(stored - 75.0) < 0.5)
        {
            break;
        }
        GameHarness::Wait(100);
    }
    Button(harness, false);
    ASSERT_TRUE(dragged) << "the slider never followed the drag";
    GameHarness::Wait(500);
    stored = StoredMusicVolume(work);
    EXPECT_NEAR(stored, 75.0, 0.5);
    EXPECT_FALSE(std::filesystem::exists(work + "/Data/Settings/Settings.json.tmp"));

    GameHarness::Wait(300);
    SaveShot(harness.Screenshot(), "SettingsOverlayAfterDrag");

    harness.RequestClose();
    EXPECT_EQ(harness.WaitForExit(20.0), 0);
}
