#include "history/ui/HistoryController.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <variant>

#include "history/RecordKeeper.h"
#include "history/SolveTransfer.h"
#include "history/TransferDialogs.h"
#include "history/ui/BackupChooser.h"
#include "history/ui/ProgressChart.h"
#include "platform/Lookup.h"

namespace murvo {

namespace {

constexpr const char* kCubePagesOnly = "キューブのページ (2x2x2 から 5x5x5) で使えます。";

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
        connect(a, &QAction::triggered, this, slot);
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

std::optional<PuzzleKind> HistoryController::CubeOnShow() const {
    const auto kind = host_.ActiveKind();
    if (kind && IsCubeKind(*kind)) return kind;
    return std::nullopt;
}

void HistoryController::ExportSolvesExecute() {
    const auto kind = CubeOnShow();
    if (!kind) return dialogs_.ShowMessage(kCubePagesOnly);
    const auto path =
        dialogs_.SaveFile({kExportTitle, kExportFilter, kExportDefaultExt, host_.SaveDir()});
    if (!path) return;
    const ExportFormat format = path->ends_with(".csv") || path->ends_with(".CSV")
                                    ? ExportFormat::Csv
                                    : ExportFormat::CsTimer;
    // An unreadable history: the solves go without dates.
    const SolveHistory history = keeper_.History(state_.Pages).value_or(SolveHistory{});
    const std::string text = ExportText(state_.Pages.Page(*kind), history, format);
    if (FileResult r = WriteFileAtomically(*path, text); !r) dialogs_.ShowMessage(r.Message());
}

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
    FileBytes bytes = ReadWholeFile(*path);
    if (bytes.Status != ReadStatus::Read)
        return dialogs_.ShowMessage(*path + " を読み込めませんでした。");
    ExchangeFilter filter;
    filter.Order = CubeOrder(*kind);
    ExchangeResult read = ReadExchangeFile(bytes.Bytes(), filter);
    bytes.Release();
    if (const auto* e = std::get_if<ExchangeError>(&read))
        return dialogs_.ShowMessage(*path + "\n" + e->Message() + "\n\n何も取り込んでいません。");
    auto history = keeper_.History(state_.Pages);
    if (!history) return;
    PuzzlePage& page = state_.Pages.Page(*kind);
    const ImportPlan plan = PlanImport(page, *history, std::move(std::get<ExchangeRead>(read)));
    if (plan.ToAdd.empty())
        return dialogs_.ShowMessage("追加するソルブはありません (" + plan.Summary() + ")。");
    if (dialogs_.AskYesNo(kImportTitle, plan.Question(*kind)) != Answer::Yes) return;
    keeper_.TakeBackup();
    ApplyImport(page, *history, plan);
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

void HistoryController::ProgressChartExecute() {
    const auto kind = CubeOnShow();
    if (!kind) return dialogs_.ShowMessage(kCubePagesOnly);
    ProgressChartWindow chart(state_.Pages.Page(*kind), &dialogs_, &window_);
    chart.exec();
}

}  // namespace murvo
