#include "Decorations/DecorationRig.h"

#include "Support/Pixels.h"

#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/Actor/Visual/DepartureRow.h"
#include "States/Game/Actor/Visual/LCDPanel.h"

#include <SFML/Graphics/Font.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
using LCDPanelTest = DecorationTest;

std::string At2358() { return "[ 23:58:30.000 ]"; }

/// The e a row update draws first, for the seed.
int FirstDraw(uint32_t seed)
{
    Random::Seed(seed);
    return Random::Next() % 8;
}

/// A seed whose second draw is 0 (the rare change before the departure time) and whose first draw
/// modulo 8 is on the wanted side of 4.
uint32_t SeedWithSecondDrawZero(bool lowFirst)
{
    for (uint32_t seed = 1; seed < 50'000'000u; ++seed)
    {
        Random::Seed(seed);
        const int e = Random::Next() % 8;
        if (Random::Next() == 0 && (e <= 4) == lowFirst)
        {
            return seed;
        }
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

/// Green and white text pixels of a row's picture.
struct TextColours
{
    int green = 0;
    int white = 0;
};
TextColours ColoursOf(DepartureRow& row)
{
    const sf::Image picture = row.texture.getTexture().copyToImage();
    const sf::IntRect all(0, 0, static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y));
    return {CountPixels(picture, all, [](sf::Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }),
            CountPixels(picture, all, [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; })};
}
}

TEST_F(LCDPanelTest, RegisteredAsLcdPanelWithItsThreeProperties)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    ASSERT_EQ(registry.factories.count("LCDPanel"), 1u);
    EXPECT_EQ(registry.displayNames.at("LCDPanel"), "LCD Panel");
    EXPECT_EQ(registry.categories.at("LCDPanel"), "Level/LCD Panel");
    std::unique_ptr<Actor> made(registry.factories.at("LCDPanel")(&data, {40.0f, 30.0f}));
    auto* panel = dynamic_cast<LCDPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTypeName(), "LCDPanel");
    EXPECT_EQ(panel->exposure, 15.0f);
    EXPECT_FALSE(panel->CanRotate());
    EXPECT_EQ(panel->GetSize().x, 32.0f);

    struct Expected
    {
        const char* name;
        int type;
        float min;
        float max;
    };
    const Expected expected[] = {{"Position", Property::Position, 0.0f, 0.0f},
                                 {"Scale", Property::Position, 0.0f, 0.0f},
                                 {"Exposure", Property::Float, 0.0f, 50.0f}};
    ASSERT_EQ(panel->properties.count, std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const Property& property = panel->properties.Get(i);
        SCOPED_TRACE(property.name);
        EXPECT_EQ(property.name, expected[i].name);
        EXPECT_EQ(property.type, expected[i].type);
        EXPECT_EQ(property.min, expected[i].min);
        EXPECT_EQ(property.max, expected[i].max);
        EXPECT_EQ(property.category, "General");
        EXPECT_EQ(property.categoryOrder, 100);
        EXPECT_EQ(property.order, 1000);
        EXPECT_TRUE(property.visible);
        EXPECT_EQ(property.onChanged.listeners.size(), 1u);
    }
    EXPECT_EQ(PropertyValueToText(panel->properties.Get(0)), "40.000000,30.000000");
}

// The output rectangle times "Scale" with its top-left corner at the position, through the
// listeners the loaders call; a negative scale flips it to the other side of the position.
TEST_F(LCDPanelTest, BoundsAreTheOutputTimesScaleAtThePosition)
{
    LCDPanel panel(&data, {100.0f, 50.0f});
    struct Case
    {
        const char* position;
        const char* scale;
        sf::FloatRect bounds;
    };
    for (const Case c :
         {Case{"100,50", "1,1", {100.0f, 50.0f, 660.0f, 440.0f}},
          Case{"-20,300", "2,0.5", {-20.0f, 300.0f, 1320.0f, 220.0f}},
          Case{"0,0", "-1,1", {-660.0f, 0.0f, 660.0f, 440.0f}}, Case{"5,5", "0,0", {5.0f, 5.0f, 0.0f, 0.0f}}})
    {
        SCOPED_TRACE(testing::Message() << c.position << " x " << c.scale);
        SetFromText(panel, "Position", c.position);
        SetFromText(panel, "Scale", c.scale);
        const sf::FloatRect bounds = panel.GetBounds();
        EXPECT_FLOAT_EQ(bounds.left, c.bounds.left);
        EXPECT_FLOAT_EQ(bounds.top, c.bounds.top);
        EXPECT_FLOAT_EQ(bounds.width, c.bounds.width);
        EXPECT_FLOAT_EQ(bounds.height, c.bounds.height);
    }
}

