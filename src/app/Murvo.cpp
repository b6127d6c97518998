// The program entry: one instance, the main window, the message loop.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>

#include "app/Main.h"
#include "platform/QtPorts.h"
#include "platform/SessionSignals.h"
#include "platform/SingleInstance.h"
#include "platform/Widgets.h"
#include "storage/JSCC.h"

namespace {

// An error that escapes a handler is shown and the program goes on.
class MurvoApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8(e.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(), QString());
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    murvo::SingleInstance instance(murvo::SingleInstance::LockPathFor("Murvo"));
    if (!instance.TryAcquire()) return -1;

    MurvoApplication app(argc, argv);
    app.setApplicationName("Ralvenix");
    murvo::InstallFontSubstitutes();

    murvo::QtTickSource ticks;
    murvo::QtSoundSink sound;
    murvo::QtDialogs dialogs;
    // The imports' text dialog lives above the platform folder.
    dialogs.SetTextAsker(&murvo::TForm3::AskText);
    murvo::QtCalendarClock calendar;
    const murvo::AppPorts ports{&ticks, &sound, &dialogs, &calendar};

    murvo::TForm1 form(ports, QCoreApplication::applicationFilePath().toStdString());
    dialogs.SetParent(&form);
    murvo::InstallSessionSignals(&form);
    if (QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().topLeft());
    form.show();
    app.exec();

    instance.Release();
    return 0;
}
