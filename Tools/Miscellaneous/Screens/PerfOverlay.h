#pragma once

#include <SFML/Graphics/RectangleShape.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}
struct TextLabel;

// Frame-rate statistics of the whole run and the small panel that K cycles through
// hidden, compact and detailed.
class PerfOverlay
{
public:
    static constexpr size_t SampleCapacity = 120000;

    TextLabel* fpsLabel = nullptr;  ///< owned, like the four below
    TextLabel* maxLabel = nullptr;
    TextLabel* avgLabel = nullptr;
    TextLabel* minLabel = nullptr;
    TextLabel* memLabel = nullptr;
    sf::RectangleShape panel;
    bool shown = false;
    bool detailed = false;
    int displayMax = 0;
    int displayMin = 0;  ///< 0 means none yet
    float avgSum = 0.0f;
    int avgCount = 0;
    float resetTimer = 0.0f;  ///< seconds since the last display reset
    std::vector<int> samples;
    size_t writeIndex = 0;
    bool wrapped = false;
    int64_t runSum = 0;
    int runCount = 0;
    int runMin = 0;  ///< 0 means none yet
    int runMax = 0;
    bool reported = false;

    PerfOverlay();
    ~PerfOverlay();
    PerfOverlay(const PerfOverlay&) = delete;
    PerfOverlay& operator=(const PerfOverlay&) = delete;

    /// Records one frame of dt seconds (the scaled, clamped step).
    void Update(float dt);
    /// The main loop's display reset: every 2 s the shown max, min and average restart.
    void AdvanceResetTimer(float dt);
    /// Hidden -> compact -> detailed -> hidden.
    void CycleMode();
    void Draw(sf::RenderTarget& target) const;

    /// Average of the lowest fraction of the stored samples (integer division); 0 without samples.
    [[nodiscard]] int LowAverage(float fraction) const;
    /// The run statistics line, or the no-samples line.
    [[nodiscard]] std::string SessionText() const;
    /// Logs the session line once (Info, to the file), subject to the log gate.
    void ReportSession();

    /// Resident memory of this process in bytes, read from /proc/self/status; 0 when unknown.
    static uint64_t ResidentBytes();
};
