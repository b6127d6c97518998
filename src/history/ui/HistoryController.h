#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "model/AppState.h"
#include "model/Ports.h"

class QAction;
class QMenu;
class QWidget;

namespace murvo {

class RecordKeeper;

// What the history's menus ask of the main window.
class HistoryHost {
  public:
    virtual ~HistoryHost() = default;
    virtual std::optional<PuzzleKind> ActiveKind() const = 0;
    // A page's records changed: show them again.
    virtual void ShowRecords(PuzzleKind kind) = 0;
    // The files were put back from a backup: load them as at the start.
    virtual void ReloadRecords() = 0;
    // The folder the file dialogs start in.
    virtual std::string SaveDir() const = 0;
};

// The solve history's part of the main window: export and import of other
// timers' files, the restore of a backup (the File menu) and the progress
// chart (the Tools menu). The records' files are the keeper's.
class HistoryController : public QObject {
    Q_OBJECT

  public:
    HistoryController(QWidget& window, AppState& state, RecordKeeper& keeper, DialogPort& dialogs,
                      HistoryHost& host);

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
    HistoryHost& host_;
};

}  // namespace murvo
