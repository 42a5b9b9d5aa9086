/*
 * Checks the picture sheets that EnsureButtonSheet leaves on disk: three coloured bands under one
 * another, each with the same black label. Every test calls it with a path lacking the extension,
 * then loads the PNG back to judge it by size, pixels or bytes. A readable picture must survive
 * the call, while an unreadable one must be replaced.
 */
#include "Miscellaneous/Ui/ButtonSheet.h"

#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class ButtonSheetDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        if (!font.loadFromFile(std::string(SKARN_GAME_DIR) + "/" + AssetPaths::FontPath(0)))
        {
            GTEST_SKIP() << "the generated fonts are missing";
        }
    }

    ScratchFolder folder{"ButtonSheet"};
    sf::Font font;
};

// Pure red, blue and green each sum to 255, so the limit of 120 keeps the band's ground out and
// counts just the label's dark pixels.
int DarkPixels(const sf::Image& sheet, int band)
{
    return CountPixels(sheet, {0, band * 99, 300, 99}, [](sf::Color c) { return c.r + c.g + c.b < 120; });
}
}

TEST_F(ButtonSheetDisplayTest, WritesThreeColouredBandsWithTheLabelIntoNewFolders)
{
    // If the folders existed already, the test could not show that the call creates them.
    ASSERT_FALSE(std::filesystem::exists("Assets/Sprites/Menu/UI"));
    EnsureButtonSheet("Assets/Sprites/Menu/UI/LeaveButton", "Leave", font, {300, 99});

    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile("Assets/Sprites/Menu/UI/LeaveButton.png"));
    ASSERT_EQ(sheet.getSize(), sf::Vector2u(300, 297));
    const sf::Color bands[3] = {sf::Color::Red, sf::Color::Blue, sf::Color::Green};
    for (int band = 0; band < 3; ++band)
    {
        SCOPED_TRACE(band);
        // The corners are plain band colour; the label sits in the middle, in black.
        EXPECT_EQ(sheet.getPixel(2, static_cast<unsigned>(band * 99 + 2)), bands[band]);
        // Band 2 covers rows 198 to 296, so it is sampled at rows 200 and 294, two pixels in from
        // the edges.
        EXPECT_EQ(sheet.getPixel(297, static_cast<unsigned>(band * 99 + 96)), bands[band]);
        EXPECT_GT(DarkPixels(sheet, band), 100) << "the label is drawn in black";
        EXPECT_EQ(
            CountPixels(sheet, {0, band * 99, 60, 99}, [](sf::Color c) { return c.r + c.g + c.b < 120; }), 0)
            << "and centred, clear of the left edge";
    }
}

TEST_F(ButtonSheetDisplayTest, AnExistingSheetIsNeverRewritten)
{
    EnsureButtonSheet("Sheets/Continue", "Continue", font, {300, 99});
    const auto written = std::filesystem::last_write_time("Sheets/Continue.png");
    const std::string bytes = ReadWholeFile("Sheets/Continue.png");
    ASSERT_FALSE(bytes.empty());

    EnsureButtonSheet("Sheets/Continue", "Something else", font, {300, 99});
    // Time and bytes back each other up: a coarse file clock could miss a quick rewrite, but the
    // other label would change the bytes.
    EXPECT_EQ(std::filesystem::last_write_time("Sheets/Continue.png"), written);
    EXPECT_EQ(ReadWholeFile("Sheets/Continue.png"), bytes);

    // Real artwork of another size stays as it is too.
    sf::Image art;
    art.create(40, 30, sf::Color::Yellow);
    ASSERT_TRUE(art.saveToFile("Sheets/Art.png"));
    EnsureButtonSheet("Sheets/Art", "Art", font, {300, 99});
    sf::Image kept;
    ASSERT_TRUE(kept.loadFromFile("Sheets/Art.png"));
    EXPECT_EQ(kept.getSize(), sf::Vector2u(40, 30));
}

TEST_F(ButtonSheetDisplayTest, AnUnreadableFileIsReplaced)
{
    std::filesystem::create_directories("Sheets");
    {
        // The inner scope closes the stream, so the text is on disk before the sheet is asked for.
        std::ofstream broken("Sheets/Broken.png");
        broken << "not a picture";
    }
    EnsureButtonSheet("Sheets/Broken", "Broken", font, {300, 99});
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile("Sheets/Broken.png"));
    EXPECT_EQ(sheet.getSize(), sf::Vector2u(300, 297));
}
