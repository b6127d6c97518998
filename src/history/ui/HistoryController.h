#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/WindowHost.h"

class QAction;
class QMenu;
class QWidget;

namespace murvo {

class RecordKeeper;

// The solve history's part of the main window: export and import of other
// timers' files, the restore of a backup (the File menu) and the progress
// chart (the Tools menu). The records' files are the keeper's.
class HistoryController : public QObject {
    Q_OBJECT

  public:
    HistoryController(QWidget& window, AppState& state, RecordKeeper& keeper, DialogPort& dialogs,
                      WindowHost& host);

    // Puts the items into the File menu before `before`, and into the Tools menu.
    void AddMenuItems(QMenu& file, QAction& before, QMenu& tools);

    void ExportSolvesExecute();
    void ImportSolvesExecute();
    void RestoreBackupExecute();
    void ProgressChartExecute();

  private:
    std::optional<PuzzleKind> CubeOnShow() const;

    QWidget& window_;
    AppState& state_;
    RecordKeeper& keeper_;
    DialogPort& dialogs_;
    WindowHost& host_;
};

}  // namespace murvo
