#include "cube/TwoPhaseSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "cube/CoordinateTables.h"
#include "cube/TurnGeometry.h"
#include "cube/Turns.h"

namespace murvo {
namespace {

// Sizes of the coordinates.
constexpr int kTwists = 2187;           // corner twists, 3^7
constexpr int kFlips = 2048;            // edge flips, 2^11
constexpr int kSliceSpots = 495;        // where the four middle-layer edges are, 12 choose 4
constexpr int kSlices = 495 * 24;       // ... and in which order
constexpr int kCornerPerms = 40320;     // 8!
constexpr int kLayerEdgePerms = 40320;  // the eight U and D layer edges, phase 2 only
constexpr int kSlicePerms = 24;         // the middle-layer edges in phase 2
constexpr int kUpSets = 70;             // where the U-layer corners (or edges) are, 8 choose 4

// Phase 2 is cut at this many turns: a longer one costs more to find than
// the next phase-1 solutions, among which one leaves a shorter phase 2.
constexpr int kMostPhase2 = 12;

// Moves of phase 2: the subgroup's ten turns.
constexpr std::array<int, 10> kPhase2Moves = {
    MoveOf(kUp, 0),   MoveOf(kUp, 1),    MoveOf(kUp, 2),    MoveOf(kDown, 0), MoveOf(kDown, 1),
    MoveOf(kDown, 2), MoveOf(kRight, 1), MoveOf(kFront, 1), MoveOf(kLeft, 1), MoveOf(kBack, 1)};

// --- Coordinates ----------------------------------------------------------

int PermRank(const uint8_t* p, int n) {
    int rank = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j) smaller += p[j] < p[i] ? 1 : 0;
        rank = rank * (n - i) + smaller;
    }
    return rank;
}

void PermUnrank(int rank, uint8_t* p, int n) {
    std::array<int, 12> digits{};
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = rank % (n - i);
        rank /= n - i;
    }
    std::array<uint8_t, 12> left{};
    for (int i = 0; i < n; ++i) left[i] = static_cast<uint8_t>(i);
    int count = n;
    for (int i = 0; i < n; ++i) {
        p[i] = left[digits[i]];
        std::copy(left.begin() + digits[i] + 1, left.begin() + count, left.begin() + digits[i]);
        --count;
    }
}

// The 495 sets of four edge slots as 12-bit masks, the solved set (slots
// FR FL BL BR, bits 8 to 11) first, and the rank of each mask.
struct SliceSets {
    std::array<uint16_t, kSliceSpots> mask{};
    std::array<int16_t, 4096> rank{};
    SliceSets() {
        int n = 0;
        for (int m = 4095; m >= 0; --m)
            if (__builtin_popcount(static_cast<unsigned>(m)) == 4) {
                mask[n] = static_cast<uint16_t>(m);
                rank[m] = static_cast<int16_t>(n++);
            }
    }
};
const SliceSets& TheSliceSets() {
    static const SliceSets sets;
    return sets;
}

int TwistOf(const CubieCube& c) {
    int t = 0;
    for (int i = 0; i < 7; ++i) t = t * 3 + c.co[i];
    return t;
}
void SetTwist(CubieCube& c, int t) {
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        c.co[i] = static_cast<uint8_t>(t % 3);
        sum += c.co[i];
        t /= 3;
    }
    c.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

int FlipOf(const CubieCube& c) {
    int f = 0;
    for (int i = 0; i < 11; ++i) f = f * 2 + c.eo[i];
    return f;
}
void SetFlip(CubieCube& c, int f) {
    int sum = 0;
    for (int i = 10; i >= 0; --i) {
        c.eo[i] = static_cast<uint8_t>(f % 2);
        sum += c.eo[i];
        f /= 2;
    }
    c.eo[11] = static_cast<uint8_t>(sum % 2);
}

// Where the middle-layer edges are (rank of the set) times 24, plus their order.
int SliceOf(const CubieCube& c) {
    int mask = 0;
    std::array<uint8_t, 4> order{};
    int k = 0;
    for (int i = 0; i < 12; ++i)
        if (c.ep[i] >= 8) {
            mask |= 1 << i;
            order[k++] = static_cast<uint8_t>(c.ep[i] - 8);
        }
    return TheSliceSets().rank[mask] * 24 + PermRank(order.data(), 4);
}
void SetSlice(CubieCube& c, int s) {
    const int mask = TheSliceSets().mask[s / 24];
    std::array<uint8_t, 4> order{};
    PermUnrank(s % 24, order.data(), 4);
    uint8_t other = 0;
    int k = 0;
    for (int i = 0; i < 12; ++i) c.ep[i] = (mask >> i & 1) ? 8 + order[k++] : other++;
}

