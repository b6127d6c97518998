#include "cli/HistoryCommands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <variant>

#include "history/Backups.h"
#include "history/RecordKeeper.h"
#include "history/SolveTransfer.h"
#include "storage/FilePaths.h"
#include "storage/FolderLock.h"
#include "storage/RecordData.h"
#include "storage/SettingsFile.h"
#include "storage/SingleInstance.h"

namespace murvo::cli {
namespace {

// "3", "3x3" or "3x3x3".
PuzzleKind ParsePage(std::string_view text) {
    for (PuzzleKind kind : kCubeKinds)
        if (text == LabelPrefix(kind) || text == FileSection(kind) || text == TabCaption(kind))
            return kind;
    throw CommandError{kBadInput, "wrong page \"" + std::string(text) + "\": use 2, 3, 4 or 5"};
}

// A reader of a folder's records holds its lock shared, so that no writer
// starts under it; while a writer holds it (the window runs) it reads all
// the same: the files are only ever replaced whole, and read again when they
// change under the reader.
void LockForReading(FolderLock& lock) { (void)lock.Acquire(FolderLock::Mode::Shared); }

// The program's pages as it would show them: settings applied, records and
// history loaded.
struct Folder {
    explicit Folder(std::string_view dir) : executable(std::string(dir) + "/murvo") {
        TimerSettings timer;
        DisplaySettings display;
        ApplySettingsToPages(ReadSettings(SettingsPath(executable)), pages, timer, display);
        if (FileResult r = LoadRecordData(RecordDataPath(executable), pages); !r)
            throw CommandError{kFileError, r.Message()};
        if (FileResult r = LoadHistory(HistoryPath(executable), history); !r)
            throw CommandError{kFileError, r.Message()};
        history.Align(pages);
    }
    std::string executable;
    PageSet pages;
    SolveHistory history;
};

}  // namespace

void RunExport(const std::vector<std::string_view>& args) {
    std::vector<std::string_view> plain;
    std::optional<ExportFormat> format;
    std::optional<std::string> output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format" || args[i] == "--output") {
            if (i + 1 == args.size())
                throw CommandError{kBadInput, std::string(args[i]) + " needs a value"};
            const std::string_view value = args[++i];
            if (args[i - 1] == "--output") {
                output = std::string(value);
            } else if (value == "cstimer") {
                format = ExportFormat::CsTimer;
            } else if (value == "csv") {
                format = ExportFormat::Csv;
            } else {
                throw CommandError{
                    kBadInput, "wrong format \"" + std::string(value) + "\": use cstimer or csv"};
            }
        } else if (args[i].starts_with("--")) {
            throw CommandError{kBadInput,
                               "unknown option \"" + std::string(args[i]) + "\" for export"};
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2 || !format)
        throw CommandError{kBadInput,
                           "usage: murvo-cli export DIR PAGE --format cstimer|csv [--output FILE]"};
    const PuzzleKind kind = ParsePage(plain[1]);
    FolderLock reading(FolderLock::PathFor(std::string(plain[0]) + "/murvo"));
    LockForReading(reading);
    const Folder folder(plain[0]);
    const std::string text = ExportText(folder.pages.Page(kind), folder.history, *format);
    reading.Release();
    if (!output) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    if (FileResult r = WriteFileAtomically(*output, text); !r)
        throw CommandError{kFileError, r.Message()};
}

namespace {

// The keeper's questions and messages on a terminal: messages go to the
// error stream; the only question answered Yes is the one that replaces a
// record file read only in part, and only with --force.
class TerminalDialogs : public NoDialogs {
  public:
    explicit TerminalDialogs(bool force) : force_(force) {}
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    Answer AskYesNo(const std::string& caption, const std::string&) override {
        return force_ && caption == "Ralvenix" ? Answer::Yes : Answer::No;
    }

  private:
    bool force_;
};

}  // namespace

