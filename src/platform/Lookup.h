#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

namespace murvo {

// The child control of that name and type. Controls are made by the program
// itself, so a missing one is a bug: it throws (and asserts in debug builds)
// rather than letting the caller act on nothing.
template <class T>
T* Need(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    Q_ASSERT_X(found, "Need", qPrintable("no control " + name));
    if (!found) throw std::logic_error("no control " + name.toStdString());
    return found;
}

}  // namespace murvo
