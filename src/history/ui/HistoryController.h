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
// timers' files, the restore of a backup, the import of a portable folder
// (the File menu) and the progress
// chart (the Tools menu). The records' files are the keeper's.
class HistoryController : public QObject {
    Q_OBJECT

  public:
    HistoryController(QWidget& window, AppState& state, RecordKeeper& keeper, DialogPort& dialogs,
                      WindowHost& host);

    // Puts the items into the File menu before `before`, and into the Tools menu.
    void AddMenuItems(QMenu& file, QAction& before, QMenu& tools);
    // For a program that keeps its data in the user's data folder (filesBase
    // names its files): the import of a portable folder, before `before`.
    void AddPortableImport(QMenu& file, QAction& before, std::string filesBase);

    void ExportSolvesExecute();
    void ImportSolvesExecute();
    void RestoreBackupExecute();
    void ImportPortableExecute();
    void ProgressChartExecute();

  private:
    std::optional<PuzzleKind> CubeOnShow() const;

    QWidget& window_;
    AppState& state_;
    RecordKeeper& keeper_;
    DialogPort& dialogs_;
    WindowHost& host_;
    std::string filesBase_;  // the data folder's files, for the portable import
};

}  // namespace murvo