void RunImport(const std::vector<std::string_view>& args) {
    std::vector<std::string_view> plain;
    bool force = false;
    bool allEvents = false;
    for (std::string_view a : args) {
        if (a == "--force")
            force = true;
        else if (a == "--all-events")
            allEvents = true;
        else if (a.starts_with("--"))
            throw CommandError{kBadInput, "unknown option \"" + std::string(a) + "\" for import"};
        else
            plain.push_back(a);
    }
    if (plain.size() != 3)
        throw CommandError{kBadInput,
                           "usage: murvo-cli import DIR PAGE FILE [--force] [--all-events]"};
    const PuzzleKind kind = ParsePage(plain[1]);
    const std::string executable = std::string(plain[0]) + "/murvo";
    // One writer of the folder's records at a time, whatever the session: a
    // window on the folder (or another import) would write its own records
    // over ours.
    FolderLock folderLock(FolderLock::PathFor(executable));
    switch (folderLock.Acquire(FolderLock::Mode::Exclusive)) {
        case FolderLock::Outcome::Acquired:
        case FolderLock::Outcome::Unavailable:  // nobody can write the folder
            break;
        case FolderLock::Outcome::HeldElsewhere:
            throw CommandError{kProgramRuns, "the records of " + std::string(plain[0]) +
                                                 " are in use by the program or another "
                                                 "import: close it before an import"};
        case FolderLock::Outcome::Failed:
            throw CommandError{kFileError,
                               "cannot take the lock of the records: " + folderLock.Error()};
    }
    // And the program's own single-instance lock, as before.
    SingleInstance lock(SingleInstance::LockPathFor("Murvo"));
    switch (lock.Acquire()) {
        case SingleInstance::Outcome::Acquired:
            break;
        case SingleInstance::Outcome::HeldElsewhere:
            throw CommandError{kProgramRuns, "the program is running: close it before an import"};
        case SingleInstance::Outcome::Failed:
            throw CommandError{kFileError, "cannot take the program's lock: " + lock.Error()};
    }

    const std::string file(plain[2]);
    FileBytes bytes = ReadWholeFile(file);
    if (bytes.Status != ReadStatus::Read)
        throw CommandError{kFileError,
                           file + ": " + (bytes.Reason.empty() ? "no such file" : bytes.Reason)};
    ExchangeFilter filter;
    filter.Order = CubeOrder(kind);
    filter.AllEvents = allEvents;
    ExchangeResult read = ReadExchangeFile(bytes.Bytes(), filter);
    bytes.Release();
    if (const auto* e = std::get_if<ExchangeError>(&read))
        throw CommandError{kBadInput, file + ": " + e->Message()};

    // The records go through the window's own keeper: the journal a session
    // left is folded in (or set aside), and a file read only in part is
    // replaced only when the user says so.
    TerminalDialogs dialogs(force);
    RecordKeeper keeper(
        RecordFiles::For(executable), &dialogs, [] { return int64_t(std::time(nullptr)); },
        nullptr);
    PageSet pages;
    TimerSettings timer;
    DisplaySettings display;
    ApplySettingsToPages(ReadSettings(SettingsPath(executable)), pages, timer, display);
    keeper.Load(pages);
    if (!keeper.Writable() && !force)
        throw CommandError{kFileError, keeper.Files().RecordData +
                                           ": the record data could not be read whole; an "
                                           "import would write it back without what is lost. "
                                           "Give --force to import all the same."};
    auto history = keeper.History(pages);
    if (!history) throw CommandError{kFileError, keeper.Files().History + ": cannot be read"};
    PuzzlePage& page = pages.Page(kind);
    const ImportPlan plan = PlanImport(page, *history, std::move(std::get<ExchangeRead>(read)));
    // What was left out, on the error stream: the summary stays one line.
    for (const LeftOutGroup& g : plan.LeftOut)
        std::fprintf(
            stderr, "left out: %s %lld solves (%s)\n", g.Name.c_str(),
            static_cast<long long>(g.Solves),
            g.SameCube ? "another event of the cube; --all-events takes it" : "another puzzle");
    if (!plan.ToAdd.empty()) {
        if (!keeper.TakeBackup())
            throw CommandError{kFileError, "no backup could be taken: nothing imported"};
        ApplyImport(page, *history, plan);
        if (!keeper.Imported(pages, *history) || !keeper.Writable())
            throw CommandError{kFileError, "the records could not be written"};
    }
    std::printf("%s\n", plan.Summary().c_str());
}

void RunRecords(const std::vector<std::string_view>& args) {
    if (args.size() != 1) throw CommandError{kBadInput, "usage: murvo-cli records DIR"};
    const std::string path = RecordDataPath(std::string(args[0]) + "/murvo");
    FolderLock reading(FolderLock::PathFor(std::string(args[0]) + "/murvo"));
    LockForReading(reading);
    const auto text = RecordDataText(path);
    if (!text) throw CommandError{kFileError, path + ": cannot be read"};
    std::fwrite(text->data(), 1, text->size(), stdout);
}

}  // namespace murvo::cli
