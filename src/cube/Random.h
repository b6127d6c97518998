#pragma once

#include <cstdint>
#include <random>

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

// A sequence of its own, for a user that must not share the process's one
// (a worker thread drawing random cube states while the window draws move
// scrambles), with every value below n equally likely.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed) : engine_(seed) {}
    // Seeded from the clock mixed with a non-repeating source.
    static RandomSource FromClock();

    int Below(int n);  // 0 .. n-1, each alike; 0 when n <= 1

  private:
    std::mt19937_64 engine_;
};

}  // namespace murvo
