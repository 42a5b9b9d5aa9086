/*
 * Routes a failed assertion to the installed handler, or to a log line when there is none. The
 * handler is atomic and the set of reported places is locked, so failures may come from several
 * threads.
 */
#include "Miscellaneous/Core/Assert.h"

#include "Miscellaneous/Core/Logger.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace
{

// Logged once per place: an assert inside a frame would otherwise fill the log sixty times a second.
void LogOnce(const char* condition, const char* file, int line)
{
    static std::mutex mutex;
    static std::set<std::pair<std::string, int>> reported;
    {
        // Held only for the set, so logging runs outside the lock.
        const std::lock_guard lock(mutex);
        if (!reported.emplace(file, line).second)
        {
            return;
        }
    }
    LogLine(fmt::format("Assertion failed: {} ({}:{})", condition, file, line), LogLevel::Error, true);
}

std::atomic<AssertHandler> currentHandler{nullptr};

}

AssertHandler SetAssertHandler(AssertHandler handler) { return currentHandler.exchange(handler); }

void ReportAssertFailure(const char* condition, const char* file, int line)
{
    // Loaded once, so the null check and the call see the same handler.
    const AssertHandler handler = currentHandler.load();
    if (handler != nullptr)
    {
        handler(condition, file, line);
        return;
    }
    LogOnce(condition, file, line);
}
