#pragma once

#include <QColor>
#include <QWidget>

namespace murvo {

// One of the two round stack-timer lamps: a filled circle with a 2-pixel pen.
class Lamp : public QWidget {
    Q_OBJECT

  public:
    explicit Lamp(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    // The colour of a dark lamp: the window face colour.
    QColor darkColour() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

}  // namespace murvo
