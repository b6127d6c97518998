#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace murvo::testing {

// Hands the modal box that the next call opens to `inspect` (which may answer
// it), then closes whatever box is still open, so that a box without the
// expected button fails the test at once instead of waiting for a click.
inline void OnNextModal(std::function<void(QWidget*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        if (QWidget* box = QApplication::activeModalWidget()) inspect(box);
        QTimer::singleShot(0, [] {
            for (int i = 0; i < 8; ++i) {
                QWidget* left = QApplication::activeModalWidget();
                if (!left) break;
                if (auto* d = qobject_cast<QDialog*>(left))
                    d->reject();
                else
                    left->close();
            }
        });
    });
}

}  // namespace murvo::testing
