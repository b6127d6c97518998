// The texts a window shows that its controls cut: every label, field and
// button caption on show under `root`, measured in its own font against the
// room its control gives it.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "platform/Widgets.h"

namespace murvo::testing {

inline QStringList CutTexts(QWidget* root, const QStringList& scrolling = {}) {
    QStringList cut;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (w != root && !w->isVisibleTo(root)) continue;
        if (scrolling.contains(w->objectName())) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            if (l->wordWrap() || l->textFormat() == Qt::RichText || l->text().contains('<'))
                continue;
        const int room = TextRoom(w), advance = TextAdvance(w);
        if (room < 0 || advance <= room) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        cut << QStringLiteral("%1 \"%2\" %3 > %4")
                   .arg(w->objectName(), text)
                   .arg(advance)
                   .arg(room);
    }
    return cut;
}

}  // namespace murvo::testing
