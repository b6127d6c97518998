#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace murvo {

// Keeps a held key from acting twice in a window: its auto-repeats never reach
// a control or a shortcut of the window, and a key that was already down when
// the window opened does nothing, not even at its release. Install it right
// after the window is created; it ends with the window.
class HeldKeyGuard : public QObject {
    Q_OBJECT

  public:
    enum class Repeats {
        None,        // no auto-repeat at all (windows of buttons and spinners)
        EditingOnly  // repeats of editing keys pass; Return, Enter, Space and Escape never
    };
    explicit HeldKeyGuard(QWidget* window, Repeats repeats = Repeats::None);
    ~HeldKeyGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool InWindow(QObject* watched) const;

    QPointer<QWidget> window_;
    Repeats repeats_;
    QSet<int> pressedHere_;  // keys pressed since the window opened
};

}  // namespace murvo
