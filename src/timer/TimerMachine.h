#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/PageState.h"
#include "stackmat/StackmatState.h"
#include "timer/Inspection.h"

// The solve timer as pure logic: the window turns its keys, actions and timer
// ticks into events, hands them to TimerMachine and applies what comes back.
namespace murvo {

inline constexpr const char* kReadyText = "Ready...";
inline constexpr const char* kZeroTime = "00:00.00";
inline constexpr const char* kStartCaption = "スタート";
inline constexpr const char* kStopCaption = "ストップ";
inline constexpr const char* kStackPanelText = "擬似ｽﾀｯｸｽﾀｲﾏｰ";
inline constexpr const char* kPadConnectedText = "ｽﾀｯｸﾏｯﾄ接続中";
inline constexpr const char* kPadLostText = "ｽﾀｯｸﾏｯﾄが外れました";

// Lamp colours; Dark is the window face colour.
enum class LampLight { Dark, Red, Green };

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kLampRed{255, 0, 0};
inline constexpr Rgb kLampGreen{0, 128, 0};
inline constexpr Rgb kCountNavy{0, 0, 128};
inline constexpr Rgb kCountRed{255, 0, 0};

// Up/down state of the four modifier keys, left and right told apart.
struct ModifierState {
    bool shiftL = false;
    bool shiftR = false;
    bool ctrlL = false;
    bool ctrlR = false;
};

// The clock runs, or a stopped time waits on a cube page to be recorded.
bool SolveInHand(const TimerStatus& status, const PageSet& pages);

// 1: both Shift keys; 2: both Ctrl keys; anything else never holds.
bool StackKeysHeld(int stackKey, const ModifierState& keys);

// Everything the time area shows; the window renders it after every event.
struct TimerView {
    std::string Display = kReadyText;  // LabelStW
    bool CountShown = false;           // LabelIns shown in place of LabelStW
    std::string Count;                 // LabelIns
    CountColour CountTint = CountColour::WindowText;
    LampLight Upper = LampLight::Dark;  // Shape1
    LampLight Lower = LampLight::Dark;  // Shape2
    std::string StackPanel;             // status-bar panel 1
};

// --- Events. Ticks are the system's 32-bit millisecond counter. A tick of a
// timer the machine has already stopped (one queued just before) is ignored.

struct KeyPressed {  // any key pressed; `keys` is the state after the press
    ModifierState keys;
};
struct KeyReleased {  // any key released
    uint32_t tick;
};
struct HoldTick {};
// The window lost the keyboard: releases made elsewhere never arrive, so keys
// held for a start are taken as let go early.
struct KeysLost {};
struct StartStop {  // Action1Execute: button click or Ctrl+G
    uint32_t tick;
};
// Space or Enter pressed on the focused start/stop button. Stops a running
// clock at the press (the button would click only on release); otherwise
// it does nothing and the key goes on to the button.
struct StopKeyPress {
    uint32_t tick;
};
struct DisplayTick {
    uint32_t tick;
};
struct StartInspection {};  // Action3Execute
struct InspectionTick {
    uint32_t tick;  // AutoStart starts the clock at this tick
};
// Action20Execute. +2 belongs to one solve: the one stopped and waiting on
// the page on show, or on the JSCC page the contest result just recorded;
// anywhere else it changes nothing.
struct PlusTwo {};
struct Lap {  // Action14Execute
    uint32_t tick;
};
struct Dnf {};     // Action15Execute
struct Cancel {};  // Action5Execute, also the last step of record, reset, all-clear
// First steps of reset and all-clear: timers off, lamps dark, lap off.
struct ResetTimers {};
// The splash is over: the clock started behind it stops, the action reads "start".
struct SplashEnd {};
// Another page is on show: +2 is there only for a solve of that page.
struct PageShown {};
// A StackMat timer on the audio input changed (or was heard as unplugged).
// While one is connected its pads replace the stack keys: the lamps show its
// hands, its start starts the clock, the display follows its time and its stop
// stops the clock with its own time. Unplugged mid-solve, the clock runs on.
struct PadChanged {
    StackmatReading reading;
    uint32_t tick;  // when the change was heard
};

using TimerEvent = std::variant<KeyPressed, KeyReleased, HoldTick, KeysLost, StartStop,
                                StopKeyPress, DisplayTick, StartInspection, InspectionTick, PlusTwo,
                                Lap, Dnf, Cancel, ResetTimers, SplashEnd, PageShown, PadChanged>;

// What the window knows and the timer needs at the moment of an event.
struct TimerContext {
    // Later fields may be left out: they take their defaults.
    TimerContext(std::optional<PuzzleKind> page = std::nullopt, bool contestRunning = false,
                 int devMode = 0, std::string_view pendingTime = {})
        : page(page), contestRunning(contestRunning), devMode(devMode), pendingTime(pendingTime) {}

