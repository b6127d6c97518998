#pragma once

#include <QObject>
#include <map>
#include <optional>

#include "model/AppState.h"
#include "model/Ports.h"
#include "platform/ActionList.h"
#include "platform/StackKeyFilter.h"
#include "timer/TimerMachine.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace murvo {

class Lamp;

// What the timing asks of the main window beyond its controls.
class TimingHost {
  public:
    virtual ~TimingHost() = default;
    virtual std::optional<PuzzleKind> ActiveKind() const = 0;
    // The record action's work on the page on show, ending in the cancel step.
    virtual void RecordPending() = 0;
    // +2 on the last result of the contest, recorded at the stop.
    virtual void AddTwoToLastContestResult() = 0;
    // The next contest scramble, or the end of the run, after a contest record.
    virtual void AdvanceContest() = 0;
    // The scramble action on the page on show.
    virtual void NewScrambleOnShow() = 0;
    // Loads the configured sounds ahead, so that playing them returns at once.
    virtual void PreloadSounds() = 0;
};

// The controls of the time area that the timing drives.
struct TimingControls {
    QLabel* display = nullptr;          // LabelStW
    QLabel* count = nullptr;            // LabelIns
    Lamp* upper = nullptr;              // Shape1
    Lamp* lower = nullptr;              // Shape2
    QLabel* stackPanel = nullptr;       // status-bar panel 1
    QPushButton* startStop = nullptr;   // Button1
    QPushButton* inspection = nullptr;  // Button3
    QPushButton* record = nullptr;      // Button4
    QPushButton* plusTwo = nullptr;     // Button2
    // Where the focus goes when its target is disabled: a control on which
    // Space and Enter do nothing (the page tabs).
    QWidget* harmless = nullptr;
    std::map<PuzzleKind, QLineEdit*> pending;  // EditK<i>
};

// Timing a solve in the main window: turns the stack-timer keys, the timing
// actions and the interval timers into events of the timer core and applies
// the effects it returns to the controls. The interval timers are children of
// the window, named "Timer1" (10 ms display), "HoldTimer" and "InspectionTimer".
class TimingController : public QObject, public KeyListener {
  public:
    TimingController(QWidget& window, AppState& state, const AppPorts& ports,
                     const ActionList& actions, TimingControls controls, TimingHost& host);
    ~TimingController() override;

    uint32_t Now() const { return ports_.ticks.Now(); }
    void Dispatch(const TimerEvent& event);
    // The StackMat timer as last heard.
    const StackmatReading& Pad() const { return machine_.Pad(); }
    // The common last step of record, reset and all-clear, and the cancel action.
    void CancelStep();
    // The focus after a step: the inspection button, else the start/stop
    // button, else (both disabled, as at the end of a contest) the harmless place.
    void FocusInspectionOrStart();
    // The focus leaves a control that was just disabled: never for the next
    // button in the chain (a cancel, a +2), always for the harmless place.
    void FocusAwayFromDisabled();
    // The page on show changed: +2 follows the solve waiting on that page.
    void PageChanged();
    // A page's pending-time field, once the page has been made.
    void AddPendingField(PuzzleKind kind, QLineEdit* field);

    bool KeyDown(const KeyStroke& stroke) override;
    bool KeyUp(const KeyStroke& stroke) override;
    void KeysLost() override;

  private:
    TimerContext Context() const;
    // Applies what an event asked; a clock stopped by it leaves every key
    // then held without effect until it is let go.
    void Apply(const TimerEffects& fx, bool wasRunning);
    void Render();
    void Enable(ActionId action, std::optional<bool> on);
    void ShowPending(PuzzleKind kind);
    void Focus(FocusTarget target);
    void Play(const std::string& path);

    QWidget& window_;
    AppState& state_;
    AppPorts ports_;
    const ActionList& actions_;
    TimingControls c_;
    TimingHost& host_;
    TimerMachine machine_;
    QTimer* display_;     // Timer1, 10 ms
    QTimer* hold_;        // stack keys held for a second
    QTimer* inspection_;  // one inspection second
    TimerView shown_;     // what the controls show
    bool lampsShown_ = false;
    StackKeyFilter keys_;
};

}  // namespace murvo
