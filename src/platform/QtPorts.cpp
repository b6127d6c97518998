#include "platform/QtPorts.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QUrl>
#include <chrono>

#ifdef MURVO_HAVE_CANBERRA
#include <canberra.h>
#endif

#include "storage/SafeFile.h"

namespace murvo {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace

QString FolderForQt(const std::string& folder) {
    const QString text = FromUtf8(folder);
    if (ToUtf8(text) == folder) return text;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

uint32_t QtTickSource::Now() const {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CalendarTime QtCalendarClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

QtSoundSink::QtSoundSink(QString baseDir, QObject* parent)
    : QObject(parent), baseDir_(std::move(baseDir)) {
    if (baseDir_.isEmpty()) baseDir_ = QCoreApplication::applicationDirPath();
}

QtSoundSink::~QtSoundSink() {
#ifdef MURVO_HAVE_CANBERRA
    if (canberra_) ca_context_destroy(static_cast<ca_context*>(canberra_));
#endif
    for (auto& [path, loaded] : effects_) {
        loaded.effect.reset();
        ::close(loaded.fd);
    }
}

QString QtSoundSink::Resolve(const std::string& path) const {
    const QString p = FromUtf8(path);
    if (QFileInfo(p).isAbsolute()) return QDir::cleanPath(p);
    return QDir::cleanPath(QDir(baseDir_).absoluteFilePath(p));
}

QSoundEffect* QtSoundSink::EffectFor(const std::string& path) const {
    auto it = effects_.find(path);
    return it == effects_.end() ? nullptr : it->second.effect.get();
}

QSoundEffect* QtSoundSink::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    if (QSoundEffect* e = EffectFor(path)) return e;
    // Nothing that is not a regular file of a sane size reaches Qt; a file
    // that is not there yet is tried again at the next play.
    const OpenedFile file =
        OpenRegularFile(QFile::encodeName(Resolve(path)).toStdString(), kMaxSoundBytes);
    if (file.Fd < 0) return nullptr;
    Loaded loaded{file.Fd, std::make_unique<QSoundEffect>()};
    // Loading runs on the event loop; a file that is no WAVE ends in status
    // Error and then plays nothing.
    loaded.effect->setSource(QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(file.Fd)));
    return effects_.emplace(path, std::move(loaded)).first->second.effect.get();
}

void QtSoundSink::Preload(const std::string& path) { Load(path); }

void QtSoundSink::PlayWave(const std::string& path) {
    QSoundEffect* e = Load(path);
    if (!e || e->status() == QSoundEffect::Error) return;
    e->play();
}

void QtSoundSink::PlayBeep(Beep beep) {
#ifdef MURVO_HAVE_CANBERRA
    if (!canberraTried_) {
        canberraTried_ = true;
        ca_context* ctx = nullptr;
        if (ca_context_create(&ctx) == CA_SUCCESS) canberra_ = ctx;
    }
    if (canberra_) {
        const char* id = beep == Beep::Warning       ? "dialog-warning"
                         : beep == Beep::Information ? "dialog-information"
                                                     : "bell";
        if (ca_context_play(static_cast<ca_context*>(canberra_), 0, CA_PROP_EVENT_ID, id,
                            nullptr) == CA_SUCCESS)
            return;
    }
#else
    (void)beep;
#endif
    QApplication::beep();
}

void QtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, QGuiApplication::applicationDisplayName(), FromUtf8(text),
                             QMessageBox::Ok);
}

Answer QtDialogs::AskYesNo(const std::string& caption, const std::string& text) {
    const auto r = QMessageBox::question(parent_, FromUtf8(caption), FromUtf8(text),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::AskOkCancel(const std::string& caption, const std::string& text) {
    const auto r =
        QMessageBox::question(parent_, FromUtf8(caption), FromUtf8(text),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return r == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString ToQtFilter(const std::string& filter) {
    const QStringList parts = FromUtf8(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        // The shown text may carry its own "(*.a;*.b)"; Qt would read the
        // patterns from there, so it gives way to the converted list.
        static const QRegularExpression shownPatterns(R"(\s*\([^()]*\)\s*$)");
        text.remove(shownPatterns);
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
            patterns << (p.trimmed() == "*.*" ? QString("*") : p.trimmed());
        if (patterns.isEmpty()) continue;
        out << text + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                            const FileDialogSpec& spec) {
    auto dialog = std::make_unique<QFileDialog>(parent, FromUtf8(spec.Title),
                                                FromUtf8(spec.StartDir), ToQtFilter(spec.Filter));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    QString ext = FromUtf8(spec.DefaultExt);
    if (ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dialog->setDefaultSuffix(ext);
    return dialog;
}

namespace {

std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                         const FileDialogSpec& spec) {
    const auto dialog = MakeFileDialog(parent, mode, spec);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return ToUtf8(dialog->selectedFiles().constFirst());
}

}  // namespace

std::optional<std::string> QtDialogs::OpenFile(const FileDialogSpec& spec) {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, spec);
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogSpec& spec) {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, spec);
}

std::optional<SavedFile> QtDialogs::SaveFileAs(const FileDialogSpec& spec) {
    const auto dialog = MakeFileDialog(parent_, QFileDialog::AcceptSave, spec);
    // The extension added to a bare name follows the chosen pair.
    auto suffixOf = [](const QString& nameFilter) {
        static const QRegularExpression first(R"(\(\*\.([^ )*]+))");
        const auto m = first.match(nameFilter);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    QObject::connect(
        dialog.get(), &QFileDialog::filterSelected, dialog.get(),
        [&dialog, suffixOf](const QString& f) { dialog->setDefaultSuffix(suffixOf(f)); });
    if (!dialog->nameFilters().isEmpty())
        dialog->setDefaultSuffix(suffixOf(dialog->nameFilters().constFirst()));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const int filter =
        static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
    return SavedFile{ToUtf8(dialog->selectedFiles().constFirst()), filter};
}

std::optional<std::string> QtDialogs::ChooseFolder(const std::string& title,
                                                   const std::string& startDir) {
    const QString dir =
        QFileDialog::getExistingDirectory(parent_, FromUtf8(title), FromUtf8(startDir),
                                          QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (dir.isEmpty()) return std::nullopt;
    return ToUtf8(dir);
}

std::optional<uint32_t> QtDialogs::ChooseColour(uint32_t initial) {
    // The colour value is 0x00BBGGRR.
    const QColor start(int(initial & 0xff), int((initial >> 8) & 0xff),
                       int((initial >> 16) & 0xff));
    const QColor c = QColorDialog::getColor(start, parent_);
    if (!c.isValid()) return std::nullopt;
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

std::optional<std::string> QtDialogs::AskText(const std::string& caption) {
    if (!askText_) return std::nullopt;
    return askText_(parent_, caption);
}

}  // namespace murvo
