#pragma once

class QCoreApplication;

namespace murvo {

// Qt's own dialogs (the file and colour choosers, the buttons of the
// question boxes) speak Japanese like the rest of the program. False when
// Qt's Japanese translations are not installed; the texts stay English.
bool InstallQtJapanese(QCoreApplication& app);

}  // namespace murvo
