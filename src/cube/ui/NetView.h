#pragma once

#include <QFrame>
#include <vector>

#include "cube/FaceColours.h"
#include "model/FaceletState.h"
#include "model/PageState.h"

namespace murvo {

// A page's coloured net: the lowered container "Pan<i>" holding one raised
// square panel "Pan<k>C<n>" per facelet, placed as a cross.
class NetView : public QFrame {
    Q_OBJECT

  public:
    NetView(PuzzleKind kind, QWidget* parent);

    // Paints each facelet in its colour of the scheme; a facelet whose index
    // lies outside 1..6 keeps the colour it had.
    void Show(const FaceletState& facelets, const FaceColours& scheme);

  private:
    std::vector<QFrame*> cells_;
};

}  // namespace murvo