// Made at 23:58, the first departure reads 23:59 and the last 24:13: hours are not reduced to a day.
TEST_F(LCDPanelTest, RowsAreTheEightDeparturesTimedFromTheClock)
{
    SetBoardTimestampSource(&At2358);
    LCDPanel panel(&data, {0.0f, 0.0f});
    struct Row
    {
        int minutes;
        const char* destination;
        const char* gate;
    };
    const Row expected[] = {
        {1, "BUKAREST CENTRAL", "a14"}, {3, "PORTO RICO", "b03"},        {4, "", "c09"},
        {5, "BERLIN AIRPORT", "a06"},   {8, "METROPOLIS SUBWAY", "a01"}, {10, "VENISE", "c11"},
        {10, "CHATELET", "b08"},        {15, "MELBOURNES", "c08"}};
    ASSERT_EQ(panel.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        const DepartureRow& row = *panel.rows[i];
        EXPECT_EQ(row.departureMinute, 1438 + expected[i].minutes);
        if (*expected[i].destination != '\0')
        {
            EXPECT_EQ(row.destination, expected[i].destination);
        }
        EXPECT_EQ(row.gate, expected[i].gate);
        EXPECT_EQ(row.status, DepartureStatus::OnTime);
        EXPECT_TRUE(row.hasPicture);
    }
    EXPECT_EQ(panel.rows[2]->destination.size(), 10u) << "a city name of ten characters";
    EXPECT_EQ(DepartureRow::TimeField(panel.rows.front()->departureMinute), "23:59 ");
    EXPECT_EQ(DepartureRow::TimeField(panel.rows.back()->departureMinute), "24:13 ");
    EXPECT_EQ(DepartureRow::TimeField(65), "01:05 ");
}

// Statuses driven by the game's random source, seeded: the first draw e decides what a departure
// reaching its time becomes, a second draw of 0 changes it before its time, and the final ones stay.
TEST_F(LCDPanelTest, StatusMovesOnAsTheTimeComesWithASeededSource)
{
    struct Case
    {
        DepartureStatus from;
        int now;  ///< the departure is at minute 600
        uint32_t seed;
        DepartureStatus to;
        int minute;
    };
    const uint32_t lowE = [] {
        uint32_t seed = 1;
        while (FirstDraw(seed) > 4)
        {
            ++seed;
        }
        return seed;
    }();
    const uint32_t highE = [] {
        uint32_t seed = 1;
        while (FirstDraw(seed) < 5)
        {
            ++seed;
        }
        return seed;
    }();
    const uint32_t zeroLow = SeedWithSecondDrawZero(true);
    const uint32_t zeroHigh = SeedWithSecondDrawZero(false);
    const Case cases[] = {
        {DepartureStatus::OnTime, 600, lowE, DepartureStatus::GateOpen, 605},
        {DepartureStatus::OnTime, 640, lowE, DepartureStatus::GateOpen, 605},
        {DepartureStatus::OnTime, 600, highE, DepartureStatus::Delayed, 600},
        {DepartureStatus::Delayed, 600, highE, DepartureStatus::GateOpen, 600},
        {DepartureStatus::OnTime, 599, lowE, DepartureStatus::OnTime, 600},
        {DepartureStatus::OnTime, 599, zeroLow, DepartureStatus::Delayed, 600},
        {DepartureStatus::OnTime, 599, zeroHigh, DepartureStatus::Cancelled, 600},
        {DepartureStatus::Delayed, 599, zeroHigh, DepartureStatus::Cancelled, 600},
        {DepartureStatus::Delayed, 599, lowE, DepartureStatus::Delayed, 600},
        {DepartureStatus::GateOpen, 700, zeroLow, DepartureStatus::GateOpen, 600},
        {DepartureStatus::Cancelled, 700, zeroLow, DepartureStatus::Cancelled, 600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "from " << static_cast<int>(c.from) << " at " << c.now << ", seed " << c.seed);
        DepartureRow row(600, "PORTO RICO", "b03");
        row.status = c.from;
        Random::Seed(c.seed);
        row.Update(c.now, 0.016f);
        EXPECT_EQ(row.status, c.to);
        EXPECT_EQ(row.departureMinute, c.minute);
    }

    // A late departure shows "DELAYED" for one update, then opens with its time unchanged.
    DepartureRow late(600, "VENISE", "c11");
    Random::Seed(highE);
    late.Update(600, 0.016f);
    late.Update(600, 0.016f);
    EXPECT_EQ(late.status, DepartureStatus::GateOpen);
    EXPECT_EQ(late.departureMinute, 600);
}

// The colour of the status a row entered its update with paints every field: the update that opens
// the gate still paints white, the next one green.
TEST_F(LCDPanelTest, RowIsPaintedInTheColourOfItsStatusAtEntry)
{
    DepartureRow row(600, "VENISE", "c11");
    ASSERT_TRUE(row.hasPicture);
    uint32_t lowE = 1;
    while (FirstDraw(lowE) > 4)
    {
        ++lowE;
    }
    Random::Seed(lowE);
    row.Update(600, 0.016f);
    ASSERT_EQ(row.status, DepartureStatus::GateOpen);
    const TextColours opening = ColoursOf(row);
    EXPECT_GT(opening.white, 100);
    EXPECT_EQ(opening.green, 0);

    row.Update(600, 0.016f);
    const TextColours open = ColoursOf(row);
    EXPECT_GT(open.green, 100);
    EXPECT_EQ(open.white, 0);
}

