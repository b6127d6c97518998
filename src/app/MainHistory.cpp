// The main window's part in the solve history: dates noted as solves are
// recorded, backups before anything removes solves, export, import, restore
// and the progress chart.
#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <variant>

#include "app/Main.h"
#include "app/MainViews.h"
#include "history/Backups.h"
#include "history/SolveTransfer.h"
#include "history/TransferDialogs.h"
#include "history/ui/BackupChooser.h"
#include "history/ui/ProgressChart.h"
#include "storage/FilePaths.h"
#include "storage/RecordStore.h"
#include "storage/SettingsFile.h"

namespace murvo {

namespace {

int64_t NowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

std::optional<PuzzleKind> CubeOnShow(std::optional<PuzzleKind> kind) {
    if (kind && IsCubeKind(*kind)) return kind;
    return std::nullopt;
}

constexpr const char* kCubePagesOnly = "キューブのページ (2x2x2 から 5x5x5) で使えます。";

bool HoldsSolves(const PuzzlePage& page, bool withRolling) {
    return !page.SolveLog.empty() || !page.MeasuredList.empty() ||
           (withRolling && page.RollingCount > 0);
}

}  // namespace

void TForm1::BuildHistoryMenu() {
    QMenu* file = menuBar()->findChild<QMenu*>("File1");
    QMenu* tools = menuBar()->findChild<QMenu*>("Tool1");
    QAction* quit = file ? file->findChild<QAction*>("X1") : nullptr;
    if (!file || !tools || !quit) return;
    auto add = [this](QMenu* menu, QAction* before, const char* name, const char* text,
                      void (TForm1::*slot)()) {
        auto* a = new QAction(text, menu);
        a->setObjectName(name);
        menu->insertAction(before, a);
        connect(a, &QAction::triggered, this, slot);
    };
    add(file, quit, "ExportSolves", "ソルブのエクスポート...", &TForm1::ExportSolvesExecute);
    add(file, quit, "ImportSolves", "ソルブのインポート...", &TForm1::ImportSolvesExecute);
    add(file, quit, "RestoreBackup", "バックアップから復元...", &TForm1::RestoreBackupExecute);
    file->insertSeparator(quit);
    tools->addSeparator();
    add(tools, nullptr, "ProgressChart1", "進歩グラフ...", &TForm1::ProgressChartExecute);
}

// The history as on disk, matched to the pages; nothing when it cannot be
// read (it is then left alone rather than replaced).
static std::optional<SolveHistory> LoadAligned(const std::string& exePath, const PageSet& pages,
                                               DialogPort* dialogs) {
    SolveHistory history;
    if (FileResult r = LoadHistory(HistoryPath(exePath), history); !r) {
        if (dialogs) dialogs->ShowMessage(r.Message());
        return std::nullopt;
    }
    history.Align(pages);
    return history;
}

static void SaveOrSay(const std::string& exePath, const SolveHistory& history,
                      DialogPort* dialogs) {
    if (FileResult r = SaveHistory(HistoryPath(exePath), history); !r && dialogs)
        dialogs->ShowMessage(r.Message());
}

void TForm1::HistoryAfterRecord(PuzzleKind kind) {
    const PuzzlePage& page = state_.Pages.Page(kind);
    if (!recordsLoaded_ || recordFileUnreadable_ || !IsCubeKind(kind) || page.SolveLog.empty())
        return;
    // One line appended; the history is matched to the logs when it is read.
    store_->NoteSolveDate(page, NowSeconds());
}

void TForm1::HistoryAfterClearing() {
    if (!recordsLoaded_ || recordFileUnreadable_) return;
    store_->HistoryRewritten();
    if (auto history = LoadAligned(exePath_, state_.Pages, ports_.dialogs))
        SaveOrSay(exePath_, *history, ports_.dialogs);
}

void TForm1::BackupBeforeClearing(bool everyPage) {
    // The reset that opens the load runs before anything is loaded; a file
    // that could not be read is not replaced without a question anyway.
    if (!recordsLoaded_ || recordFileUnreadable_) return;
    SettleRecords();  // the backup takes the journal's solves too
    const auto onShow = ActiveKind();
    bool removes = false;
    for (PuzzleKind kind : kCubeKinds)
        if (everyPage || kind == onShow)
            removes = removes || HoldsSolves(state_.Pages.Page(kind), everyPage);
    const PuzzlePage& fewest = state_.Pages.Page(PuzzleKind::Fewest);
    if (everyPage || onShow == PuzzleKind::Fewest)
        removes = removes || !fewest.SolutionText.empty();
    if (!removes) return;
    if (FileResult r = MakeBackup(BackupPlaceFor(exePath_), NowSeconds()); !r && ports_.dialogs)
        ports_.dialogs->ShowMessage(r.Message());
}

void TForm1::BackupBeforeXChange() {
    if (!recordsLoaded_ || recordFileUnreadable_) return;
    SettleRecords();
    bool removes = false;
    for (PuzzleKind kind : PagesWithNewAverageCount(ReadSettings(SettingsFilePath()), state_.Pages))
        removes = removes || HoldsSolves(state_.Pages.Page(kind), true);
    if (!removes) return;
    if (FileResult r = MakeBackup(BackupPlaceFor(exePath_), NowSeconds()); !r && ports_.dialogs)
        ports_.dialogs->ShowMessage(r.Message());
}

void TForm1::HistoryAfterLoad() {
    // A record file that cannot be read: offer the newest backup that can.
    static bool offering = false;
    if (!recordFileUnreadable_ || offering || !ports_.dialogs) return;
    const BackupPlace place = BackupPlaceFor(exePath_);
    const auto backup = NewestReadableBackup(place);
    if (!backup) return;
    const std::string question = RecordFilePath() + " を読み込めませんでした。\n\n" +
                                 DescribeBackup(*backup) + "\nのバックアップから復元しますか？";
    if (ports_.dialogs->AskYesNo(kRestoreCaption, question) != Answer::Yes) return;
    offering = true;
    if (FileResult r = RestoreBackup(place, *backup, NowSeconds()); !r) {
        ports_.dialogs->ShowMessage(r.Message());
    } else {
        recordsLoaded_ = false;  // the reset that opens the load makes no backup
        LoadRecordData();
    }
    offering = false;
}

void TForm1::ExportSolvesExecute() {
    DialogPort* dialogs = ports_.dialogs;
    const auto kind = CubeOnShow(ActiveKind());
    if (!dialogs) return;
    if (!kind) return dialogs->ShowMessage(kCubePagesOnly);
    const auto path = dialogs->SaveFile(
        {kExportTitle, kExportFilter, kExportDefaultExt, ReadSaveDir(SettingsFilePath())});
    if (!path) return;
    const ExportFormat format = path->ends_with(".csv") || path->ends_with(".CSV")
                                    ? ExportFormat::Csv
                                    : ExportFormat::CsTimer;
    SettleRecords();
    SolveHistory history;
    LoadHistory(HistoryPath(exePath_), history);  // unreadable: the solves go without dates
    const std::string text = ExportText(state_.Pages.Page(*kind), history, format);
    if (FileResult r = WriteFileAtomically(*path, text); !r) dialogs->ShowMessage(r.Message());
}

void TForm1::ImportSolvesExecute() {
    DialogPort* dialogs = ports_.dialogs;
    const auto kind = CubeOnShow(ActiveKind());
    if (!dialogs) return;
    if (!kind) return dialogs->ShowMessage(kCubePagesOnly);
    if (state_.Status.State != TimerState::Idle)
        return dialogs->ShowMessage("計測中はインポートできません。");
    if (!recordsLoaded_ || recordFileUnreadable_)
        return dialogs->ShowMessage(RecordFilePath() +
                                    " を読み込めていないのでインポートできません。");
    const auto path =
        dialogs->OpenFile({kImportTitle, kImportFilter, "", ReadSaveDir(SettingsFilePath())});
    if (!path) return;
    FileBytes bytes = ReadWholeFile(*path);
    if (bytes.Status != ReadStatus::Read)
        return dialogs->ShowMessage(*path + " を読み込めませんでした。");
    const ExchangeResult read = ReadExchangeFile(bytes.Bytes());
    bytes.Release();
    if (const auto* e = std::get_if<ExchangeError>(&read))
        return dialogs->ShowMessage(*path + "\n" + e->Message() + "\n\n何も取り込んでいません。");
    SettleRecords();
    store_->HistoryRewritten();
    auto history = LoadAligned(exePath_, state_.Pages, dialogs);
    if (!history) return;
    PuzzlePage& page = state_.Pages.Page(*kind);
    const ImportPlan plan = PlanImport(page, *history, std::get<std::vector<ExchangeSolve>>(read));
    if (plan.ToAdd.empty())
        return dialogs->ShowMessage("追加するソルブはありません (" + plan.Summary() + ")。");
    if (dialogs->AskYesNo(kImportTitle, plan.Question(*kind)) != Answer::Yes) return;
    if (FileResult r = MakeBackup(BackupPlaceFor(exePath_), NowSeconds()); !r)
        dialogs->ShowMessage(r.Message());
    ApplyImport(page, *history, plan);
    ShowPage(*kind);
    views_->pages[*kind].rasave->setEnabled(page.SolveCount >= page.AverageCount);
    SaveRecordData();
    SaveOrSay(exePath_, *history, dialogs);
}

void TForm1::RestoreBackupExecute() {
    DialogPort* dialogs = ports_.dialogs;
    if (!dialogs) return;
    if (state_.Status.State != TimerState::Idle)
        return dialogs->ShowMessage("計測中は復元できません。");
    const BackupPlace place = BackupPlaceFor(exePath_);
    const std::vector<BackupInfo> backups = ListBackups(place);
    if (backups.empty()) return dialogs->ShowMessage("バックアップはありません。");
    std::vector<std::string> lines;
    for (const BackupInfo& b : backups) lines.push_back(DescribeBackup(b));
    const auto chosen = BackupChooser::Choose(lines, this);
    if (!chosen) return;
    const BackupInfo& backup = backups[static_cast<size_t>(*chosen)];
    if (!backup.Readable)
        return dialogs->ShowMessage(backup.RecordData + " を読み込めませんでした。");
    const std::string question = lines[static_cast<size_t>(*chosen)] +
                                 "\n\nこのバックアップで今の記録を置き換えます。"
                                 "今の記録もバックアップします。\n\n復元しますか？";
    if (dialogs->AskYesNo(kRestoreCaption, question) != Answer::Yes) return;
    // The present records go into the backup of them, journal and all.
    SettleRecords();
    store_->HistoryRewritten();
    if (FileResult r = RestoreBackup(place, backup, NowSeconds()); !r)
        return dialogs->ShowMessage(r.Message());
    recordsLoaded_ = false;  // the reset that opens the load makes no backup
    recordFileUnreadable_ = false;
    LoadRecordData();
}

void TForm1::ProgressChartExecute() {
    const auto kind = CubeOnShow(ActiveKind());
    if (!kind) {
        if (ports_.dialogs) ports_.dialogs->ShowMessage(kCubePagesOnly);
        return;
    }
    ProgressChartWindow chart(state_.Pages.Page(*kind), ports_.dialogs, this);
    chart.exec();
}

}  // namespace murvo
