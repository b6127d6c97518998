#include "cube/Random.h"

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

int RandomBelow(int n) {
    SeedRandomFromClock();
    const auto value = static_cast<int>(TheSource().engine() >> 1);
    return n <= 0 ? 0 : value % n;
}

}  // namespace murvo
