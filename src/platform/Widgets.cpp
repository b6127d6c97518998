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
#include <QStyleOptionFrame>
#include <QVariant>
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

void GiveActionShortcutsPrecedence(QWidget* window, QWidget* root) {
    auto* filter = new ActionKeysFirst(window);
    for (QLineEdit* edit : (root ? root : window)->findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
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

int TextRoom(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int margin = label->margin();
        int indent = label->indent();
        if (indent < 0)  // Qt's own rule: half an x for a framed label
            indent = label->frameWidth() > 0
                         ? QFontMetrics(label->font()).horizontalAdvance('x') / 2
                         : 0;
        const bool sideAligned = label->alignment() & (Qt::AlignLeft | Qt::AlignRight);
        return label->contentsRect().width() - 2 * margin - (sideAligned ? indent : 0);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth = edit->hasFrame()
                            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
                            : 0;
        const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        const QMargins m = edit->textMargins();
        return r.width() - m.left() - m.right() - 2 * 2;  // QLineEdit's own side margins
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return CaptionRoom(button);
    return -1;
}

namespace {

QString ShownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(QLatin1Char('&'));
    return {};
}

int Advance(const QFont& font, const QString& text) {
    const QFontMetrics m(font);
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, m.horizontalAdvance(line));
    return widest;
}

}  // namespace

int TextAdvance(const QWidget* widget) {
    if (TextRoom(widget) < 0) return -1;
    return Advance(widget->font(), ShownText(widget));
}

void FitText(QWidget* widget) {
    const QVariant made = widget->property("murvoMadeFont");
    if (made.isValid())
        widget->setFont(made.value<QFont>());
    else
        widget->setProperty("murvoMadeFont", widget->font());
    const QString text = ShownText(widget);
    const int room = TextRoom(widget);
    QFont f = widget->font();
    if (text.isEmpty() || room <= 0 || Advance(f, text) <= room) return;
    // A slightly narrower face reads better than a smaller one.
    f.setStretch(std::max(75, room * 100 / Advance(f, text)));
    const int smallest = std::max(8, f.pixelSize() * 3 / 4);
    while (Advance(f, text) > room && f.pixelSize() > smallest) f.setPixelSize(f.pixelSize() - 1);
    widget->setFont(f);
    if (Advance(f, text) <= room) return;
    // A field scrolls under the cursor; a label is cut with an ellipsis.
    widget->setToolTip(text);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, room));
}

namespace {

// Fits a field again once a layout has given it its size.
class RefitOnResize : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) FitText(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void KeepFieldTextsFitted(QWidget* root) {
    auto* refit = new RefitOnResize(root);
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        FitText(edit);
        edit->installEventFilter(refit);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
            edit->setToolTip(QString());
            FitText(edit);
        });
    }
}

void SetFittedText(QLabel* label, const QString& text) {
    label->setToolTip(QString());
    label->setText(text);
    FitText(label);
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