int CornerPermOf(const CubieCube& c) { return PermRank(c.cp.data(), 8); }
void SetCornerPerm(CubieCube& c, int r) { PermUnrank(r, c.cp.data(), 8); }

// The order of the eight U and D layer edges, when they are in those layers.
int LayerEdgePermOf(const CubieCube& c) { return PermRank(c.ep.data(), 8); }
void SetLayerEdgePerm(CubieCube& c, int r) { PermUnrank(r, c.ep.data(), 8); }

// The slots of the four U-layer pieces among the eight of the U and D
// layers, 8 choose 4 ranks with the solved set (slots 0 to 3) first.
struct UpSets {
    std::array<uint8_t, kUpSets> mask{};
    std::array<int8_t, 256> rank{};
    UpSets() {
        int n = 0;
        for (int m = 0; m < 256; ++m)
            if (__builtin_popcount(static_cast<unsigned>(m)) == 4) {
                mask[n] = static_cast<uint8_t>(m);
                rank[m] = static_cast<int8_t>(n++);
            }
    }
};
const UpSets& TheUpSets() {
    static const UpSets sets;
    return sets;
}

int UpSetOf(const uint8_t* pieces) {
    int mask = 0;
    for (int i = 0; i < 8; ++i) mask |= (pieces[i] < 4 ? 1 : 0) << i;
    return TheUpSets().rank[mask];
}
void SetUpSet(uint8_t* pieces, int r) {
    const int mask = TheUpSets().mask[r];
    uint8_t up = 0, down = 4;
    for (int i = 0; i < 8; ++i) pieces[i] = (mask >> i & 1) ? up++ : down++;
}

// --- Tables ---------------------------------------------------------------

struct Tables {
    // Phase 1, 18 moves each; distances by [twist or flip * 495 + slice spot].
    MoveTable twist, flip, slice, sliceSpot;
    DistanceTable twistSpot, flipSpot, twistFlip;
    // Phase 2, ten moves each (kPhase2Moves); distances by [perm * 24 + slice order].
    MoveTable corner2, edge2, slice2, cornerSet2, edgeSet2;
    DistanceTable cornerSlice, edgeSlice;
    // ... and by [corner perm * 70 + edge set], [edge perm * 70 + corner set].
    DistanceTable cornerEdgeSet, edgeCornerSet;

    Tables() {
        std::array<int, kMoveCount> all{};
        for (int m = 0; m < kMoveCount; ++m) all[m] = m;
        twist = BuildMoveTable(kTwists, SetTwist, TwistOf, all);
        flip = BuildMoveTable(kFlips, SetFlip, FlipOf, all);
        slice = BuildMoveTable(kSlices, SetSlice, SliceOf, all);
        sliceSpot.resize(kSliceSpots * kMoveCount);
        for (int s = 0; s < kSliceSpots; ++s)
            for (int m = 0; m < kMoveCount; ++m)
                sliceSpot[s * kMoveCount + m] = slice[s * 24 * kMoveCount + m] / 24;
        twistSpot = DistanceTable(kTwists, kSliceSpots, twist, sliceSpot, kMoveCount);
        flipSpot = DistanceTable(kFlips, kSliceSpots, flip, sliceSpot, kMoveCount);
        twistFlip = DistanceTable(kTwists, kFlips, twist, flip, kMoveCount);

        corner2 = BuildMoveTable(kCornerPerms, SetCornerPerm, CornerPermOf, kPhase2Moves);
        edge2 = BuildMoveTable(kLayerEdgePerms, SetLayerEdgePerm, LayerEdgePermOf, kPhase2Moves);
        slice2 = BuildMoveTable(kSlicePerms, SetSlice, SliceOf, kPhase2Moves);
        cornerSlice = DistanceTable(kCornerPerms, kSlicePerms, corner2, slice2, 10);
        edgeSlice = DistanceTable(kLayerEdgePerms, kSlicePerms, edge2, slice2, 10);
        cornerSet2 = BuildMoveTable(
            kUpSets, [](CubieCube& c, int r) { SetUpSet(c.cp.data(), r); },
            [](const CubieCube& c) { return UpSetOf(c.cp.data()); }, kPhase2Moves);
        edgeSet2 = BuildMoveTable(
            kUpSets, [](CubieCube& c, int r) { SetUpSet(c.ep.data(), r); },
            [](const CubieCube& c) { return UpSetOf(c.ep.data()); }, kPhase2Moves);
        cornerEdgeSet = DistanceTable(kCornerPerms, kUpSets, corner2, edgeSet2, 10);
        edgeCornerSet = DistanceTable(kLayerEdgePerms, kUpSets, edge2, cornerSet2, 10);
    }

