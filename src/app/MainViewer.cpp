// The picture viewer opened from the main window on the page's scramble.
#include <QAction>
#include <QPushButton>

#include "app/Main.h"
#include "viewer/ViewerSteps.h"
#include "viewer/ui/PictureScramble.h"

namespace murvo {

void TForm1::Action10Execute() {
    const auto kind = ActiveKind();
    // The fewest-moves page has no picture set: nothing opens there.
    if (const auto order = kind ? ViewerOrderFor(*kind) : std::nullopt) {
        TForm4 viewer(*order, this);
        viewer.move(pos() + QPoint(24, 24));
        viewer.LoadSteps(state_.Pages.Page(*kind).ScrambleText);
        viewer.exec();
    }
    activateWindow();
    FocusAfterScramble();
}

}  // namespace murvo
