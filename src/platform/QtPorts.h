#pragma once

#include <QFileDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "model/Ports.h"

class QSoundEffect;
class QWidget;

namespace murvo {

// The system tick counter: milliseconds of the monotonic clock, cut to 32 bits.
class QtTickSource : public TickSource {
  public:
    uint32_t Now() const override;
};

// The local date and time of the system clock.
class QtCalendarClock : public CalendarClock {
  public:
    CalendarTime Now() const override;
};

// A folder named by its bytes, in a form Qt can open files under: its own
// name when that is UTF-8, else "/proc/self/fd/N" through a descriptor to it
// held open for the life of the process (a folder named in Shift_JIS bytes
// cannot be written as a QString). Empty when the folder cannot be opened.
QString FolderForQt(const std::string& folder);

// Implemented by sound sinks that can load a file ahead of its first play, so
// that the play itself returns at once.
class SoundPreloader {
  public:
    virtual ~SoundPreloader() = default;
    virtual void Preload(const std::string& path) = 0;
};

// WAVE files through QSoundEffect, one effect per path, kept for the life of
// the sink. Relative paths resolve against baseDir (the executable's folder by
// default). An empty path plays nothing; a missing or broken file plays nothing
// and says nothing. Qt is handed only a regular file of at most
// kMaxSoundBytes that the sink has opened itself (through the descriptor it
// keeps): Qt's loader opens its file with a blocking call, and a named pipe
// there would keep the program from ending.
class QtSoundSink : public QObject, public SoundSink, public SoundPreloader {
    Q_OBJECT

  public:
    static constexpr std::size_t kMaxSoundBytes = std::size_t{64} << 20;

    explicit QtSoundSink(QString baseDir = QString(), QObject* parent = nullptr);
    ~QtSoundSink() override;

    void PlayWave(const std::string& path) override;
    void PlayBeep(Beep beep) override;
    void Preload(const std::string& path) override;

    // The absolute file a path names, as used for loading.
    QString Resolve(const std::string& path) const;
    // The effect loaded for a path, or null; for tests and diagnostics.
    QSoundEffect* EffectFor(const std::string& path) const;

  private:
    QSoundEffect* Load(const std::string& path);

    struct Loaded {
        int fd = -1;  // the file as checked; Qt reads it through /proc/self/fd
        std::unique_ptr<QSoundEffect> effect;
    };
    QString baseDir_;
    std::map<std::string, Loaded> effects_;
    void* canberra_ = nullptr;  // ca_context*, created on the first beep
    bool canberraTried_ = false;
};

// A file-dialog filter of the ports ("Text (*.a;*.b)|*.a;*.b|All (*.*)|*.*")
// in Qt's form ("Text (*.a *.b);;All (*)"). Qt lists no file at all for the
// bar form, so every file dialog goes through this.
QString ToQtFilter(const std::string& filter);

// The dialog that OpenFile and SaveFile show, not yet shown.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                            const FileDialogSpec& spec);

// Message boxes and the standard file, folder and colour choosers.
class QtDialogs : public DialogPort {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text) override;
    Answer AskYesNo(const std::string& caption, const std::string& text) override;
    Answer AskOkCancel(const std::string& caption, const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
    std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
    std::optional<SavedFile> SaveFileAs(const FileDialogSpec& spec) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startDir) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    std::optional<std::string> AskText(const std::string& caption) override;

    // The text dialog lives with the windows above this folder: the program
    // hands it in at start. Without one, AskText answers as a cancel.
    using TextAsker = std::function<std::optional<std::string>(QWidget*, const std::string&)>;
    void SetTextAsker(TextAsker asker) { askText_ = std::move(asker); }

  private:
    QWidget* parent_;
    TextAsker askText_;
};

}  // namespace murvo
