/*
 * Checks how the board clock turns a log timestamp into minutes since midnight, and that its time
 * source can be replaced and put back.
 */
#include "States/Game/Actor/Visual/LCDPanel.h"

#include "Miscellaneous/Core/Logger.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoardClock, MinutesOfATimestampAreHoursTimesSixtyPlusMinutes)
{
    struct Case
    {
        const char* timestamp;
        int minutes;
    };
    // Seconds are dropped, so 09:05:59.999 gives 9 * 60 + 5 = 545. Text that is empty, cut short
    // or not numeric gives 0.
    for (const Case c :
         {Case{"[ 23:58:07.123 ]", 1438}, Case{"[ 00:00:00.000 ]", 0}, Case{"[ 09:05:59.999 ]", 545},
          Case{"[ 12:30:00.000 ]", 750}, Case{"", 0}, Case{"[ 1", 0}, Case{"[ ab:cd:00.000 ]", 0}})
    {
        SCOPED_TRACE(c.timestamp);
        EXPECT_EQ(CurrentTimeMinutes(c.timestamp), c.minutes);
    }
}

TEST(BoardClock, ReadsTheLocalTimeUnlessATestNamesAnotherSource)
{
    // Reading the clock on both sides lets the test pass when the minute changes in between.
    const int before = CurrentTimeMinutes(Logger::Timestamp());
    const int now = CurrentTimeMinutes();
    const int after = CurrentTimeMinutes(Logger::Timestamp());
    EXPECT_TRUE(now == before || now == after) << before << " " << now << " " << after;

    SetBoardTimestampSource([] { return std::string("[ 23:58:30.000 ]"); });
    EXPECT_EQ(CurrentTimeMinutes(), 1438);
    SetBoardTimestampSource(nullptr);
    const int back = CurrentTimeMinutes();
    EXPECT_TRUE(back == CurrentTimeMinutes(Logger::Timestamp()) || back == after) << back;
}
