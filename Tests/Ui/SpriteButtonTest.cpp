/*
 * Drives one sprite button with made-up mouse positions and button states, without a window or a
 * texture. Layout fixes the size, place and hit area; each Update then moves the button by its
 * offset, picks the band to show and decides whether a click has happened. The button remembers
 * the last update, so the order of the calls matters: a click needs a held update over the button
 * followed by a released one.
 */
#include "Miscellaneous/Ui/SpriteButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The menu's layout: a 300x297 sheet at scale 0.5, so the button covers x 100..250, y 100..149.5.
const sf::Vector2i Over{120, 120};
// Far outside the hit area, to stand for a mouse that has left the button.
const sf::Vector2i Off{400, 400};

class SpriteButtonTest : public ::testing::Test
{
protected:
    SpriteButtonTest()
    {
        // The arguments are sheet size, position, origin as a share of the band, sprite scale and
        // hit-area scale.
        button.Layout({300, 297}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f});
        button.AddListener([this] { ++clicks; });
    }

    SpriteButton button;
    int clicks = 0;
};

// One update's input and what the button must show after it. Frames 0, 1 and 2 are the normal,
// hover and pressed bands, at rows 0, 99 and 198 of the sheet.
struct MouseStep
{
    sf::Vector2i mouse;
    bool leftDown = false;
    int frame = 0;  // shown after the update
    bool clicked = false;
};

struct ClickCase
{
    const char* name;
    std::vector<MouseStep> steps;
    // Total listener calls over all steps; it catches a listener that runs twice for one click.
    int clicks = 0;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside ClickCase.
// Failures then show the case's name instead of raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class SpriteButtonClicks : public SpriteButtonTest, public ::testing::WithParamInterface<ClickCase>
{};
}

TEST_P(SpriteButtonClicks, FireOnReleaseOverTheButtonAfterAPressOverIt)
{
    const ClickCase& c = GetParam();
    for (size_t i = 0; i < c.steps.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        const MouseStep& step = c.steps[i];
        // All steps go to the same button, since a release means something only after what the
        // update before it saw.
        button.Update(step.mouse, step.leftDown);
        EXPECT_EQ(button.frame, step.frame);
        // The flag lasts for one update: in the first case it is true at the release and false
        // again on the next step.
        EXPECT_EQ(button.clicked, step.clicked);
        EXPECT_EQ(button.sprite.getTextureRect().top, step.frame * 99) << "the band shown follows the frame";
    }
    EXPECT_EQ(clicks, c.clicks);
}

