#pragma once

#include <QString>

class QWidget;
class QTextBrowser;

namespace murvo {

// The program's own help, in Japanese, opened at its contents.
QString HelpHtml();

// Shows the help window (one per main window), scrolled to the contents.
QTextBrowser* ShowHelp(QWidget* owner);

}  // namespace murvo
