/*
 * Checks the logger's text layout, its level filter and where its lines end up. The layout tests
 * feed fixed local times and levels to static functions. The output tests capture the console and
 * compare the log file before and after, since the shared logger's file may already hold lines.
 * MinimumLogLevel is a global that several tests change, so the fixture restores it. Two tests
 * build loggers on folders of their own, one of them blocked by a file.
 */
#include "Miscellaneous/Core/Logger.h"

#include "Support/ReadWholeFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace
{
// Builds a moment on 17 May 2024 from local clock values, so the expected texts hold in any time
// zone. The year counts from 1900 and months from zero, hence 4 for May. An isdst of -1 lets
// mktime work out daylight saving, and the milliseconds are added afterwards because tm stops at
// whole seconds.
std::chrono::system_clock::time_point LocalTime(int hour, int minute, int second, int millis)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 17;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(millis);
}

// Keeps MinimumLogLevel as the test found it.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = MinimumLogLevel; }
    void TearDown() override { MinimumLogLevel = saved; }
    int saved = 0;
};
}

TEST_F(LoggerTest, TimestampLayout)
{
    EXPECT_EQ(Logger::Timestamp(LocalTime(9, 3, 27, 45)), "[ 09:03:27.045 ]");
    EXPECT_EQ(Logger::Timestamp(LocalTime(0, 0, 0, 7)), "[ 00:00:00.007 ]");
    // The current time cannot be predicted, so only the length is checked: 12 characters of time
    // plus two at each end.
    EXPECT_EQ(Logger::Timestamp().size(), 16u);
}

TEST_F(LoggerTest, FileNameCarriesStartDateAndTime)
{
    EXPECT_EQ(Logger::FileNameFor(LocalTime(9, 3, 27, 0)), "Logs/Log_2024-05-17_09-03-27.txt");
}

TEST_F(LoggerTest, TagsAndColoursByLevel)
{
    struct Case
    {
        int level;
        const char* tag;
        const char* colour;
    };
    // From 5 upward the tag stays [LOG] while the colour varies; 14 and -1 both get the bare reset
    // code.
    const Case cases[] = {
        {0, " [SUCCESS] ", "\033[1;32m"}, {1, " [INFO] ", "\033[1;36m"},  {2, " [WARNING] ", "\033[1;33m"},
        {3, " [ERROR] ", "\033[1;31m"},   {4, " [DEBUG] ", "\033[1;35m"}, {5, " [LOG] ", "\033[0;33m"},
        {9, " [LOG] ", "\033[0;94m"},     {13, " [LOG] ", "\033[0;36m"},  {14, " [LOG] ", "\033[0m"},
        {-1, " [LOG] ", "\033[0m"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(Logger::Tag(c.level), c.tag);
        EXPECT_STREQ(Logger::Colour(c.level), c.colour);
    }
}

TEST_F(LoggerTest, CallSiteGate)
{
    struct Case
    {
        int minimum;
        int level;
        bool logged;
    };
    // The gate is not a plain comparison. Success is level 0, yet it passes minimums 2 and 4 where
    // levels 1 and 3 are stopped; a minimum of 5 silences it too.
    const Case cases[] = {
        {5, 0, false}, {5, 1, false}, {5, 2, false}, {5, 3, false}, {2, 0, true}, {2, 1, false},
        {2, 2, true},  {2, 3, true},  {0, 1, true},  {0, 0, true},  {4, 0, true}, {4, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "minimum " << c.minimum << " level " << c.level);
        MinimumLogLevel = c.minimum;
        EXPECT_EQ(ShouldLog(c.level), c.logged);
    }
}

TEST_F(LoggerTest, WritesFileAndColouredConsoleLines)
{
    Logger& logger = Logger::Get();
    ASSERT_TRUE(logger.HasFile());
    const std::string before = ReadWholeFile(logger.FilePath());

    MinimumLogLevel = 2;
    ::testing::internal::CaptureStdout();
    LogLine("warning to file", LogLevel::Warning, true);
    LogLine("info filtered out", LogLevel::Info, true);
    LogLine("success to console", LogLevel::Success, false);
    // Lowered so that the next info line passes the gate and only its false argument keeps it out
    // of the file.
    MinimumLogLevel = 0;
    LogLine("info console only", LogLevel::Info, false);
    logger.Log("two\nlines", 1, true);
    const std::string console = ::testing::internal::GetCapturedStdout();

    // Cuts off what the file held earlier. The logger is still alive, so its lines must have
    // reached the file without waiting for it to be destroyed.
    const std::string added = ReadWholeFile(logger.FilePath()).substr(before.size());
    EXPECT_NE(added.find(" [WARNING] warning to file\n"), std::string::npos);
    EXPECT_EQ(added.find("info filtered out"), std::string::npos);
    EXPECT_EQ(added.find("success to console"), std::string::npos);
    EXPECT_EQ(added.find("info console only"), std::string::npos);
    EXPECT_NE(added.find(" [INFO] two\nlines\n"), std::string::npos);
    EXPECT_EQ(added.find('\033'), std::string::npos) << "no colour codes in the file";
    // Every file line starts with the 16-character timestamp.
    EXPECT_EQ(added.substr(0, 2), "[ ");
    // The stamp is 16 characters long, so its closing " ]" sits at 14 and 15.
    EXPECT_EQ(added.substr(14, 2), " ]");

    EXPECT_NE(console.find("\033[1;33m[ "), std::string::npos);
    EXPECT_NE(console.find(" [WARNING] warning to file\033[0m\n"), std::string::npos);
    EXPECT_EQ(console.find("info filtered out"), std::string::npos);
    EXPECT_NE(console.find(" [SUCCESS] success to console\033[0m"), std::string::npos);
    EXPECT_NE(console.find(" [INFO] info console only\033[0m"), std::string::npos);
}

TEST_F(LoggerTest, SilencedLevelWritesNothing)
{
    Logger& logger = Logger::Get();
    ASSERT_TRUE(logger.HasFile()) << "without its file, nothing written would pass unseen";
    const std::string before = ReadWholeFile(logger.FilePath());
    MinimumLogLevel = 5;
    ::testing::internal::CaptureStdout();
    for (int level = 0; level <= 3; ++level)
    {
        LogLine("silenced", level, true);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ReadWholeFile(logger.FilePath()), before);
}

TEST_F(LoggerTest, BlockedFolderFallsBackToTheConsole)
{
    // A file where the folder should be: the logger says so on standard error and keeps printing.
    std::filesystem::remove_all("LogsBlocked");
    // The unnamed stream closes at the end of this statement, so the blocking file is complete
    // before the logger is built.
    std::ofstream("LogsBlocked") << "in the way";
    ::testing::internal::CaptureStderr();
    Logger logger("LogsBlocked");
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(logger.HasFile());
    EXPECT_NE(error.find("LogsBlocked"), std::string::npos) << error;

    ::testing::internal::CaptureStdout();
    // File output is requested although there is no file; the line must still reach the console.
    logger.Log("still here", LogLevel::Error, true);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find(" [ERROR] still here"), std::string::npos);
    std::filesystem::remove("LogsBlocked");
}

TEST_F(LoggerTest, OwnFolderGetsTheRunFile)
{
    std::filesystem::remove_all("LogsElsewhere");
    Logger logger("LogsElsewhere");
    ASSERT_TRUE(logger.HasFile());
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(logger.FilePath().rfind("LogsElsewhere/Log_", 0), 0u) << logger.FilePath();
    EXPECT_TRUE(std::filesystem::exists(logger.FilePath()));
}
