#include "cube/ui/NetView.h"

#include "cube/NetLayout.h"
#include "platform/Widgets.h"

namespace murvo {

namespace {

QColor FromColourRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void StyleAsPanel(QFrame* frame, bool lowered) {
    frame->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    frame->setLineWidth(1);
}

}  // namespace

NetView::NetView(PuzzleKind kind, QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromStdString(NetPanelName(kind)));
    setGeometry(kNetLeft, kNetTop, kNetWidth, kNetHeight);
    StyleAsPanel(this, true);
    setStatusTip("参考キューブ");
    const int n = NetOrder(kind);
    for (int number = 1; number <= 6 * n * n; ++number) {
        const PanelPlace place = FaceletPanelPlace(kind, number);
        QFrame* cell = MakePanel(this, QString::fromStdString(FaceletPanelName(kind, number)),
                                 QRect(place.left, place.top, place.size, place.size), false);
        cell->setAutoFillBackground(true);
        cells_.push_back(cell);
    }
}

void NetView::Show(const FaceletState& facelets, const FaceColours& scheme) {
    const int count = std::min<int>(facelets.Count(), int(cells_.size()));
    for (int f = 1; f <= count; ++f) {
        const std::optional<uint32_t> colour = FaceletColour(scheme, facelets.At(f));
        if (!colour) continue;
        QFrame* cell = cells_[f - 1];
        const QColor c = FromColourRef(*colour);
        QPalette pal = cell->palette();
        if (pal.color(QPalette::Window) == c) continue;
        pal.setColor(QPalette::Window, c);
        cell->setPalette(pal);
    }
}

}  // namespace murvo
