#pragma once

#include <cstdint>

namespace murvo {

// One pseudo-random sequence for the whole process.

// Seeds the sequence once per process from the clock mixed with a
// non-repeating source; later calls keep drawing from the same sequence, so
// two scrambles asked for within one second still differ.
void SeedRandomFromClock();

// Seeds the sequence with a fixed value (tests, reproducible runs); a later
// SeedRandomFromClock keeps it.
void SeedRandom(uint32_t seed);

// The next 31-bit value of the sequence modulo n: 0 .. n-1, 0 when n <= 0.
int RandomBelow(int n);

}  // namespace murvo
