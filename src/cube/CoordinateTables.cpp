#include "cube/CoordinateTables.h"

namespace murvo {

DistanceTable::DistanceTable(int aSize, int bSize, const MoveTable& aMoves, const MoveTable& bMoves,
                             int moves)
    : nibbles_((static_cast<size_t>(aSize) * bSize + 1) / 2, 0xFF) {
    const uint32_t size = static_cast<uint32_t>(aSize) * bSize;
    const auto neighbour = [&](uint32_t index, int m) {
        const uint32_t a = index / bSize, b = index % bSize;
        return aMoves[a * moves + m] * bSize + bMoves[b * moves + m];
    };
    std::vector<uint32_t> frontier{0}, next;
    Set(0, 0);
    uint32_t found = 1;
    int d = 0;
    // Outwards from the pairs found last while they are few ...
    for (; !frontier.empty() && found < size / 2; ++d) {
        next.clear();
        for (uint32_t index : frontier)
            for (int m = 0; m < moves; ++m) {
                const uint32_t to = neighbour(index, m);
                if (Get(to) == kUnknown) {
                    Set(to, d + 1);
                    next.push_back(to);
                }
            }
        found += static_cast<uint32_t>(next.size());
        frontier.swap(next);
    }
    // ... then inwards from the pairs still unknown, which cost a look at one
    // neighbour each once most pairs are known: a pair with a neighbour at
    // distance d lies at d + 1 (the inverse move leads back).
    for (bool more = !frontier.empty(); more; ++d) {
        more = false;
        for (uint32_t index = 0; index < size; ++index) {
            if (Get(index) != kUnknown) continue;
            for (int m = 0; m < moves; ++m)
                if (Get(neighbour(index, m)) == d) {
                    Set(index, d + 1);
                    more = true;
                    break;
                }
        }
    }
}

void DistanceTable::Set(uint32_t index, int distance) {
    uint8_t& byte = nibbles_[index >> 1];
    const int shift = (index & 1) * 4;
    byte = static_cast<uint8_t>((byte & ~(0xF << shift)) | distance << shift);
}

}  // namespace murvo
