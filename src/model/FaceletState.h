#pragma once

#include <cstdint>
#include <vector>

namespace murvo {

// Colour index of a facelet: the face it sits on when solved.
enum FaceColour : uint8_t { kU = 1, kL = 2, kF = 3, kR = 4, kB = 5, kD = 6 };

// A cube of order n as 6*n*n colour indices, numbered 1..6n^2 face by face
// (U, L, F, R, B, D) and row by row as drawn in the net.
class FaceletState {
  public:
    explicit FaceletState(int order = 3);

    int Order() const { return order_; }
    int Count() const { return static_cast<int>(cells_.size()); }

    // Facelet numbers are 1-based, as in the net.
    uint8_t At(int number) const { return cells_[number - 1]; }
    void Set(int number, uint8_t colour) { cells_[number - 1] = colour; }

    void Reset();  // back to solved: facelet k holds 1 + (k-1)/n^2
    bool IsSolved() const;

    const std::vector<uint8_t>& Cells() const { return cells_; }
    std::vector<uint8_t>& Cells() { return cells_; }

    bool operator==(const FaceletState&) const = default;

  private:
    int order_;
    std::vector<uint8_t> cells_;
};

}  // namespace murvo
