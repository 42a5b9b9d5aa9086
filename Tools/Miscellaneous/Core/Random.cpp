#include "Miscellaneous/Core/Random.h"

#include <atomic>
#include <chrono>

namespace
{
// The scene-switch task may draw numbers while the main thread does; relaxed loads and stores
// keep that free of data races, and a rare repeated number does not matter to a game.
std::atomic<uint32_t> state{1};
}

void Random::Seed(uint32_t seed) { state.store(seed, std::memory_order_relaxed); }

void Random::SeedFromTime()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

int Random::Next()
{
    // The classic LCG, keeping bits 16..30 of the state.
    const uint32_t next = state.load(std::memory_order_relaxed) * 1103515245u + 12345u;
    state.store(next, std::memory_order_relaxed);
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

float Random::Unit() { return static_cast<float>(Next()) / static_cast<float>(Max); }
