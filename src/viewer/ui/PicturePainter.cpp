#include "viewer/ui/PicturePainter.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/Widgets.h"

namespace murvo {
namespace {

QColor FillOf(ScenePaint paint) {
    switch (paint) {
        case ScenePaint::Body:
            return Qt::black;
        case ScenePaint::LightSticker:
            return Qt::white;
        case ScenePaint::GreySticker:
            return QColor(170, 170, 170);
        case ScenePaint::Arrow:
            return QColor(230, 0, 0);
    }
    return Qt::black;
}

}  // namespace

QImage PaintPicture(const PictureScene& scene) {
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ScenePolygon& polygon : scene.polygons) {
        QPolygonF points;
        for (const Point2& pt : polygon.points) points << QPointF(pt.x, pt.y);
        const QColor fill = FillOf(polygon.paint);
        // Body faces are outlined in their own colour so that no seam shows
        // between neighbours; arrows get a thin dark edge against the stickers.
        QPen pen(polygon.paint == ScenePaint::Arrow ? QColor(120, 0, 0) : fill);
        pen.setWidthF(polygon.paint == ScenePaint::Body ? 1.0 : 0.6);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(polygon.paint == ScenePaint::Body || polygon.paint == ScenePaint::Arrow
                     ? pen
                     : QPen(Qt::NoPen));
        p.setBrush(fill);
        p.drawPolygon(points);
    }
    if (!scene.angle.empty()) {
        p.setPen(Qt::black);
        p.setFont(TahomaPx(12, true));
        p.drawText(QRect(40, 0, kPictureSize - 41, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(scene.angle));
    }
    return image;
}

QImage PictureImage(int order, int index) { return PaintPicture(DescribePicture(order, index)); }

}  // namespace murvo
