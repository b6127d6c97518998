#include "cube/Turns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cube/TurnGeometry.h"

namespace murvo {
namespace {

struct Move {
    uint16_t to;
    uint16_t from;  // 0-based cell indices
};
using MoveList = std::vector<Move>;

struct TokenParts {
    Face face;
    bool wide;
    bool prime;
};

std::optional<TokenParts> Parse(int order, std::string_view token) {
    if (token.empty() || token.size() > 3) return std::nullopt;
    const auto face = FaceFromLetter(token[0]);
    if (!face) return std::nullopt;
    std::string_view rest = token.substr(1);
    const bool wide = !rest.empty() && rest[0] == 'w';
    if (wide) {
        if (order < 4) return std::nullopt;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return TokenParts{*face, wide, false};
    if (rest == "'") return TokenParts{*face, wide, true};
    return std::nullopt;
}

// Moves of one token: the clockwise layer turns, inverted for a prime.
MoveList BuildMoves(int order, Face face, bool wide, bool prime) {
    MoveList moves;
    for (int layer = 1; layer <= (wide ? 2 : 1); ++layer) {
        const std::vector<int> targets = LayerTurnTargets(order, face, layer);
        for (size_t i = 0; i < targets.size(); ++i) {
            const int target = targets[i] - 1;
            if (target == static_cast<int>(i)) continue;
            const auto from = static_cast<uint16_t>(i), to = static_cast<uint16_t>(target);
            moves.push_back(prime ? Move{from, to} : Move{to, from});
        }
    }
    return moves;
}

Face OppositeOf(Face face) {
    switch (face) {
        case Face::U:
            return Face::D;
        case Face::D:
            return Face::U;
        case Face::L:
            return Face::R;
        case Face::R:
            return Face::L;
        case Face::F:
            return Face::B;
        case Face::B:
            return Face::F;
    }
    return face;
}

size_t TokenIndex(const TokenParts& t) {
    return static_cast<size_t>(t.face) * 4 + (t.wide ? 2 : 0) + (t.prime ? 1 : 0);
}

// 24 move lists per order (face x wide x prime), built once.
const std::array<MoveList, 24>& MovesOf(int order) {
    static const auto tables = [] {
        std::array<std::array<MoveList, 24>, 4> all;
        for (int n = 2; n <= 5; ++n)
            for (int f = 0; f < 6; ++f)
                for (int kind = 0; kind < 4; ++kind) {
                    const bool wide = kind & 2, prime = kind & 1;
                    if (wide && n < 4) continue;
                    all[n - 2][f * 4 + kind] = BuildMoves(n, static_cast<Face>(f), wide, prime);
                }
        return all;
    }();
    return tables[order - 2];
}

}  // namespace

bool IsTurnToken(int order, std::string_view token) {
    return order >= 2 && order <= 5 && Parse(order, token).has_value();
}

void ApplyTurn(FaceletState& state, std::string_view token) {
    const int order = state.Order();
    if (order < 2 || order > 5) return;
    const auto parts = Parse(order, token);
    if (!parts) return;
    const MoveList& moves = MovesOf(order)[TokenIndex(*parts)];
    std::array<uint8_t, 150> before{};
    std::vector<uint8_t>& cells = state.Cells();
    std::copy(cells.begin(), cells.end(), before.begin());
    for (const Move& m : moves) cells[m.to] = before[m.from];
}

void TurnLayers(FaceletState& state, Face face, int first, int last, int quarters) {
    const int order = state.Order();
    first = std::max(first, 1);
    last = std::min(last, order);
    for (int layer = first; layer <= last; ++layer) {
        // The last layer is the opposite face's own, turned the other way:
        // its facelets lie beyond the layers that LayerTurnTargets counts.
        const bool far = layer == order;
        const std::vector<int> targets =
            LayerTurnTargets(order, far ? OppositeOf(face) : face, far ? 1 : layer);
        const int turns = far ? -quarters : quarters;
        for (int q = 0; q < (turns % 4 + 4) % 4; ++q) {
            const std::vector<uint8_t> before = state.Cells();
            for (size_t i = 0; i < targets.size(); ++i) state.Cells()[targets[i] - 1] = before[i];
        }
    }
}

}  // namespace murvo
