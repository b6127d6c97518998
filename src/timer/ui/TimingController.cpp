#include "timer/ui/TimingController.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/KeyGate.h"
#include "timer/TimeText.h"
#include "timer/ui/Lamp.h"

namespace murvo {

namespace {

QColor LampColour(LampLight state, const murvo::Lamp& lamp) {
    switch (state) {
        case LampLight::Red:
            return QColor(kLampRed.r, kLampRed.g, kLampRed.b);
        case LampLight::Green:
            return QColor(kLampGreen.r, kLampGreen.g, kLampGreen.b);
        default:
            return lamp.darkColour();
    }
}

QColor CountColourOf(CountColour tint, const QWidget& label) {
    switch (tint) {
        case CountColour::Navy:
            return QColor(kCountNavy.r, kCountNavy.g, kCountNavy.b);
        case CountColour::Red:
            return QColor(kCountRed.r, kCountRed.g, kCountRed.b);
        default:
            return QApplication::palette(&label).color(QPalette::WindowText);
    }
}

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool IsStopKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QTimer* MakeTimer(QWidget& window, const char* name, int interval) {
    auto* t = new QTimer(&window);
    t->setObjectName(name);
    t->setInterval(interval);
    return t;
}

}  // namespace

TimingController::TimingController(QWidget& window, AppState& state, const AppPorts& ports,
                                   const ActionList& actions, TimingControls controls,
                                   TimingHost& host)
    : window_(window),
      state_(state),
      ports_(ports),
      actions_(actions),
      c_(std::move(controls)),
      host_(host),
      machine_(state.Status, state.Timer),
      display_(MakeTimer(window, "Timer1", 10)),
      hold_(MakeTimer(window, "HoldTimer", 1000)),
      inspection_(MakeTimer(window, "InspectionTimer", 1000)),
      keys_(&window, this) {
    // A label of fixed size repaints itself only; its text changes every 10 ms.
    // Painting its own background spares the group box behind it a repaint.
    c_.display->setFixedSize(c_.display->size());
    c_.display->setAutoFillBackground(true);
    display_->setTimerType(Qt::PreciseTimer);
    // Ticks carry the counter's time; a late tick costs no accuracy.
    connect(display_, &QTimer::timeout, this, [this] { Dispatch(DisplayTick{Now()}); });
    connect(hold_, &QTimer::timeout, this, [this] { Dispatch(HoldTick{}); });
    connect(inspection_, &QTimer::timeout, this, [this] { Dispatch(InspectionTick{Now()}); });
    // A held shortcut repeats; Ctrl+G held a little long would start the clock
    // and stop it again, Ctrl+L would take a lap per repeat.
    for (ActionId a :
         {ActionId::StartStop, ActionId::Inspection, ActionId::Record, ActionId::Cancel,
          ActionId::Reset, ActionId::AllClear, ActionId::Lap, ActionId::Dnf, ActionId::PlusTwo})
        actions_[a]->setAutoRepeat(false);
    host_.PreloadSounds();
}

TimingController::~TimingController() = default;

void TimingController::Dispatch(const TimerEvent& event) {
    const bool wasRunning = state_.Status.State == TimerState::Running;
    Apply(machine_.Handle(event, Context()), wasRunning);
}

TimerContext TimingController::Context() const {
    TimerContext ctx{host_.ActiveKind(), state_.Contest.InProgress, state_.Display.DevMode};
    if (ctx.page) ctx.pendingTime = state_.Pages.Page(*ctx.page).PendingTime;
    return ctx;
}

void TimingController::Play(const std::string& path) {
    if (!path.empty()) ports_.sound.PlayWave(path);
}

void TimingController::Enable(ActionId action, std::optional<bool> on) {
    if (on) actions_.SetEnabled(action, *on);
}

void TimingController::AddPendingField(PuzzleKind kind, QLineEdit* field) {
    c_.pending[kind] = field;
    ShowPending(kind);
}

void TimingController::ShowPending(PuzzleKind kind) {
    auto it = c_.pending.find(kind);
    if (it != c_.pending.end()) it->second->setText(Q(state_.Pages.Page(kind).PendingTime));
}

void TimingController::Render() {
    // Runs every 10 ms while the clock runs: touch only what changed.
    const TimerView& v = machine_.View();
    const bool countAppears = v.CountShown && !shown_.CountShown;
    if (v.Display != shown_.Display) c_.display->setText(Q(v.Display));
    if (v.CountShown &&
        (countAppears || v.Count != shown_.Count || v.CountTint != shown_.CountTint)) {
        c_.count->setText(Q(v.Count));
        QPalette p = c_.count->palette();
        p.setColor(QPalette::WindowText, CountColourOf(v.CountTint, *c_.count));
        c_.count->setPalette(p);
    }
    c_.count->setVisible(v.CountShown);
    c_.display->setVisible(!v.CountShown);
    if (v.Upper != shown_.Upper || v.Lower != shown_.Lower || !lampsShown_) {
        for (auto [lamp, light] : {std::pair{c_.upper, v.Upper}, {c_.lower, v.Lower}})
            lamp->setColour(LampColour(light, *lamp));
        lampsShown_ = true;
    }
    if (v.StackPanel != shown_.StackPanel) c_.stackPanel->setText(Q(v.StackPanel));
    shown_ = v;
}

void TimingController::Focus(FocusTarget target) {
    switch (target) {
        case FocusTarget::StartStopButton:
            c_.startStop->setFocus();
            break;
        case FocusTarget::RecordButton:
            c_.record->setFocus();
            break;
        case FocusTarget::InspectionOrStartStop:
            FocusInspectionOrStart();
            break;
        case FocusTarget::Keep:
            break;
    }
}

void TimingController::Apply(const TimerEffects& fx, bool wasRunning) {
    if (wasRunning && state_.Status.State != TimerState::Running) KeyGate::Instance().MuteHeld();
    auto stop = [](QTimer* t, TimerSwitch s) {
        if (s == TimerSwitch::Stop) t->stop();
    };
    stop(display_, fx.displayTimer);
    stop(hold_, fx.holdTimer);
    stop(inspection_, fx.inspectionTimer);

    Render();

    const ActionChanges& e = fx.enable;
    Enable(ActionId::StartStop, e.startStop);
    Enable(ActionId::Inspection, e.inspection);
    Enable(ActionId::Record, e.record);
    Enable(ActionId::Cancel, e.cancel);
    Enable(ActionId::Lap, e.lap);
    Enable(ActionId::Dnf, e.dnf);
    Enable(ActionId::PlusTwo, e.plusTwo);
    if (e.plusTwo) c_.plusTwo->setEnabled(*e.plusTwo);
    if (fx.startStopCaption) actions_[ActionId::StartStop]->setText(Q(*fx.startStopCaption));

    if (fx.pending) {
        PuzzlePage& page = state_.Pages.Page(fx.pending->page);
        if (fx.pending->replace)
            page.PendingTime = fx.pending->text;
        else
            page.PendingTime += fx.pending->text;
        ShowPending(fx.pending->page);
    }
    if (fx.clearPendingTime) {
        if (auto kind = host_.ActiveKind()) {
            state_.Pages.Page(*kind).PendingTime.clear();
            ShowPending(*kind);
        }
    }

    Focus(fx.focus);

    // A key or mouse button held on the start/stop button since before the
    // start would click it on release and stop the clock at once.
    if (fx.displayTimer == TimerSwitch::Start && c_.startStop->isDown())
        c_.startStop->setDown(false);

    Play(fx.sound);

    auto start = [](QTimer* t, TimerSwitch s) {
        if (s == TimerSwitch::Start) t->start();
    };
    start(display_, fx.displayTimer);
    start(hold_, fx.holdTimer);
    start(inspection_, fx.inspectionTimer);

    if (fx.showLimitMessage) ports_.dialogs.ShowMessage(kTimerLimitMessage);

    if (fx.addTwoToLastResult) host_.AddTwoToLastContestResult();
    if (fx.executeRecord) host_.RecordPending();
    if (fx.advanceContest) host_.AdvanceContest();
    if (fx.executeScramble) host_.NewScrambleOnShow();
}

void TimingController::FocusInspectionOrStart() {
    if (actions_.IsEnabled(ActionId::Inspection))
        c_.inspection->setFocus();
    else if (actions_.IsEnabled(ActionId::StartStop))
        c_.startStop->setFocus();
    else
        FocusAwayFromDisabled();
}

void TimingController::FocusAwayFromDisabled() {
    if (c_.harmless) c_.harmless->setFocus();
}

void TimingController::PageChanged() { Dispatch(PageShown{}); }

void TimingController::CancelStep() {
    Dispatch(Cancel{});
    host_.PreloadSounds();  // the settings may have changed since the last solve
}

bool TimingController::KeyDown(const KeyStroke& stroke) {
    if (!stroke.autoRepeat && IsStopKey(stroke.key)) {
        QWidget* focus = window_.focusWidget();
        if (focus && focus == c_.startStop) {
            // The time is taken at the press, not when the button would click.
            const bool wasRunning = state_.Status.State == TimerState::Running;
            const TimerEffects fx = machine_.Handle(StopKeyPress{Now()}, Context());
            if (fx.swallowKey) {
                KeyGate::Instance().Acted(stroke.key);
                Apply(fx, wasRunning);
                return true;
            }
        }
        if (stroke.key != Qt::Key_Space) {
            // Enter presses the focused button, as space does on release.
            if (auto* b = qobject_cast<QPushButton*>(focus); b && b->isEnabled()) {
                KeyGate::Instance().Acted(stroke.key);
                b->click();
                return true;
            }
        }
    }
    const bool wasIdle = state_.Status.State == TimerState::Idle;
    ModifierState keys;
    keys.shiftL = stroke.down.shiftL;
    keys.shiftR = stroke.down.shiftR;
    keys.ctrlL = stroke.down.ctrlL;
    keys.ctrlR = stroke.down.ctrlR;
    Dispatch(KeyPressed{keys});
    if (wasIdle && state_.Status.State == TimerState::Holding) host_.PreloadSounds();
    return false;
}

bool TimingController::KeyUp(const KeyStroke&) {
    // Releasing the stack keys starts the clock at this tick.
    Dispatch(KeyReleased{Now()});
    return false;
}

void TimingController::KeysLost() { Dispatch(murvo::KeysLost{}); }

}  // namespace murvo