// The press need not begin on the button. In PressElsewhereMoveOnRelease the mouse slides on while
// held, which shows frame 2, and the release fires. In PressMoveOffRelease the last held update is
// off the button, so coming back later with the mouse button up fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteButtonClicks,
    ::testing::Values(
        ClickCase{"HoverThenPressAndRelease",
                  {{Over, false, 1, false},
                   {Over, true, 2, false},
                   {Over, false, 1, true},
                   {Over, false, 1, false}},
                  1},
        ClickCase{
            "PressMoveOffRelease",
            {{Over, true, 2, false}, {Off, true, 0, false}, {Off, false, 0, false}, {Over, false, 1, false}},
            0},
        ClickCase{
            "PressMoveOffAndBackThenRelease",
            {{Over, true, 2, false}, {Off, true, 0, false}, {Over, true, 2, false}, {Over, false, 1, true}},
            1},
        ClickCase{"PressElsewhereMoveOnRelease",
                  {{Off, true, 0, false}, {Over, true, 2, false}, {Over, false, 1, true}},
                  1},
        ClickCase{
            "HeldDownFiresOnlyOnRelease",
            {{Over, true, 2, false}, {Over, true, 2, false}, {Over, true, 2, false}, {Over, false, 1, true}},
            1},
        ClickCase{"ReleaseWithoutPressFiresNothing", {{Over, false, 1, false}, {Over, false, 1, false}}, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteButtonTest, HitAreaIncludesLeftAndTopEdgesOnly)
{
    // The area runs from 100 up to but not including 250 across, and from 100 to 149.5 down, so
    // row 149 still hits and row 150 misses.
    const std::pair<sf::Vector2i, bool> cases[] = {
        {{100, 100}, true},  {{249, 149}, true}, {{99, 120}, false},
        {{250, 120}, false}, {{120, 99}, false}, {{120, 150}, false},
    };
    for (const auto& [mouse, over] : cases)
    {
        SCOPED_TRACE(std::to_string(mouse.x) + "," + std::to_string(mouse.y));
        button.Update(mouse, false);
        EXPECT_EQ(button.frame, over ? SpriteButton::Hover : SpriteButton::Normal);
    }
}

TEST_F(SpriteButtonTest, OffsetMovesTheButtonAndItsHitArea)
{
    button.offset = {500.0f, 0.0f};
    // A new offset takes effect at the next Update, which moves the hit area before testing the
    // mouse: the old place misses already in this call.
    button.Update(Over, false);
    EXPECT_EQ(button.frame, SpriteButton::Normal);
    EXPECT_EQ(button.sprite.getPosition(), sf::Vector2f(600.0f, 100.0f));
    EXPECT_EQ(button.hitRect.getPosition(), sf::Vector2f(600.0f, 100.0f));
    button.Update(Over + sf::Vector2i(500, 0), false);
    EXPECT_EQ(button.frame, SpriteButton::Hover);
}

TEST_F(SpriteButtonTest, FrozenButtonsKeepTheirLookAndNeverFire)
{
    const char* ways[] = {"disabled", "not enabled", "invisible"};
    for (const char* way : ways)
    {
        SCOPED_TRACE(way);
        SpriteButton frozen;
        frozen.Layout({300, 297}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f});
        int fired = 0;
        frozen.AddListener([&] { ++fired; });
        // Starting from Hover makes a change visible: a button that was still live would go to
        // Pressed and finally to Normal.
        frozen.SetFrame(SpriteButton::Hover);
        // Each pass sets just one of the three flags to its blocking value, so each must be enough
        // alone.
        frozen.disabled = std::string(way) == "disabled";
        frozen.enabled = std::string(way) != "not enabled";
        frozen.visible = std::string(way) != "invisible";
        frozen.offset = {10.0f, 0.0f};

        // On a live button these steps would fire once, as 120, 120 is still inside the area after
        // the shift by 10.
        for (const MouseStep& step : {MouseStep{Over, true}, MouseStep{Over, false}, MouseStep{Off, false}})
        {
            frozen.Update(step.mouse, step.leftDown);
            EXPECT_EQ(frozen.frame, SpriteButton::Hover);
            EXPECT_FALSE(frozen.clicked);
        }
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(frozen.sprite.getPosition(), sf::Vector2f(110.0f, 100.0f)) << "it still follows its offset";
    }
}

TEST_F(SpriteButtonTest, ListenersRunInTheOrderAdded)
{
    std::vector<int> order;
    // The fixture's counting listener was added earlier, so it runs as well; the last check
    // confirms that it is not replaced.
    button.AddListener([&] { order.push_back(1); });
    button.AddListener([&] { order.push_back(2); });
    button.Update(Over, true);
    button.Update(Over, false);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(clicks, 1);
}

TEST(SpriteButton, BandsAreAThirdOfTheSheetRoundedDown)
{
    // 298 / 3 is 99 with one row left over, which belongs to no band, so both sheets must give the
    // same rectangles.
    for (const sf::Vector2u sheet : {sf::Vector2u(300, 297), sf::Vector2u(300, 298)})
    {
        SCOPED_TRACE(sheet.y);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(SpriteButton::BandRect(sheet, i), sf::IntRect(0, i * 99, 300, 99));
        }
        SpriteButton button;
        // The origin is a share of the band, not of the sheet: 0.5 x 300 = 150 and 1 x 99 = 99.
        button.Layout(sheet, {0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {2.0f, 1.0f});
        EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(0, 0, 300, 99));
        EXPECT_EQ(button.sprite.getOrigin(), sf::Vector2f(150.0f, 99.0f));
        EXPECT_EQ(button.hitRect.getSize(), sf::Vector2f(600.0f, 99.0f)) << "sprite bounds x hit scale";
        button.SetFrame(SpriteButton::Pressed);
        EXPECT_EQ(button.sprite.getTextureRect(), sf::IntRect(0, 198, 300, 99));
    }
}
