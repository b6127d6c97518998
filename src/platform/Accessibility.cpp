#include "platform/Accessibility.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace murvo {

namespace {

// The caption label standing right above a value label in the same parent.
const QLabel* CaptionAbove(const QLabel* value) {
    const QWidget* parent = value->parentWidget();
    if (!parent) return nullptr;
    for (const QLabel* other : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (other == value || other->text().isEmpty()) continue;
        const QRect a = other->geometry(), b = value->geometry();
        if (a.left() == b.left() && a.bottom() + 1 == b.top() && a.width() == b.width())
            return other;
    }
    return nullptr;
}

QString HintOfAncestors(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->statusTip().isEmpty()) return p->statusTip();
    return {};
}

}  // namespace

void GiveAccessibleNames(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->accessibleDescription().isEmpty()) continue;
            QString what = label->statusTip();
            if (const QLabel* caption = CaptionAbove(label); what.isEmpty() && caption) {
                const auto* group = qobject_cast<const QGroupBox*>(label->parentWidget());
                what = (group ? group->title() + " " : QString()) + caption->text();
            }
            if (what.isEmpty()) what = HintOfAncestors(label);
            if (!what.isEmpty()) label->setAccessibleDescription(what);
            continue;
        }
        if (!w->accessibleName().isEmpty()) continue;
        QString name = w->statusTip();
        if (name.isEmpty()) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (button && !button->text().isEmpty()) continue;  // its caption says it
            name = HintOfAncestors(w);
        }
        if (!name.isEmpty()) w->setAccessibleName(name);
    }
}

}  // namespace murvo
