#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>

// Clocks for benchmarks whose work runs partly off the measuring thread. With software GL (Mesa
// llvmpipe) the rasteriser draws on threads of its own, and a scene switch enters the new scene on
// its task, so the calling thread's CPU time (what Google Benchmark reports as CPU) misses much of
// the cost; the whole process's CPU time does not.

/// A reading of three clocks, or the difference of two readings. Seconds.
struct CpuTimes
{
    double wall = 0.0;     ///< steady clock
    double process = 0.0;  ///< CPU of every thread of the process, ended ones included (user + system)
    double thread = 0.0;   ///< CPU of the calling thread alone

    /// The clocks now: getrusage(RUSAGE_SELF), CLOCK_THREAD_CPUTIME_ID and the steady clock.
    static CpuTimes Now()
    {
        CpuTimes now;
        now.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0)
        {
            now.process = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        }
        timespec clock{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &clock) == 0)
        {
            now.thread = static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) * 1e-9;
        }
        return now;
    }

    CpuTimes operator-(const CpuTimes& other) const
    {
        return {wall - other.wall, process - other.process, thread - other.thread};
    }
    CpuTimes& operator+=(const CpuTimes& other)
    {
        wall += other.wall;
        process += other.process;
        thread += other.thread;
        return *this;
    }

private:
    static double Seconds(const timeval& time)
    {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    }
};

/// Adds up measured spans, each from Start to Stop, on the thread that calls both (in a benchmark,
/// the main thread: the one that runs the game's loop and owns the window).
class CpuMeter
{
public:
    void Start() { started = CpuTimes::Now(); }
    /// Adds the span since Start to the total and returns it.
    CpuTimes Stop()
    {
        const CpuTimes span = CpuTimes::Now() - started;
        total += span;
        return span;
    }

    /// The total per unit (count units, a frame, an entry or a switch) in milliseconds as the
    /// counters "wall_ms", "process_cpu_ms" (all threads) and "main_cpu_ms" (the measuring thread).
    void Report(benchmark::State& state, double count) const
    {
        if (count <= 0.0)
        {
            return;
        }
        state.counters["wall_ms"] = total.wall * 1000.0 / count;
        state.counters["process_cpu_ms"] = total.process * 1000.0 / count;
        state.counters["main_cpu_ms"] = total.thread * 1000.0 / count;
    }

    CpuTimes total;  ///< seconds, over every span so far

private:
    CpuTimes started;
};
