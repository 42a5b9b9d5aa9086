/*
 * Checks the figures the frame rate panel gathers while it is shown, and the label texts made from
 * them. The figures for the whole run are kept while it is hidden too.
 */
#include "Support/DisplayTest.h"

#include "Miscellaneous/Assets/TextLabel.h"
#include "Miscellaneous/Screens/PerfOverlay.h"

TEST(PerfOverlayDisplay, StatisticsOnlyWhileShownAndResetEveryTwoSeconds)
{
    SKIP_WITHOUT_DISPLAY();
    PerfOverlay overlay;
    overlay.Update(0.02f);
    EXPECT_EQ(overlay.displayMax, 0) << "hidden panel compares nothing";
    EXPECT_EQ(overlay.runMax, 50);

    overlay.shown = true;
    overlay.Update(0.02f);
    overlay.Update(0.1f);
    // The rates are 1 / 0.02 = 50 and 1 / 0.1 = 10, so the sum is 60 over two frames. The frame
    // passed while hidden is not among them.
    EXPECT_EQ(overlay.displayMax, 50);
    EXPECT_EQ(overlay.displayMin, 10);
    EXPECT_EQ(overlay.avgCount, 2);
    EXPECT_FLOAT_EQ(overlay.avgSum, 60.0f);

    overlay.AdvanceResetTimer(1.5f);
    EXPECT_EQ(overlay.displayMax, 50);
    // Together 1.5 s and 0.6 s pass the two seconds. The timer goes back to 0 and does not keep
    // the 0.1 s left over.
    overlay.AdvanceResetTimer(0.6f);
    EXPECT_EQ(overlay.displayMax, 0);
    EXPECT_EQ(overlay.displayMin, 0);
    EXPECT_EQ(overlay.avgCount, 0);
    EXPECT_FLOAT_EQ(overlay.resetTimer, 0.0f);

    overlay.Update(0.05f);
    EXPECT_EQ(overlay.displayMax, 20) << "first frame after a reset sets both";
    EXPECT_EQ(overlay.displayMin, 20);
}

TEST(PerfOverlayDisplay, LabelTextsWhileShown)
{
    SKIP_WITHOUT_DISPLAY();
    PerfOverlay overlay;
    overlay.shown = true;
    overlay.Update(0.02f);
    overlay.Update(0.1f);
    EXPECT_EQ(overlay.fpsLabel->text.getString().toAnsiString(), "Fps : 10");
    EXPECT_EQ(overlay.maxLabel->text.getString().toAnsiString(), "Max Fps : 50");
    EXPECT_EQ(overlay.minLabel->text.getString().toAnsiString(), "Min Fps : 10");
    EXPECT_EQ(overlay.avgLabel->text.getString().toAnsiString(), "Avg Fps : 30");
    const std::string memory = overlay.memLabel->text.getString().toAnsiString();
    // The number in the middle depends on the process, so just the two ends are compared.
    EXPECT_EQ(memory.rfind("Mem use : ", 0), 0u);
    EXPECT_EQ(memory.substr(memory.size() - 2), "MB");
}
