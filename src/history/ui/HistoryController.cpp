#include "history/ui/HistoryController.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <variant>

#include "history/PortableImport.h"
#include "history/RecordKeeper.h"
#include "history/SolveTransfer.h"
#include "history/TransferDialogs.h"
#include "history/ui/BackupChooser.h"
#include "history/ui/ProgressChart.h"
#include "platform/Lookup.h"

namespace murvo {

namespace {

constexpr const char* kCubePagesOnly = "キューブのページ (2x2x2 から 5x5x5) で使えます。";
constexpr const char* kPortableCaption = "ポータブル版のデータを取り込む";

}  // namespace

HistoryController::HistoryController(QWidget& window, AppState& state, RecordKeeper& keeper,
                                     DialogPort& dialogs, WindowHost& host)
    : QObject(&window),
      window_(window),
      state_(state),
      keeper_(keeper),
      dialogs_(dialogs),
      host_(host) {}

void HistoryController::AddMenuItems(QMenu& file, QAction& before, QMenu& tools) {
    auto add = [this](QMenu& menu, QAction* at, const char* name, const char* text,
                      void (HistoryController::*slot)()) {
        auto* a = new QAction(text, &menu);
        a->setObjectName(name);
        menu.insertAction(at, a);
        connect(a, &QAction::triggered, this, [this, slot] {
            host_.BuildRemainingPages();
            (this->*slot)();
        });
    };
    add(file, &before, "ExportSolves", "ソルブのエクスポート...",
        &HistoryController::ExportSolvesExecute);
    add(file, &before, "ImportSolves", "ソルブのインポート...",
        &HistoryController::ImportSolvesExecute);
    add(file, &before, "RestoreBackup", "バックアップから復元...",
        &HistoryController::RestoreBackupExecute);
    file.insertSeparator(&before);
    tools.addSeparator();
    add(tools, nullptr, "ProgressChart1", "進歩グラフ...",
        &HistoryController::ProgressChartExecute);
}

void HistoryController::AddPortableImport(QMenu& file, QAction& before, std::string filesBase) {
    filesBase_ = std::move(filesBase);
    auto* a = new QAction("ポータブル版のデータを取り込む...", &file);
    a->setObjectName("ImportPortable");
    file.insertAction(&before, a);
    connect(a, &QAction::triggered, this, [this] {
        host_.BuildRemainingPages();
        ImportPortableExecute();
    });
}

std::optional<PuzzleKind> HistoryController::CubeOnShow() const {
    const auto kind = host_.ActiveKind();
    if (kind && IsCubeKind(*kind)) return kind;
    return std::nullopt;
}

void HistoryController::ExportSolvesExecute() {
    const auto kind = CubeOnShow();
    if (!kind) return dialogs_.ShowMessage(kCubePagesOnly);
    const auto chosen =
        dialogs_.SaveFileAs({kExportTitle, kExportFilter, kExportDefaultExt, host_.SaveDir()});
    if (!chosen) return;
    // The filter the user chose decides the format, not the name's ending.
    const ExportTarget target = ExportTargetFor(chosen->Path, chosen->Filter);
    // An unreadable history: the solves go without dates.
    const SolveHistory history = keeper_.History(state_.Pages).value_or(SolveHistory{});
    const std::string text = ExportText(state_.Pages.Page(*kind), history, target.Format);
    if (FileResult r = WriteFileAtomically(target.Path, text); !r)
        dialogs_.ShowMessage(r.Message());
}

namespace {

using Progress = std::function<bool(std::size_t, std::size_t)>;

// Runs `work` on a thread of its own while a progress dialog shows what it
// reports; the dialog's cancel asks it to stop (its progress callback then
// answers false). True when the work ran to its end without a cancel.
bool RunWithProgress(QWidget& parent, const QString& label,
                     const std::function<void(const Progress&)>& work) {
    QProgressDialog dialog(label, QStringLiteral("取り消し"), 0, 1000, &parent);
    dialog.setObjectName("ImportProgress");
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(300);
    std::atomic<int> permille{0};
    std::atomic<bool> cancel{false}, done{false};
    std::thread worker([&] {
        work([&](std::size_t d, std::size_t t) {
            permille = t == 0 ? 0 : static_cast<int>(std::min<std::size_t>(d * 999 / t, 999));
            return !cancel.load();
        });
        done = true;
    });
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (dialog.wasCanceled()) cancel = true;
        dialog.setValue(permille);
        if (done) loop.quit();
    });
    timer.start(30);
    loop.exec();
    worker.join();
    dialog.close();
    return !cancel;
}

}  // namespace

