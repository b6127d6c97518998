#include "cube/PocketCube.h"

#include <array>
#include <cstdint>
#include <utility>

#include "cube/CoordinateTables.h"
#include "cube/Random.h"

namespace murvo {
namespace {

constexpr int kPerms = 5040;  // 7!
constexpr int kTwists = 729;  // 3^6
constexpr int kStates = kPerms * kTwists;
constexpr int kFixed = 6;  // DBL

// U, R and F in each power: the turns that keep DBL still.
constexpr std::array<int, 9> kMoves = {MoveOf(kUp, 0),    MoveOf(kUp, 1),    MoveOf(kUp, 2),
                                       MoveOf(kRight, 0), MoveOf(kRight, 1), MoveOf(kRight, 2),
                                       MoveOf(kFront, 0), MoveOf(kFront, 1), MoveOf(kFront, 2)};

// The seven moving slots (and pieces) 0..5 and 7 as 0..6.
int Slot(int k) { return k < kFixed ? k : k + 1; }

int PermOf(const CubieCube& c) {
    int rank = 0;
    for (int i = 0; i < 7; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < 7; ++j) smaller += c.cp[Slot(j)] < c.cp[Slot(i)] ? 1 : 0;
        rank = rank * (7 - i) + smaller;
    }
    return rank;
}

void SetPerm(CubieCube& c, int rank) {
    std::array<int, 7> digits{};
    for (int i = 6; i >= 0; --i) {
        digits[i] = rank % (7 - i);
        rank /= 7 - i;
    }
    std::array<int, 7> left = {0, 1, 2, 3, 4, 5, 6};
    int count = 7;
    for (int i = 0; i < 7; ++i) {
        c.cp[Slot(i)] = static_cast<uint8_t>(Slot(left[digits[i]]));
        for (int k = digits[i]; k + 1 < count; ++k) left[k] = left[k + 1];
        --count;
    }
    c.cp[kFixed] = kFixed;
}

// Twists of slots 0..5; slot 7's follows, DBL's is 0.
int TwistOf(const CubieCube& c) {
    int t = 0;
    for (int i = 0; i < 6; ++i) t = t * 3 + c.co[i];
    return t;
}

void SetTwist(CubieCube& c, int t) {
    int sum = 0;
    for (int i = 5; i >= 0; --i) {
        c.co[i] = static_cast<uint8_t>(t % 3);
        sum += c.co[i];
        t /= 3;
    }
    c.co[kFixed] = 0;
    c.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

struct Table {
    MoveTable perm, twist;   // [coordinate * 9 + move]
    DistanceTable distance;  // [perm * 729 + twist]

    Table()
        : perm(BuildMoveTable(kPerms, SetPerm, PermOf, kMoves)),
          twist(BuildMoveTable(kTwists, SetTwist, TwistOf, kMoves)),
          distance(kPerms, kTwists, perm, twist, 9) {}

    int Distance(int p, int t) const { return distance.Get(p * kTwists + t); }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

struct Walk {
    const Table& table;
    RandomSource& random;
    std::vector<int> moves;

    bool From(int p, int t, int togo, int lastFace) {
        if (togo == 0) return p == 0 && t == 0;
        std::array<int, 9> order{};
        int count = 0;
        for (int m = 0; m < 9; ++m)
            if (m / 3 != lastFace) order[count++] = m;
        for (int i = count - 1; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
        for (int i = 0; i < count; ++i) {
            const int m = order[i];
            const int p1 = table.perm[p * 9 + m], t1 = table.twist[t * 9 + m];
            if (table.Distance(p1, t1) >= togo) continue;
            moves.push_back(kMoves[m]);
            if (From(p1, t1, togo - 1, m / 3)) return true;
            moves.pop_back();
        }
        return false;
    }
};

}  // namespace

void PreparePocketTable() { TheTable(); }

std::size_t PocketTableBytes() {
    const Table& t = TheTable();
    return (t.perm.size() + t.twist.size()) * sizeof(uint16_t) + t.distance.Bytes();
}

bool IsPocketState(const CubieCube& state) {
    return state.cp[kFixed] == kFixed && state.co[kFixed] == 0;
}

int PocketDistance(const CubieCube& state) {
    return TheTable().Distance(PermOf(state), TwistOf(state));
}

std::array<int, 12> PocketDistanceCounts() {
    std::array<int, 12> counts{};
    for (int index = 0; index < kStates; ++index) {
        const int d = TheTable().distance.Get(index);
        if (d < static_cast<int>(counts.size())) ++counts[d];
    }
    return counts;
}

std::optional<std::vector<int>> PocketPathOfLength(const CubieCube& state, int length,
                                                   RandomSource& random) {
    if (!IsPocketState(state) || length < 0) return std::nullopt;
    Walk walk{TheTable(), random, {}};
    if (!walk.From(PermOf(state), TwistOf(state), length, -1)) return std::nullopt;
    return walk.moves;
}

}  // namespace murvo
