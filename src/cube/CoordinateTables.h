#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/CubieCube.h"

// The tables of the random-state solvers: how each move changes a
// coordinate (a number standing for one aspect of a state, such as the
// corners' twists), and how far pairs of coordinates are from solved.
namespace murvo {

using MoveTable = std::vector<uint16_t>;  // [coordinate * moves + move]

// The coordinate `get` reads after each of `moves` (FaceMove numbers) from
// the state that `set` makes of each value 0 .. size-1.
template <typename Set, typename Get, typename Moves>
MoveTable BuildMoveTable(int size, Set set, Get get, const Moves& moves) {
    MoveTable table(static_cast<size_t>(size) * moves.size());
    for (int v = 0; v < size; ++v) {
        CubieCube c = CubieCube::Solved();
        set(c, v);
        for (size_t m = 0; m < moves.size(); ++m)
            table[v * moves.size() + m] = static_cast<uint16_t>(get(c.Then(FaceMove(moves[m]))));
    }
    return table;
}

// The distance in moves of every pair (a, b) of two coordinates, at index
// a * bSize + b, from the solved pair (0, 0): breadth first through their move
// tables, whose moves must include each move's inverse. Four bits a pair;
// every distance must be below 15.
class DistanceTable {
  public:
    DistanceTable() = default;
    DistanceTable(int aSize, int bSize, const MoveTable& aMoves, const MoveTable& bMoves,
                  int moves);

    int Get(uint32_t index) const { return nibbles_[index >> 1] >> (index & 1) * 4 & 0xF; }
    std::size_t Bytes() const { return nibbles_.size(); }

  private:
    static constexpr int kUnknown = 0xF;
    void Set(uint32_t index, int distance);

    std::vector<uint8_t> nibbles_;
};

}  // namespace murvo