void HistoryController::ImportSolvesExecute() {
    const auto kind = CubeOnShow();
    if (!kind) return dialogs_.ShowMessage(kCubePagesOnly);
    if (state_.Status.State != TimerState::Idle)
        return dialogs_.ShowMessage("計測中はインポートできません。");
    if (!keeper_.Writable())
        return dialogs_.ShowMessage(keeper_.Files().RecordData +
                                    " を読み込めていないのでインポートできません。");
    const auto path = dialogs_.OpenFile({kImportTitle, kImportFilter, "", host_.SaveDir()});
    if (!path) return;
    auto history = keeper_.History(state_.Pages);
    if (!history) return;
    PuzzlePage& page = state_.Pages.Page(*kind);

    // The file is read, and the solves recorded, on a thread of their own
    // into copies of the page and its history: a cancel leaves the page as
    // it was, and the window is drawn meanwhile.
    PuzzlePage work = page;
    SolveHistory workHistory = *history;
    std::string failure;
    std::optional<ImportPlan> plan;
    const bool read = RunWithProgress(
        window_, QStringLiteral("ファイルを読んでいます..."), [&](const Progress& progress) {
            FileBytes bytes = ReadWholeFile(*path);
            if (bytes.Status != ReadStatus::Read) {
                failure = *path + " を読み込めませんでした。";
                return;
            }
            ExchangeFilter filter;
            filter.Order = CubeOrder(*kind);
            ExchangeResult result = ReadExchangeFile(bytes.Bytes(), filter, progress);
            bytes.Release();
            if (const auto* e = std::get_if<ExchangeError>(&result)) {
                failure = *path + "\n" + e->Message() + "\n\n何も取り込んでいません。";
                return;
            }
            plan = PlanImport(work, workHistory, std::move(std::get<ExchangeRead>(result)));
        });
    if (!read) return dialogs_.ShowMessage("読み込みを取り消しました。何も取り込んでいません。");
    if (!failure.empty()) return dialogs_.ShowMessage(failure);
    if (plan->ToAdd.empty())
        return dialogs_.ShowMessage("追加するソルブはありません (" + plan->Summary() + ")。");
    if (dialogs_.AskYesNo(kImportTitle, plan->Question(*kind)) != Answer::Yes) return;
    bool recorded = false;
    const bool applied = RunWithProgress(
        window_, QStringLiteral("ソルブを記録しています..."), [&](const Progress& progress) {
            recorded = ApplyImport(work, workHistory, *plan, progress);
        });
    if (!applied || !recorded)
        return dialogs_.ShowMessage("取り込みを取り消しました。何も取り込んでいません。");
    if (page.SolveLog.size() + plan->ToAdd.size() != work.SolveLog.size())
        return dialogs_.ShowMessage("取り込みの間にページが変わったため、何も取り込んでいません。");

    keeper_.TakeBackup();
    page.SolveLog = std::move(work.SolveLog);
    page.SolveCount = work.SolveCount;
    page.MeasuredList = std::move(work.MeasuredList);
    page.Fastest = std::move(work.Fastest);
    page.Slowest = std::move(work.Slowest);
    page.AllAverage = std::move(work.AllAverage);
    page.AverageOf = std::move(work.AverageOf);
    page.RollingAverage = std::move(work.RollingAverage);
    page.RollingFastest = std::move(work.RollingFastest);
    page.RollingSlowest = std::move(work.RollingSlowest);
    page.RollingList = std::move(work.RollingList);
    page.RollingCount = work.RollingCount;
    *history = std::move(workHistory);
    host_.ShowPage(*kind);
    Need<QPushButton>(&window_, QString::fromStdString("Btn" + LabelPrefix(*kind) + "RASave"))
        ->setEnabled(page.SolveCount >= page.AverageCount);
    keeper_.Imported(state_.Pages, *history);
}

void HistoryController::RestoreBackupExecute() {
    if (state_.Status.State != TimerState::Idle)
        return dialogs_.ShowMessage("計測中は復元できません。");
    const std::vector<BackupInfo> backups = ListBackups(keeper_.Files().Backups);
    if (backups.empty()) return dialogs_.ShowMessage("バックアップはありません。");
    std::vector<std::string> lines;
    for (const BackupInfo& b : backups) lines.push_back(DescribeBackup(b));
    const auto chosen = BackupChooser::Choose(lines, &window_);
    if (!chosen) return;
    const BackupInfo& backup = backups[static_cast<size_t>(*chosen)];
    if (!backup.Readable)
        return dialogs_.ShowMessage(backup.RecordData + " を読み込めませんでした。");
    const std::string question = lines[static_cast<size_t>(*chosen)] +
                                 "\n\nこのバックアップで今の記録を置き換えます。"
                                 "今の記録もバックアップします。\n\n復元しますか？";
    if (dialogs_.AskYesNo(kRestoreCaption, question) != Answer::Yes) return;
    if (keeper_.Restore(backup, state_.Pages)) host_.ReloadRecords();
}

void HistoryController::ImportPortableExecute() {
    if (state_.Status.State != TimerState::Idle)
        return dialogs_.ShowMessage("計測中は取り込めません。");
    const std::string dataFolder = filesBase_.substr(0, filesBase_.rfind('/'));
    const auto folder =
        dialogs_.ChooseFolder("ポータブル版のフォルダーを選択", QDir::homePath().toStdString());
    if (!folder) return;
    std::error_code ec;
    if (std::filesystem::equivalent(*folder, dataFolder, ec))
        return dialogs_.ShowMessage("このフォルダーは今のデータのフォルダーです。");
    const PortableSurvey survey = SurveyPortableFolder(*folder);
    if (!survey.Problem) return dialogs_.ShowMessage(survey.Problem.Message());
    if (survey.Empty())
        return dialogs_.ShowMessage(*folder +
                                    " にはポータブル版のデータ (murvo.ini, murvo.adf) "
                                    "がありません。");
    if (dialogs_.AskYesNo(kPortableCaption, ImportQuestion(survey)) != Answer::Yes) return;
    // Loaded again even after a failure: some files may have been copied.
    keeper_.ImportPortable(survey, filesBase_, state_.Pages);
    host_.ReloadSettingsAndRecords();
}

void HistoryController::ProgressChartExecute() {
    const auto kind = CubeOnShow();
    if (!kind) return dialogs_.ShowMessage(kCubePagesOnly);
    ProgressChartWindow chart(state_.Pages.Page(*kind), &dialogs_, &window_);
    chart.exec();
}

}  // namespace murvo
