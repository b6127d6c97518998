#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace murvo {

// Keeps a held key from acting twice in a window: its auto-repeats never reach
// a control, a shortcut or a box of the window, and a key that was already
// down when the window opened does nothing, not even at its release. Install
// it right after the window is created; it ends with the window.
class HeldKeyGuard : public QObject {
    Q_OBJECT

  public:
    explicit HeldKeyGuard(QWidget* window);
    ~HeldKeyGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool InWindow(QObject* watched) const;

    QPointer<QWidget> window_;
    QSet<int> pressedHere_;  // keys pressed since the window opened
};

}  // namespace murvo
