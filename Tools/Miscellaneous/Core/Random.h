#pragma once

#include <cstdint>

// The game's one random source. Results lie in [0, Max] (15 bits) so formulas written as
// rand() / 32767 stay in [0, 1] whatever the C library's RAND_MAX is.
namespace Random
{
constexpr int Max = 32767;

void Seed(uint32_t seed);
/// Seeds from the current time; done once at start-up.
void SeedFromTime();
[[nodiscard]] int Next();
/// A float in [0, 1].
[[nodiscard]] float Unit();
}
