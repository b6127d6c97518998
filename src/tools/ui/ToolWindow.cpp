#include "tools/ui/ToolWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

#include "platform/KeyGate.h"
#include "platform/Widgets.h"

namespace murvo {

void PrepareToolWindow(QDialog* dialog, const QString& name, const QString& caption,
                       QSize clientSize) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setFont(TahomaPx(11));
    dialog->setFixedSize(clientSize);
    // The main window is hidden while a tool is open: closing the tool is not
    // closing the program.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    KeyGate::Instance();  // a held key acts once here too
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog->move(area.center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
    }
}

QSpinBox* MakeSpinner(QWidget* parent, const QString& spinName, const QString& fieldName,
                      int minimum, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(spinName);
    spin->setRange(minimum, maximum);
    if (auto* field = spin->findChild<QLineEdit*>()) field->setObjectName(fieldName);
    return spin;
}

void ReportToolWrite(const ToolContext& context, bool ok, const std::string& message) {
    if (!ok) context.dialogs.ShowMessage(message);
}

}  // namespace murvo