// Drawn before any update (the editor's edit mode runs none): the title, the headings and every
// row are on the curved screen, whose corners stay black; exposure 15 lights the white rows.
TEST_F(LCDPanelTest, NewBoardShowsItsTitleAndRowsBeforeAnyUpdate)
{
    LCDPanel panel(&data, {0.0f, 0.0f});
    const sf::Image picture = Picture(panel, LCDPanel::Width, LCDPanel::Height);
    EXPECT_EQ(picture.getPixel(1, 1), sf::Color::Black) << "outside the curved screen";
    EXPECT_EQ(picture.getPixel(LCDPanel::Width - 2, LCDPanel::Height - 2), sf::Color::Black);

    // "SUBWAY" in orange across the top middle.
    EXPECT_GT(CountPixels(picture, {200, 40, 260, 80},
                          [](sf::Color c) { return c.r > 150 && c.r > c.g + 20 && c.b < 60; }),
              400);
    // Every row holds bright text, the first and the last alike.
    int y = 156;
    for (size_t i = 0; i < panel.rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        const int height = static_cast<int>(panel.rows[i]->texture.getSize().y);
        EXPECT_GT(BrightPixels(picture, {120, y, 420, height}), 100);
        y += height + 10;
    }
}

// "Exposure" of 0 or below turns the board black; a huge one still draws; a huge scale draws.
TEST_F(LCDPanelTest, ExposureAndScaleFromAFileNeverStopTheBoard)
{
    LCDPanel panel(&data, {0.0f, 0.0f});
    ExpectExposureFromAFileDrawsBlackThenLit(panel, LCDPanel::Width, LCDPanel::Height);

    SetFromText(panel, "Exposure", "15");
    SetFromText(panel, "Scale", "1e20,-1e20");
    panel.Update(0.016f);
    (void)Picture(panel, 64, 64);
    SetFromText(panel, "Scale", "0,0");
    EXPECT_EQ(CountPixels(Picture(panel, 64, 64), {0, 0, 64, 64}, Lit), 0);
}

// A board font that failed to load leaves the rows without a picture, and the board draws and
// updates all the same.
TEST_F(LCDPanelTest, MissingFontLeavesTheRowsEmpty)
{
    FontTable()[DepartureRow::FontIndex] = sf::Font();
    LCDPanel panel(&data, {0.0f, 0.0f});
    for (const DepartureRow* row : panel.rows)
    {
        EXPECT_FALSE(row->hasPicture);
    }
    panel.Update(0.016f);
    const sf::Image picture = Picture(panel, LCDPanel::Width, LCDPanel::Height);
    EXPECT_EQ(
        BrightPixels(picture, {0, 0, static_cast<int>(LCDPanel::Width), static_cast<int>(LCDPanel::Height)}),
        0);
}

// A board shows what its rows show now: once the first destination has scrolled, the picture of its
// row differs from the one drawn before, while a row that did not change stays the same (within the
// little that each paint of a row lets through of the one under it).
TEST_F(LCDPanelTest, DrawnBoardFollowsItsRows)
{
    SetBoardTimestampSource(&At2358);
    LCDPanel panel(&data, {0.0f, 0.0f});
    const sf::Image before = Picture(panel, LCDPanel::Width, LCDPanel::Height);
    for (int i = 0; i < 130; ++i)
    {
        panel.Update(1.0f / 60.0f);
    }
    ASSERT_EQ(panel.rows[0]->scroller.offset, 1) << "BUKAREST CENTRAL moved on after its 2 s rest";
    const sf::Image after = Picture(panel, LCDPanel::Width, LCDPanel::Height);
    int differing = 0;
    int still = 0;
    const int rowHeight = static_cast<int>(panel.rows[0]->texture.getSize().y);
    for (int y = 156; y < 156 + rowHeight; ++y)
    {
        for (int x = 150; x < 340; ++x)
        {
            differing += Near(before.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                              after.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 24)
                             ? 0
                             : 1;
        }
    }
    const int lastTop = 156 + 6 * (rowHeight + 10);
    for (int y = lastTop; y < lastTop + rowHeight; ++y)
    {
        for (int x = 150; x < 340; ++x)
        {
            still += Near(before.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                          after.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 24)
                         ? 0
                         : 1;
        }
    }
    EXPECT_GT(differing, 200) << "the scrolled destination";
    EXPECT_EQ(still, 0) << "CHATELET fits its column and its time is not yet";
}
