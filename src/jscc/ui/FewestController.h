#pragma once

#include <QObject>
#include <QString>

#include "jscc/FewestHour.h"
#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/WindowHost.h"

class QTimer;
class QWidget;

namespace murvo {

class RecordKeeper;

// The Fewest page: the problem's import, the solution built with the move
// buttons, its check and count, and its save through the report dialog.
// Every change reaches the disk at once through the keeper.
class FewestController : public QObject {
    Q_OBJECT

  public:
    FewestController(QWidget& window, AppState& state, RecordKeeper& keeper, DialogPort& dialogs,
                     const TickSource& ticks, SoundSink& sound, WindowHost& host);

    void Btn91x91Click();  // the problem's import
    void SBtn91UClick(const QString& move);
    void SBtn91UndoClick();
    void Edit91x91Change();
    void BtnScr91x91Click();  // the solution's save
    // The net: solved, then the scramble, then the solution; with the check
    // and the count beside it.
    void ShowNet();
    // "60分スタート": the hour starts (again); its label counts down.
    void BtnHourClick();
    // The hour's tick (a one-second timer; tests call it after moving the ticks).
    void HourTick();

  private:
    void Changed();

    QWidget& window_;
    AppState& state_;
    RecordKeeper& keeper_;
    DialogPort& dialogs_;
    const TickSource& ticks_;
    SoundSink& sound_;
    WindowHost& host_;
    FewestHour hour_;
    QTimer* hourTimer_ = nullptr;
};

}  // namespace murvo
