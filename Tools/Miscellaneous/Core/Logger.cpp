/*
 * Turns a message and a numeric level into a timestamped, coloured console line and, on request,
 * an uncoloured copy in the run's text file. LogLine asks ShouldLog before it reaches Logger::Get,
 * so a filtered line neither creates the logger nor opens its file. Log itself filters nothing,
 * and its mutex keeps lines from different threads whole.
 */
#include "Miscellaneous/Core/Logger.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <iostream>

int MinimumLogLevel = 0;

namespace
{
std::tm LocalTime(std::time_t seconds)
{
    std::tm local{};
    // Fills the caller's own struct, where std::localtime would share one static buffer between
    // threads.
    localtime_r(&seconds, &local);
    return local;
}
}

Logger& Logger::Get()
{
    static Logger instance("Logs");
    return instance;
}

Logger::Logger(const std::string& folder)
{
    path = FileNameFor(std::chrono::system_clock::now());
    if (folder != "Logs")
    {
        // Dropping the four letters of "Logs" keeps the slash: folder "Out" gives
        // "Out/Log_...txt".
        path = folder + path.substr(4);
    }
    // Without its folder (a file in the way, no rights) the game still runs, logging to the console.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::cerr << "Failed to create the log folder " << folder << " (" << error.message()
                  << "); logging to the console only\n";
        return;
    }
    // Appending matters when two runs start within the same second and so share a file name.
    file.open(path, std::ios::out | std::ios::app);
    if (!file.is_open())
    {
        std::cerr << "Failed to open log file: " << path << "\n";
    }
}

std::string Logger::FileNameFor(std::chrono::system_clock::time_point start)
{
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(start));
    return fmt::format("Logs/Log_{:%Y-%m-%d_%H-%M-%S}.txt", local);
}

const char* Logger::Tag(int level)
{
    switch (level)
    {
    case 0:
        return " [SUCCESS] ";
    case 1:
        return " [INFO] ";
    case 2:
        return " [WARNING] ";
    case 3:
        return " [ERROR] ";
    case 4:
        return " [DEBUG] ";
    default:
        return " [LOG] ";
    }
}

const char* Logger::Colour(int level)
{
    static constexpr const char* colours[] = {
        "\033[1;32m", "\033[1;36m", "\033[1;33m", "\033[1;31m", "\033[1;35m", "\033[0;33m", "\033[0;93m",
        "\033[0;91m", "\033[0;90m", "\033[0;94m", "\033[1;90m", "\033[0;34m", "\033[0;32m", "\033[0;36m",
    };
    // The table covers levels 0 to 13; -1 or 14 gets the plain reset code.
    if (level < 0 || level >= static_cast<int>(std::size(colours)))
    {
        return "\033[0m";
    }
    return colours[level];
}

std::string Logger::Timestamp() { return Timestamp(std::chrono::system_clock::now()); }

std::string Logger::Timestamp(std::chrono::system_clock::time_point now)
{
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
    // What is left after whole seconds: 12.345 s leaves 345.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(seconds));
    return fmt::format("[ {:02}:{:02}:{:02}.{:03} ]", local.tm_hour, local.tm_min, local.tm_sec, millis);
}

void Logger::Log(const std::string& text, int level, bool toFile)
{
    // Locked before the timestamp is taken, so stamps follow the order of the lines.
    const std::lock_guard lock(mutex);
    const std::string prefix = Timestamp() + Tag(level);
    if (toFile && file.is_open())
    {
        file << prefix << text << '\n';
        // Flushed per line, so a later crash does not lose it.
        file.flush();
    }
    std::cout << Colour(level) << prefix << text << "\033[0m" << std::endl;
}

bool ShouldLog(int level)
{
    // Success is 0, so the comparison below would hide it from minimum 1 up; at 3, Success and
    // Error pass but Warning does not.
    if (level == LogLevel::Success)
    {
        return MinimumLogLevel != 5;
    }
    return MinimumLogLevel <= level;
}

void LogLine(const std::string& text, int level, bool toFile)
{
    if (ShouldLog(level))
    {
        Logger::Get().Log(text, level, toFile);
    }
}
