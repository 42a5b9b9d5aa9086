/*
 * Turns each frame's step into a whole frame rate and keeps it in three places: a ring of recent
 * samples, totals for the run, and figures for the panel that restart periodically. Update fills
 * the first two even while the panel is hidden. AdvanceResetTimer clears just the panel figures,
 * CycleMode picks what Draw shows, and ReportSession logs the run totals together with the low
 * averages taken from the ring.
 */
#include "Miscellaneous/Screens/PerfOverlay.h"

#include "Miscellaneous/Assets/TextLabel.h"
#include "Miscellaneous/Core/Logger.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace
{
const sf::Vector2f PanelPosition(10.0f, 15.0f);
// From y = 15 the compact panel ends at 55, behind the first label; the detailed one ends at 180
// and takes in the last row at 140.
const sf::Vector2f CompactSize(120.0f, 40.0f);
const sf::Vector2f DetailedSize(250.0f, 165.0f);

// Frames per second of one step of dt > 0 seconds, truncated. Below 5e-10 s the rate passes the
// largest int and reads as that, rather than overflowing the cast.
int RateOf(float dt)
{
    const float rate = 1.0f / dt;
    const float limit = static_cast<float>(std::numeric_limits<int>::max());  // 2^31 once rounded
    return rate < limit ? static_cast<int>(rate) : std::numeric_limits<int>::max();
}

// The caller owns the returned label; the destructor deletes all five.
TextLabel* MakeLabel(int font, unsigned size, float y)
{
    auto* label = new TextLabel(font, Vec2(0.0f, 0.0f), sf::Color::White, size);
    label->SetPosition(Vec2(15.0f, y));
    return label;
}
}

PerfOverlay::PerfOverlay()
{
    fpsLabel = MakeLabel(0, 30, 15.0f);
    maxLabel = MakeLabel(1, 25, 50.0f);
    avgLabel = MakeLabel(1, 25, 80.0f);
    minLabel = MakeLabel(1, 25, 110.0f);
    memLabel = MakeLabel(1, 25, 140.0f);
    panel.setFillColor(sf::Color(0, 0, 0, 100));
    panel.setPosition(PanelPosition);
    panel.setSize(CompactSize);
    // Reserved up front, so recording a frame does not reallocate the samples.
    samples.reserve(SampleCapacity);
}

PerfOverlay::~PerfOverlay()
{
    delete fpsLabel;
    delete maxLabel;
    delete avgLabel;
    delete minLabel;
    delete memLabel;
}

void PerfOverlay::Update(float dt)
{
    // Written this way round so that NaN is turned away along with zero and negative steps; RateOf
    // needs a positive dt.
    if (!(dt > 0.0f))
    {
        return;
    }
    const int rate = RateOf(dt);

    if (samples.size() < SampleCapacity)
    {
        samples.push_back(rate);
    }
    else
    {
        // Once full, the ring overwrites its oldest sample, starting at index 0. At 60 frames a
        // second it holds about 33 minutes.
        samples[writeIndex] = rate;
        writeIndex = (writeIndex + 1) % SampleCapacity;
        wrapped = true;
    }

    runSum += rate;
    runCount += 1;
    if (runMin == 0 || rate < runMin)
    {
        runMin = rate;
    }
    if (rate > runMax)
    {
        runMax = rate;
    }

    // The run figures above are already recorded; a hidden panel skips the label texts and the
    // read of /proc.
    if (!shown)
    {
        return;
    }

    fpsLabel->SetString("Fps : " + std::to_string(rate));
    if (rate > displayMax)
    {
        displayMax = rate;
        maxLabel->SetString("Max Fps : " + std::to_string(rate));
    }
    if (displayMin == 0 || rate < displayMin)
    {
        displayMin = rate;
        minLabel->SetString("Min Fps : " + std::to_string(rate));
    }
    // This is the mean of the rates, not frames over time: steps of 1/64 s and 1/16 s give (64 +
    // 16) / 2 = 40, although two frames in 5/64 s is 25.6 a second.
    avgSum += static_cast<float>(rate);
    avgCount += 1;
    avgLabel->SetString("Avg Fps : " +
                        std::to_string(static_cast<int>(avgSum / static_cast<float>(avgCount))));
    memLabel->SetString("Mem use : " + std::to_string(ResidentBytes() / 1048576) + "MB");
}

void PerfOverlay::AdvanceResetTimer(float dt)
{
    resetTimer += dt;
    if (resetTimer > 2.0f)
    {
        // Zero marks a figure as not yet set, so the next shown frame with a nonzero rate replaces
        // both extremes. The labels keep their old text until then.
        displayMax = 0;
        displayMin = 0;
        avgSum = 0.0f;
        avgCount = 0;
        resetTimer = 0.0f;
    }
}

void PerfOverlay::CycleMode()
{
    if (!shown && !detailed)
    {
        shown = true;
    }
    else if (shown && !detailed)
    {
        detailed = true;
    }
    else
    {
        shown = false;
        detailed = false;
    }
    panel.setSize(shown && detailed ? DetailedSize : CompactSize);
    panel.setPosition(PanelPosition);
}

void PerfOverlay::Draw(sf::RenderTarget& target) const
{
    if (!shown)
    {
        return;
    }
    target.draw(panel);
    fpsLabel->Draw(target);
    if (!detailed)
    {
        return;
    }
    maxLabel->Draw(target);
    avgLabel->Draw(target);
    minLabel->Draw(target);
    memLabel->Draw(target);
}

int PerfOverlay::LowAverage(float fraction) const
{
    if (samples.empty() || fraction <= 0.0f)
    {
        return 0;
    }
    // Sorted in a copy, because the ring relies on the order of samples to find the oldest.
    std::vector<int> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t count = sorted.size();
    size_t k = static_cast<size_t>(static_cast<float>(count) * fraction);
    // At least one sample counts: of 250 samples, 1% is 2.5 and averages the lowest 2, while 0.1%
    // is 0.25 and takes the single lowest.
    k = std::clamp<size_t>(k, 1, count);
    int64_t sum = 0;
    for (size_t i = 0; i < k; ++i)
    {
        sum += sorted[i];
    }
    return static_cast<int>(sum / static_cast<int64_t>(k));
}

std::string PerfOverlay::SessionText() const
{
    if (runCount <= 0)
    {
        return "[Perf] No FPS samples collected during this session.";
    }
    // Average, minimum and maximum span the whole run; the two lows cover just the stored samples.
    return "[Perf] Session FPS stats | samples=" + std::to_string(runCount) +
           " | samplesStored=" + std::to_string(samples.size()) +
           " | avg=" + std::to_string(runSum / runCount) + " | min=" + std::to_string(runMin) +
           " | max=" + std::to_string(runMax) + " | 1% low=" + std::to_string(LowAverage(0.01f)) +
           " | 0.1% low=" + std::to_string(LowAverage(0.001f));
}

void PerfOverlay::ReportSession()
{
    if (reported)
    {
        return;
    }
    reported = true;
    const std::string text = SessionText();
    LogLine(text, LogLevel::Info, true);
}

uint64_t PerfOverlay::ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
        {
            // Skips the six characters of the prefix; stoull then passes over the blanks and stops
            // at the unit. 20480 kB gives 20971520 bytes, shown as 20MB.
            return std::stoull(line.substr(6)) * 1024;  // reported in kB
        }
    }
    return 0;
}
