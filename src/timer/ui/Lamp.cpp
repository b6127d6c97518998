#include "timer/ui/Lamp.h"

#include <QPainter>

namespace murvo {

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    setFixedSize(20, 20);
    colour_ = darkColour();
}

QColor Lamp::darkColour() const { return palette().color(QPalette::Button); }

void Lamp::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.setBrush(colour_);
    p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
}

}  // namespace murvo