    std::optional<PuzzleKind> page;  // page on show
    bool contestRunning;             // JSCC contest run in progress
    int devMode;
    std::string_view pendingTime;  // of the page on show
};

// --- Effects: what one event asks of the window. -----------------------------

enum class TimerSwitch { Keep, Start, Stop };

enum class FocusTarget {
    Keep,
    StartStopButton,       // Button1
    RecordButton,          // Button4
    InspectionOrStartStop  // Button3 if Action3 is enabled by then, else Button1
};

// Enabled states to set; unset means unchanged.
struct ActionChanges {
    std::optional<bool> startStop;   // Action1 (Button1)
    std::optional<bool> inspection;  // Action3 (Button3)
    std::optional<bool> record;      // Action4 (Button4)
    std::optional<bool> cancel;      // Action5 (Button5)
    std::optional<bool> lap;         // Action14 (Button10)
    std::optional<bool> dnf;         // Action15 (Button12)
    std::optional<bool> plusTwo;     // Action20 and Button2
    bool operator==(const ActionChanges&) const = default;
};

struct PendingEdit {
    PuzzleKind page;
    bool replace = false;  // replace the page's pending time, else append
    std::string text;
    bool operator==(const PendingEdit&) const = default;
};

// Apply in this order: timers to stop, the view (TimerMachine::View), enabled
// states and caption, pending time, focus, sound, timers to start, the limit
// message; then run what the last group asks for.
struct TimerEffects {
    TimerSwitch displayTimer = TimerSwitch::Keep;     // 10 ms
    TimerSwitch holdTimer = TimerSwitch::Keep;        // 1000 ms
    TimerSwitch inspectionTimer = TimerSwitch::Keep;  // 1000 ms
    ActionChanges enable;
    std::optional<std::string> startStopCaption;
    std::optional<PendingEdit> pending;
    bool clearPendingTime = false;  // of the page on show
    FocusTarget focus = FocusTarget::Keep;
    std::string sound;              // WAVE file to play; empty plays nothing
    bool showLimitMessage = false;  // kTimerLimitMessage in a plain message box
    bool swallowKey = false;        // keep the key (and its release) from the focused button

    // Run after the above.
    bool addTwoToLastResult = false;  // +2 on the last JSCC result
    bool executeRecord = false;       // Action4Execute
    bool advanceContest = false;      // next contest scramble
    bool executeScramble = false;     // Action9Execute on the page on show

    bool operator==(const TimerEffects&) const = default;
};

class TimerMachine {
  public:
    // Both records belong to the window and outlive the machine; the settings
    // are read afresh on every event.
    TimerMachine(TimerStatus& status, const TimerSettings& settings);

    TimerEffects Handle(const TimerEvent& event, const TimerContext& context = {});

    const TimerView& View() const { return view_; }
    const TimerStatus& Status() const { return status_; }
    bool DisplayTimerOn() const { return displayOn_; }
    bool HoldTimerOn() const { return holdOn_; }
    bool InspectionTimerOn() const { return inspectionOn_; }
    const StackmatReading& Pad() const { return pad_; }
    // Whether +2 has a solve to act on (see PlusTwo).
    bool PlusTwoApplies(const TimerContext& context) const;

  private:
    struct Step;  // one event being handled

    TimerStatus& status_;
    const TimerSettings& settings_;
    TimerView view_;
    InspectionCount count_;
    bool displayOn_ = false;
    bool holdOn_ = false;
    bool inspectionOn_ = false;
    bool contestResultOpen_ = false;  // a contest solve was recorded; no start since
    StackmatReading pad_;             // the StackMat timer as last heard
};

}  // namespace murvo
