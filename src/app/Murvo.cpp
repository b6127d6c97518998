// The program entry: one instance, the main window, the message loop.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>

#include "app/Main.h"
#include "history/RecordKeeper.h"
#include "jscc/ui/JSCC.h"
#include "platform/FontWarmup.h"
#include "platform/QtPorts.h"
#include "platform/SessionSignals.h"
#include "platform/Translations.h"
#include "platform/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/FilePaths.h"
#include "storage/FolderLock.h"
#include "storage/SafeFile.h"
#include "storage/SingleInstance.h"

namespace {

// What the help says of a second copy (HelpWindow, "起動と画面").
constexpr const char* kOneCopyMessage = "プログラムは同時に1つしか起動できません。";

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
    // Fontconfig reads its files while the single-instance check runs and
    // the application connects to the display.
    murvo::FontWarmup fonts;
    murvo::SingleInstance instance(murvo::SingleInstance::LockPathFor("Murvo"));
    const auto lock = instance.Acquire();
    if (lock == murvo::SingleInstance::Outcome::HeldElsewhere) return -1;

    MurvoApplication app(argc, argv);
    app.setApplicationName("Ralvenix");
    murvo::InstallQtJapanese(app);
    murvo::InstallFontSubstitutes();
    fonts.Finish();

    murvo::QtDialogs dialogs;
    // The files are found from the executable's path; without it they would
    // land wherever the program was started from.
    const std::string exePath = murvo::RunningExecutablePath();
    if (lock != murvo::SingleInstance::Outcome::Acquired) {
        dialogs.ShowMessage("起動の確認に使うファイルを使えないため、起動できません。\n" +
                            instance.Error());
        return 1;
    }
    if (exePath.empty()) {
        dialogs.ShowMessage("プログラムの場所が分からないため、起動できません。");
        return 1;
    }
    // Beside the executable in a portable folder, else in the user's data folder.
    const murvo::DataPlace place = murvo::ChooseDataPlace(exePath);
    if (const murvo::FileResult r = murvo::PrepareDataFolder(place); !r) {
        dialogs.ShowMessage("データを保存するフォルダーを用意できないため、起動できません。\n" +
                            r.Path + "\n" + r.Reason);
        return 1;
    }
    // The folder's own lock: the single-instance lock above lies in the
    // session's runtime folder, which another session, a cron job or a
    // script shell does not share. Whoever else writes these records (a
    // window started elsewhere, murvo-cli import) holds this one.
    murvo::FolderLock folder(murvo::FolderLock::PathFor(place.FilesBase));
    switch (folder.Acquire(murvo::FolderLock::Mode::Exclusive)) {
        case murvo::FolderLock::Outcome::Acquired:
        case murvo::FolderLock::Outcome::Unavailable:  // a folder nobody can write to
            break;
        case murvo::FolderLock::Outcome::HeldElsewhere:
            dialogs.ShowMessage(std::string(kOneCopyMessage) + "\n" + folder.Path() +
                                " の記録は、ほかのプログラム (別に起動したもの、または "
                                "murvo-cli import) が使っています。");
            return -1;
        case murvo::FolderLock::Outcome::Failed:
            dialogs.ShowMessage("記録のロックに使うファイルを使えないため、起動できません。\n" +
                                folder.Error());
            return 1;
    }
    // Temporary files of saves cut short by a kill; no other copy is saving now.
    murvo::RemoveLeftoversOfKilledSaves(place.FilesBase);

    murvo::QtTickSource ticks;
    const std::string programFiles = murvo::ProgramFilesFolder(exePath);
    murvo::QtSoundSink sound(murvo::FolderForQt(programFiles));
    // The imports' text dialog lives above the platform folder.
    dialogs.SetTextAsker(&murvo::TForm3::AskText);
    murvo::QtCalendarClock calendar;
    const murvo::AppPorts ports{ticks, sound, dialogs, &calendar};

    // The hidden pages are made after the first paint.
    murvo::TForm1 form(ports, place, programFiles, nullptr,
                       murvo::TForm1::PageBuilding::VisibleFirst);
    dialogs.SetParent(&form);
    murvo::InstallSessionSignals(&form);
    if (QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().topLeft());
    form.show();
    app.exec();

    folder.Release();
    instance.Release();
    return 0;
}
