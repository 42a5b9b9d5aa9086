#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "States/Menu/MenuButtonLook.h"
#include "States/Menu/MenuLayout.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Gen
{
void GenerateMenuButtons();
}

namespace fs = std::filesystem;
namespace Look = MenuButtonLook;

namespace
{
constexpr unsigned Band = MenuLayout::SheetBandHeight;

/// Pixels of one band, within the plate's label area, that are much brighter than the plate's fill.
int LabelPixels(const sf::Image& sheet, unsigned band, sf::Color fill)
{
    const sf::IntRect middle(Look::PlateLeft + 20, static_cast<int>(band * Band) + 30, Look::PlateWidth - 60,
                             40);
    return CountPixels(sheet, middle,
                       [fill](sf::Color c) { return c.r + c.g + c.b > fill.r + fill.g + fill.b + 200; });
}
}

// The title menu's five button sheets, drawn by the generator's own code into a folder of the test's own.
TEST(MenuAssets, FiveButtonSheetsWithThreeBandsALabelEachAndAClearRightPart)
{
    ScratchFolder folder("MenuAssets");
    const fs::path root = folder.Path() / "Game";
    Gen::SetRoot(root);
    const int failedBefore = Gen::FailedCount();
    Gen::GenerateMenuButtons();
    ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";

    const sf::Color fills[3] = {Look::NormalFill, Look::HoverFill, Look::PressedFill};
    for (const char* name : MenuLayout::ButtonNames)
    {
        SCOPED_TRACE(name);
        sf::Image sheet;
        ASSERT_TRUE(sheet.loadFromFile(
            (root / "Assets/Sprites/Menu/UI" / (std::string(name) + "Button.png")).string()));
        ASSERT_EQ(sheet.getSize(), sf::Vector2u(MenuLayout::SheetWidth, 3 * Band));

        for (unsigned band = 0; band < 3; ++band)
        {
            SCOPED_TRACE(band);
            // Where the tests and a person look: left of the label, mid-height, in every state.
            EXPECT_TRUE(Near(sheet.getPixel(20, band * Band + 50), fills[band], 0)) << "the plate's fill";
            EXPECT_GT(LabelPixels(sheet, band, fills[band]), 300) << "the label stands out on the plate";
            const int drawnRight = CountPixels(sheet,
                                               {Look::ClearFrom, static_cast<int>(band * Band),
                                                static_cast<int>(MenuLayout::SheetWidth) - Look::ClearFrom,
                                                static_cast<int>(Band)},
                                               [](sf::Color c) { return c.a != 0; });
            EXPECT_EQ(drawnRight, 0) << "the right part is clear, so neighbouring plates never overlap";
            EXPECT_EQ(sheet.getPixel(2, band * Band + 2).a, 0) << "a clear margin around the plate";
        }
        const sf::Color normal = sheet.getPixel(20, 50);
        const sf::Color hover = sheet.getPixel(20, Band + 50);
        const sf::Color pressed = sheet.getPixel(20, 2 * Band + 50);
        EXPECT_NE(normal, hover);
        EXPECT_NE(hover, pressed);
        EXPECT_NE(normal, pressed);

        // Pressed, the plate is pushed in: it starts PressShift further right and down, no shadow.
        EXPECT_EQ(sheet.getPixel(Look::PlateLeft, 2 * Band + 50).a, 0);
        EXPECT_EQ(sheet.getPixel(Look::PlateLeft + Look::PressShift, 2 * Band + 50).a, 255);
    }

    // Never rewritten: a second run leaves the files as they are.
    const int writtenBefore = Gen::WrittenCount();
    Gen::GenerateMenuButtons();
    EXPECT_EQ(Gen::WrittenCount(), writtenBefore);
}
