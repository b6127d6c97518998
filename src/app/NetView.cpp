// The coloured nets: one raised square panel per facelet.
#include <QFrame>

#include "app/Main.h"
#include "app/MainViews.h"
#include "app/Widgets.h"
#include "cube/NetLayout.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

QColor FromColourRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace

void TForm1::BuildNet(PuzzleKind kind, QWidget* upper) {
    PageViews& v = views_->pages[kind];
    v.net = MakePanel(upper, QString::fromStdString(NetPanelName(kind)),
                      QRect(kNetLeft, kNetTop, kNetWidth, kNetHeight), true);
    v.net->setStatusTip("参考キューブ");
    const int n = NetOrder(kind);
    for (int number = 1; number <= 6 * n * n; ++number) {
        const PanelPlace place = FaceletPanelPlace(kind, number);
        QFrame* cell = MakePanel(v.net, QString::fromStdString(FaceletPanelName(kind, number)),
                                 QRect(place.left, place.top, place.size, place.size), false);
        cell->setAutoFillBackground(true);
        v.cells.push_back(cell);
    }
}

void TForm1::PaintNet(PuzzleKind kind, bool reset) {
    PuzzlePage& page = pages_.Page(kind);
    if (reset) page.Facelets.Reset();
    // Read afresh on every paint, so a hand edit shows at the next repaint.
    const FaceColours scheme = ReadFaceColours(SettingsFilePath(), KindNumber(kind));
    std::vector<QFrame*>& cells = views_->pages[kind].cells;
    const int count = std::min<int>(page.Facelets.Count(), int(cells.size()));
    for (int f = 1; f <= count; ++f) {
        const std::optional<uint32_t> colour = FaceletColour(scheme, page.Facelets.At(f));
        if (!colour) continue;
        QFrame* cell = cells[f - 1];
        const QColor c = FromColourRef(*colour);
        QPalette pal = cell->palette();
        if (pal.color(QPalette::Window) == c) continue;
        pal.setColor(QPalette::Window, c);
        cell->setPalette(pal);
    }
}

}  // namespace murvo
