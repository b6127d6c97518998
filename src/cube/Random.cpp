#include "cube/Random.h"

#include <array>
#include <chrono>
#include <random>

namespace murvo {
namespace {

struct Source {
    std::mt19937 engine;
    bool seeded = false;
};

Source& TheSource() {
    static Source source;
    return source;
}

}  // namespace

void SeedRandomFromClock() {
    Source& s = TheSource();
    if (s.seeded) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::random_device device;
    std::seed_seq seq{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32), device(),
                      device()};
    s.engine.seed(seq);
    s.seeded = true;
}

void SeedRandom(uint32_t seed) {
    Source& s = TheSource();
    s.engine.seed(seed);
    s.seeded = true;
}

RandomSource RandomSource::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::random_device device;
    std::seed_seq seq{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32), device(),
                      device()};
    std::array<uint32_t, 2> words{};
    seq.generate(words.begin(), words.end());
    return RandomSource((uint64_t{words[0]} << 32) | words[1]);
}

int RandomSource::Below(int n) {
    if (n <= 1) return 0;
    // Values of the last, incomplete round of n would favour the small results.
    const uint64_t span = static_cast<uint64_t>(n);
    const uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % span;
    uint64_t value;
    do value = engine_();
    while (value >= limit);
    return static_cast<int>(value % span);
}

int RandomBelow(int n) {
    SeedRandomFromClock();
    const auto value = static_cast<int>(TheSource().engine() >> 1);
    return n <= 0 ? 0 : value % n;
}

}  // namespace murvo
