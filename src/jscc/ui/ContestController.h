#pragma once

#include <QObject>
#include <string>

#include "history/Backups.h"
#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/ActionList.h"
#include "platform/WindowHost.h"

class QWidget;

namespace murvo {

class TimingController;

// The contest on the JSCC page: the reminder's import, the run scramble by
// scramble, +2 on the result just recorded, and the report dialog. The page's
// controls are the window's (found by name); the run is the logic's
// (jscc/Contest.h).
class ContestController : public QObject {
    Q_OBJECT

  public:
    // `backups` is where the results of an earlier contest are kept when an
    // import clears them.
    ContestController(QWidget& window, AppState& state, const ActionList& actions,
                      TimingController& timing, DialogPort& dialogs, WindowHost& host,
                      BackupPlace backups);

    void Action7Execute();   // the import
    void Action17Execute();  // the report
    void Edit90x90Change();
    // The next scramble, or the end of the run.
    void AdvanceContest();
    void AddTwoToLastContestResult();

  private:
    void ShowContestState();

    QWidget& window_;
    AppState& state_;
    const ActionList& actions_;
    TimingController& timing_;
    DialogPort& dialogs_;
    WindowHost& host_;
    BackupPlace backups_;
};

}  // namespace murvo
