#include "model/FaceletState.h"

namespace murvo {

FaceletState::FaceletState(int order) : order_(order), cells_(6 * order * order) { Reset(); }

void FaceletState::Reset() {
    const int perFace = order_ * order_;
    for (int k = 0; k < Count(); ++k) cells_[k] = static_cast<uint8_t>(1 + k / perFace);
}

bool FaceletState::IsSolved() const {
    const int perFace = order_ * order_;
    for (int k = 0; k < Count(); ++k)
        if (cells_[k] != 1 + k / perFace) return false;
    return true;
}

}  // namespace murvo
