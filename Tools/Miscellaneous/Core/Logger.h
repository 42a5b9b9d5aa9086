#pragma once

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>

// Call sites test this before logging: Info/Warning/Error need MinimumLogLevel <= level,
// Success needs MinimumLogLevel != 5. Start-up sets 5, which silences every call site.
extern int MinimumLogLevel;

enum LogLevel : int
{
    Success = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
    Debug = 4,
};

class Logger
{
public:
    /// The process-wide logger; the first call creates it and opens the run's log file.
    static Logger& Get();

    /// Writes one line to standard output and, when toFile is set, to the log file. Never checks MinimumLogLevel.
    void Log(const std::string& text, int level, bool toFile);

    /// "[ hh:mm:ss.mmm ]" for the current local time.
    static std::string Timestamp();
    static std::string Timestamp(std::chrono::system_clock::time_point now);

    static const char* Tag(int level);
    static const char* Colour(int level);
    /// "Logs/Log_<date>_<time>.txt" for a start time.
    static std::string FileNameFor(std::chrono::system_clock::time_point start);

    /// A logger writing under folder instead of "Logs"; the game uses Get(), tests make their own.
    explicit Logger(const std::string& folder);

    [[nodiscard]] bool HasFile() const { return file.is_open(); }
    [[nodiscard]] const std::string& FilePath() const { return path; }

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    std::ofstream file;
    std::string path;
    std::mutex mutex;
};

/// True when a line of this level passes the call-site gate.
[[nodiscard]] bool ShouldLog(int level);
/// The one way the game logs: the call-site gate, then the line (and the file when toFile is set).
void LogLine(const std::string& text, int level, bool toFile);