    size_t Bytes() const {
        size_t bytes = 0;
        for (const MoveTable* t :
             {&twist, &flip, &slice, &sliceSpot, &corner2, &edge2, &slice2, &cornerSet2, &edgeSet2})
            bytes += t->size() * sizeof(uint16_t);
        for (const DistanceTable* d : {&twistSpot, &flipSpot, &twistFlip, &cornerSlice, &edgeSlice,
                                       &cornerEdgeSet, &edgeCornerSet})
            bytes += d->Bytes();
        return bytes;
    }
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

// --- Search ---------------------------------------------------------------

// Of two moves in a row, the second turns another face, and of two opposite
// faces the one with the lower number comes first.
bool MayFollow(int last, int move) {
    if (last < 0) return true;
    const int a = FaceOfMove(last), b = FaceOfMove(move);
    return a != b && !(a % 3 == b % 3 && b < a);
}

class Search {
  public:
    Search(const Tables& t, const CubieCube& start, int maxLength)
        : t_(t), start_(start), maxLength_(maxLength) {}

    // The least phase-1 length the tables allow.
    int FirstDepth() const {
        return Phase1Estimate(TwistOf(start_), FlipOf(start_), SliceOf(start_) / 24);
    }

    // Tries the phase-1 solutions of exactly `depth1` turns.
    std::optional<std::vector<int>> TryDepth(int depth1) {
        if (depth1 < FirstDepth() || depth1 > maxLength_) return std::nullopt;
        if (!Phase1(TwistOf(start_), FlipOf(start_), SliceOf(start_), 0, depth1))
            return std::nullopt;
        return std::vector<int>(moves_.begin(), moves_.begin() + length_);
    }

  private:
    int Phase1Estimate(int twist, int flip, int spot) const {
        return std::max({t_.twistSpot.Get(twist * kSliceSpots + spot),
                         t_.flipSpot.Get(flip * kSliceSpots + spot),
                         t_.twistFlip.Get(twist * kFlips + flip)});
    }

    bool Phase1(int twist, int flip, int slice, int n, int togo) {
        if (togo == 0) {
            // Phase 1 ends on a quarter turn of R, F, L or B: any other last
            // move keeps the subgroup, so a shorter phase 1 was tried before.
            const int last = n > 0 ? moves_[n - 1] : -1;
            if (last >= 0 && (FaceOfMove(last) % 3 == kUp % 3 || last % 3 == 1)) return false;
            return StartPhase2(slice, n);
        }
        for (int m = 0; m < kMoveCount; ++m) {
            if (!MayFollow(n > 0 ? moves_[n - 1] : -1, m)) continue;
            const int slice1 = t_.slice[slice * kMoveCount + m];
            const int twist1 = t_.twist[twist * kMoveCount + m];
            if (t_.twistSpot.Get(twist1 * kSliceSpots + slice1 / 24) >= togo) continue;
            const int flip1 = t_.flip[flip * kMoveCount + m];
            if (t_.flipSpot.Get(flip1 * kSliceSpots + slice1 / 24) >= togo) continue;
            if (t_.twistFlip.Get(twist1 * kFlips + flip1) >= togo) continue;
            moves_[n] = m;
            if (Phase1(twist1, flip1, slice1, n + 1, togo - 1)) return true;
        }
        return false;
    }

    // The permutations of the pieces after the phase-1 turns, read from the
    // pieces only at the end of phase 1.
    std::array<uint8_t, 12> PermutedBy(const uint8_t* from, int count, int n, bool corners) const {
        std::array<uint8_t, 12> p{};
        std::copy(from, from + count, p.begin());
        for (int i = 0; i < n; ++i) {
            const CubieCube& move = FaceMove(moves_[i]);
            const uint8_t* by = corners ? move.cp.data() : move.ep.data();
            std::array<uint8_t, 12> next{};
            for (int k = 0; k < count; ++k) next[k] = p[by[k]];
            p = next;
        }
        return p;
    }

    // Where phase 2 stands: the coordinates of its tables.
    struct Phase2State {
        int corner, edge, slice, cornerSet, edgeSet;
        bool Solved() const { return corner == 0 && edge == 0 && slice == 0; }
    };

    int Phase2Estimate(const Phase2State& p) const {
        return std::max({t_.cornerSlice.Get(p.corner * kSlicePerms + p.slice),
                         t_.edgeSlice.Get(p.edge * kSlicePerms + p.slice),
                         t_.cornerEdgeSet.Get(p.corner * kUpSets + p.edgeSet),
                         t_.edgeCornerSet.Get(p.edge * kUpSets + p.cornerSet)});
    }

    bool StartPhase2(int slice, int n) {
        const int most = std::min(maxLength_ - n, kMostPhase2);
        const auto cp = PermutedBy(start_.cp.data(), 8, n, true);
        const int corner = PermRank(cp.data(), 8);
        if (t_.cornerSlice.Get(corner * kSlicePerms + slice) > most) return false;
        const auto ep = PermutedBy(start_.ep.data(), 12, n, false);
        const Phase2State p{corner, PermRank(ep.data(), 8), slice, UpSetOf(cp.data()),
                            UpSetOf(ep.data())};
        if (Phase2Estimate(p) > most) return false;
        return Phase2(p, n, most);
    }

