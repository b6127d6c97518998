#include "cube/ScrambleGenerator.h"

#include <array>

#include "cube/Random.h"

namespace murvo {
namespace {

constexpr int kNone = -1;

struct Memory {
    int last = kNone;
    int beforeLast = kNone;
};

std::string Modified(std::string_view move, int m) {
    static constexpr std::array<const char*, 3> kSuffix = {"", "'", "2"};
    return std::string(move) + kSuffix[m];
}

// Two opposite layers in one step, written "A  B'", "A' B " or "A2 B2".
std::string Paired(std::string_view a, std::string_view b, int m) {
    static constexpr std::array<const char*, 3> kFirst = {"  ", "' ", "2 "};
    static constexpr std::array<const char*, 3> kSecond = {"'", " ", "2"};
    return std::string(a) + kFirst[m] + std::string(b) + kSecond[m];
}

// 3x3x3: kinds 0..5 are U D L R F B, 6..8 the pairs "U D", "L R", "F B".
struct Order3 {
    static constexpr int kKinds = 9;
    static int Axis(int k) { return k < 6 ? k / 2 : k - 6; }
    static bool IsPair(int k) { return k >= 6; }
    static bool Accepts(int k, const Memory& mem, int count, int length) {
        if (IsPair(k))
            return mem.last >= 0 && mem.last < 6 && Axis(mem.last) != Axis(k) && count < length - 1;
        const int opposite = k ^ 1, pair = 6 + Axis(k);
        return mem.last != k && mem.last != pair && !(mem.last == opposite && mem.beforeLast == k);
    }
    static void Remember(int k, Memory& mem) {
        if (!IsPair(k)) mem.beforeLast = mem.last;
        mem.last = k;
    }
    static std::string Write(int k, int m) {
        static constexpr std::array<const char*, 6> kFaces = {"U", "D", "L", "R", "F", "B"};
        if (!IsPair(k)) return Modified(kFaces[k], m);
        return Paired(kFaces[2 * Axis(k)], kFaces[2 * Axis(k) + 1], m);
    }
};

// 2x2x2: kinds 0..5 are U D L R F B; no two moves in a row on one axis.
struct Order2 {
    static constexpr int kKinds = 6;
    static bool IsPair(int) { return false; }
    static bool Accepts(int k, const Memory& mem, int, int) {
        return mem.last == kNone || mem.last / 2 != k / 2;
    }
    static void Remember(int k, Memory& mem) { mem.last = k; }
    static std::string Write(int k, int m) { return Order3::Write(k, m); }
};

// 4x4x4: kind 2f is the outer and 2f+1 the wide turn of face f (U D L R F B).
struct Order4 {
    static constexpr int kKinds = 12;
    static bool IsPair(int) { return false; }
    static bool Accepts(int k, const Memory& mem, int, int) {
        const bool lastOnOpposite = mem.last >= 0 && mem.last < 12 && mem.last / 2 == (k / 2 ^ 1);
        return mem.last != k && !(lastOnOpposite && mem.beforeLast == k);
    }
    static void Remember(int k, Memory& mem) {
        mem.beforeLast = mem.last;
        mem.last = k;
    }
    static std::string Write(int k, int m) {
        return Modified(Order3::Write(k / 2, 0) + (k % 2 ? "w" : ""), m);
    }
};

// 5x5x5: kinds 0..11 as the 4x4x4, 12..14 the wide pairs "Uw Dw", "Lw Rw", "Fw Bw".
struct Order5 {
    static constexpr int kKinds = 15;
    static bool IsPair(int k) { return k >= 12; }
    static bool Accepts(int k, const Memory& mem, int count, int length) {
        if (IsPair(k)) return mem.last >= 0 && mem.last < 12 && count < length - 1;
        const bool wide = k % 2 == 1;
        if (wide && mem.last == 12 + k / 4) return false;
        return Order4::Accepts(k, mem, count, length);
    }
    static void Remember(int k, Memory& mem) { Order4::Remember(k, mem); }
    static std::string Write(int k, int m) {
        if (!IsPair(k)) return Order4::Write(k, m);
        const int axis = k - 12;
        return Paired(Order4::Write(4 * axis + 1, 0), Order4::Write(4 * axis + 3, 0), m);
    }
};

template <typename Rules>
std::vector<std::string> Generate(int length) {
    std::vector<std::string> moves;
    Memory mem;
    int count = 0;
    while (count < length) {
        const int k = RandomBelow(Rules::kKinds);
        if (!Rules::Accepts(k, mem, count, length)) continue;
        Rules::Remember(k, mem);
        moves.push_back(Rules::Write(k, RandomBelow(3)));
        count += Rules::IsPair(k) ? 2 : 1;
    }
    return moves;
}

}  // namespace

std::vector<std::string> GenerateMoves(int order, int length) {
    SeedRandomFromClock();
    switch (order) {
        case 2:
            return Generate<Order2>(length);
        case 3:
            return Generate<Order3>(length);
        case 4:
            return Generate<Order4>(length);
        case 5:
            return Generate<Order5>(length);
        default:
            return {};
    }
}

std::string GenerateScramble(int order, int length) {
    std::string text;
    for (const std::string& move : GenerateMoves(order, length)) {
        if (!text.empty()) text += ' ';
        text += move;
    }
    return text;
}

}  // namespace murvo
