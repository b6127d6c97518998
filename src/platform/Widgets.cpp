#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace murvo {

namespace {

// Declines a field's claim on a key that an enabled action of the window
// holds as its shortcut, so that the shortcut acts.
class ActionKeysFirst : public QObject {
  public:
    explicit ActionKeysFirst(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (const QAction* action : window_->actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

void GiveActionShortcutsPrecedence(QWidget* window) {
    auto* filter = new ActionKeysFirst(window);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(filter);
}

void InstallFontSubstitutes() {
    // Noto Sans CJK JP carries the Japanese glyphs; DejaVu Sans fills the rest.
    const QStringList sans = {"Noto Sans CJK JP", "DejaVu Sans"};
    QFont::insertSubstitutions("Tahoma", sans);
    QFont::insertSubstitutions("Arial", sans);
}

QFont TahomaPx(int pixels, bool bold) {
    QFont f("Tahoma");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont ArialPx(int pixels, bool bold) {
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                  Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    l->setAlignment(align);
    return l;
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& rect, bool lowered) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    f->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    f->setLineWidth(1);
    return f;
}

}  // namespace murvo

namespace murvo {

int CaptionRoom(const QAbstractButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = button->rect();
    const QStyle* style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    return contents.width() - 2;  // a pixel of air on either side
}

void FitCaption(QAbstractButton* button) {
    button->setFont(QFont());  // back to the window's font
    const QString text = button->text().remove(QLatin1Char('&'));
    const int room = CaptionRoom(button);
    QFont f = button->font();
    auto advance = [&] { return QFontMetrics(f).horizontalAdvance(text); };
    if (text.isEmpty() || room <= 0 || advance() <= room) return;
    // A slightly narrower face reads better than a smaller one.
    f.setStretch(std::max(75, room * 100 / advance()));
    while (advance() > room && f.pixelSize() > 6) f.setPixelSize(f.pixelSize() - 1);
    button->setFont(f);
}

void BindButton(QAbstractButton* button, QAction* action, bool followEnabled) {
    auto sync = [button, action, followEnabled] {
        button->setText(action->text());
        FitCaption(button);
        button->setStatusTip(action->statusTip());
        button->setVisible(action->isVisible());
        if (followEnabled) button->setEnabled(action->isEnabled());
    };
    sync();
    QObject::connect(action, &QAction::changed, button, sync);
    QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
}

}  // namespace murvo