    // Any phase-2 solution of at most `togo` turns.
    bool Phase2(const Phase2State& p, int n, int togo) {
        if (p.Solved()) {
            length_ = n;
            return true;
        }
        for (int j = 0; j < static_cast<int>(kPhase2Moves.size()); ++j) {
            const int m = kPhase2Moves[j];
            if (!MayFollow(n > 0 ? moves_[n - 1] : -1, m)) continue;
            const Phase2State next{t_.corner2[p.corner * 10 + j], t_.edge2[p.edge * 10 + j],
                                   t_.slice2[p.slice * 10 + j], t_.cornerSet2[p.cornerSet * 10 + j],
                                   t_.edgeSet2[p.edgeSet * 10 + j]};
            if (Phase2Estimate(next) >= togo) continue;
            moves_[n] = m;
            if (Phase2(next, n + 1, togo - 1)) return true;
        }
        return false;
    }

    const Tables& t_;
    const CubieCube start_;
    const int maxLength_;
    std::array<int, 64> moves_{};
    int length_ = 0;
};

// The state seen from another side, or inverted, and how a solution of what
// is seen solves the state itself.
struct View {
    CubieCube start;
    std::array<int, 6> face{0, 1, 2, 3, 4, 5};  // the state's face of each face seen
    bool inverse = false;

    std::vector<int> Original(const std::vector<int>& seen) const {
        std::vector<int> moves;
        for (int m : seen) moves.push_back(MoveOf(face[FaceOfMove(m)], m % 3));
        if (!inverse) return moves;
        // A solution of the inverse, read backwards and inverted, solves the state.
        std::vector<int> undone;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) undone.push_back(InverseMove(*it));
        return undone;
    }
};

int SolverFaceOf(Face face) {
    return static_cast<int>(std::string_view("URFDLB").find(LetterOf(face)));
}

// The state (or its inverse) after the whole cube turned a quarter about the
// axis of `axis`, its colours renamed so that the centres are at home again.
View MakeView(const CubieCube& state, std::optional<Face> axis, bool inverse) {
    View view{inverse ? state.Inverse() : state};
    view.inverse = inverse;
    if (!axis) return view;
    FaceletState seen = ToFacelets(view.start, 3), centres(3);
    TurnLayers(seen, *axis, 1, 3, 1);
    TurnLayers(centres, *axis, 1, 3, 1);
    std::array<uint8_t, 7> rename{};
    for (int f = 0; f < 6; ++f) {
        const Face here = static_cast<Face>(f);
        const uint8_t came = centres.At(FaceletNumber(3, here, 1, 1));
        rename[came] = static_cast<uint8_t>(f + 1);
        view.face[SolverFaceOf(here)] = SolverFaceOf(static_cast<Face>(came - 1));
    }
    for (uint8_t& colour : seen.Cells()) colour = rename[colour];
    view.start = FromFacelets(seen).value();
    return view;
}

}  // namespace

void PrepareTwoPhaseTables() { TheTables(); }

std::size_t TwoPhaseTableBytes() { return TheTables().Bytes(); }

std::optional<std::vector<int>> SolveTwoPhase(const CubieCube& state, int maxLength) {
    if (!state.IsReachable() || maxLength < 0) return std::nullopt;
    maxLength = std::min(maxLength, 40);
    // Six views of the state (each axis as the U-D axis, the state and its
    // inverse) searched side by side, phase-1 depth by phase-1 depth: one of
    // them mostly reaches the subgroup with room left for phase 2 much sooner
    // than the state as it stands.
    std::vector<View> views;
    std::vector<Search> searches;
    for (const std::optional<Face> axis :
         {std::optional<Face>(), std::optional(Face::R), std::optional(Face::F)})
        for (const bool inverse : {false, true}) views.push_back(MakeView(state, axis, inverse));
    // A symmetric state (the superflip) looks the same from several sides:
    // each look is searched once.
    for (size_t i = 0; i < views.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < i; ++k) seen = seen || views[k].start == views[i].start;
        if (seen) views.erase(views.begin() + static_cast<std::ptrdiff_t>(i--));
    }
    for (const View& v : views) searches.emplace_back(TheTables(), v.start, maxLength);
    for (int depth1 = 0; depth1 <= maxLength; ++depth1)
        for (size_t i = 0; i < views.size(); ++i)
            if (const auto moves = searches[i].TryDepth(depth1)) return views[i].Original(*moves);
    return std::nullopt;
}

}  // namespace murvo
