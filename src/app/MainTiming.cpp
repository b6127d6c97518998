// Timing a solve in the main window: the stack-timer keys, the lamps, the
// clock, inspection, +2, DNF, lap, cancel, recording, reset and all-clear.
// The timer core decides; this file turns keys, actions and timer ticks into
// its events and applies the effects it returns.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "app/Lamp.h"
#include "app/Main.h"
#include "app/QtPorts.h"
#include "app/StackKeyFilter.h"
#include "records/Clearing.h"
#include "records/Recording.h"
#include "storage/FilePaths.h"
#include "storage/SettingsFile.h"
#include "timer/TimeText.h"
#include "timer/TimerMachine.h"

namespace murvo {

class TimingController : public QObject, public KeyListener {
  public:
    explicit TimingController(TForm1& form);
    ~TimingController() override = default;

    uint32_t Now() const { return form_.Ports().ticks ? form_.Ports().ticks->Now() : 0; }
    void Dispatch(const TimerEvent& event) { Apply(machine_.Handle(event, Context())); }
    void Record();
    void Clear(bool everyPage);
    // The common last step of record, reset and all-clear, and Action5.
    void CancelStep();

    bool KeyDown(const KeyStroke& stroke) override;
    bool KeyUp(const KeyStroke& stroke) override;
    void KeysLost() override;

  private:
    TimerContext Context() const;
    void Apply(const TimerEffects& fx);
    void Render();
    void Enable(int action, std::optional<bool> on);
    void ShowPending(PuzzleKind kind);
    void PreloadSounds();
    void Play(const std::string& path);
    QPushButton* Button(const char* name) const { return form_.findChild<QPushButton*>(name); }

    TForm1& form_;
    TimerMachine machine_;
    QTimer* display_;     // Timer1, 10 ms
    QTimer* hold_;        // stack keys held for a second
    QTimer* inspection_;  // one inspection second
    QLabel* labelStW_;
    QLabel* labelIns_;
    QPushButton* button1_;
    QPushButton* button2_;
    std::map<PuzzleKind, QLineEdit*> pendingBoxes_;
    TimerView shown_;  // what the controls show
    bool lampsShown_ = false;
    StackKeyFilter keys_;
    std::optional<int> swallowUntilRelease_;  // a key that already acted at its press
};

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

}  // namespace

TimingController::TimingController(TForm1& form)
    : form_(form),
      machine_(form.Status(), form.Timer()),
      display_(new QTimer(&form)),
      hold_(new QTimer(&form)),
      inspection_(new QTimer(&form)),
      labelStW_(form.findChild<QLabel*>("LabelStW")),
      labelIns_(form.findChild<QLabel*>("LabelIns")),
      button1_(Button("Button1")),
      button2_(Button("Button2")),
      keys_(&form, this) {
    // A label of fixed size repaints itself only; its text changes every 10 ms.
    // Painting its own background spares the group box behind it a repaint.
    if (labelStW_) {
        labelStW_->setFixedSize(labelStW_->size());
        labelStW_->setAutoFillBackground(true);
    }
    display_->setObjectName("Timer1");
    display_->setTimerType(Qt::PreciseTimer);
    display_->setInterval(10);
    hold_->setObjectName("HoldTimer");
    hold_->setInterval(1000);
    inspection_->setObjectName("InspectionTimer");
    inspection_->setInterval(1000);
    // Ticks carry the counter's time; a late tick costs no accuracy.
    connect(display_, &QTimer::timeout, this, [this] { Dispatch(DisplayTick{Now()}); });
    connect(hold_, &QTimer::timeout, this, [this] { Dispatch(HoldTick{}); });
    connect(inspection_, &QTimer::timeout, this, [this] { Dispatch(InspectionTick{Now()}); });
    // A held shortcut repeats; Ctrl+G held a little long would start the clock
    // and stop it again, Ctrl+L would take a lap per repeat.
    for (int a : {1, 3, 4, 5, 6, 8, 14, 15, 20})
        if (QAction* action = form.Act(a)) action->setAutoRepeat(false);
    for (PuzzleKind kind : kAllKinds)
        if (auto* box = form.findChild<QLineEdit*>(Q("EditK" + NameInfix(kind))))
            pendingBoxes_[kind] = box;
    PreloadSounds();
}

TimerContext TimingController::Context() const {
    return TimerContext{form_.ActiveKind(), form_.Contest().InProgress, form_.Display().DevMode};
}

void TimingController::PreloadSounds() { form_.PreloadSounds(); }

void TimingController::Play(const std::string& path) {
    if (!path.empty() && form_.Ports().sound) form_.Ports().sound->PlayWave(path);
}

void TimingController::Enable(int action, std::optional<bool> on) {
    if (!on) return;
    if (QAction* a = form_.Act(action)) a->setEnabled(*on);
}

void TimingController::ShowPending(PuzzleKind kind) {
    auto it = pendingBoxes_.find(kind);
    if (it != pendingBoxes_.end()) it->second->setText(Q(form_.Page(kind).PendingTime));
}

void TimingController::Render() {
    // Runs every 10 ms while the clock runs: touch only what changed.
    const TimerView& v = machine_.View();
    const bool countAppears = v.CountShown && !shown_.CountShown;
    if (labelStW_ && v.Display != shown_.Display) labelStW_->setText(Q(v.Display));
    if (labelIns_ && v.CountShown &&
        (countAppears || v.Count != shown_.Count || v.CountTint != shown_.CountTint)) {
        labelIns_->setText(Q(v.Count));
        QPalette p = labelIns_->palette();
        p.setColor(QPalette::WindowText, CountColourOf(v.CountTint, *labelIns_));
        labelIns_->setPalette(p);
    }
    if (labelIns_) labelIns_->setVisible(v.CountShown);
    if (labelStW_) labelStW_->setVisible(!v.CountShown);
    if (v.Upper != shown_.Upper || v.Lower != shown_.Lower || !lampsShown_) {
        for (auto [lamp, state] : {std::pair{form_.Lamp1(), v.Upper}, {form_.Lamp2(), v.Lower}})
            if (lamp) lamp->setColour(LampColour(state, *lamp));
        lampsShown_ = true;
    }
    if (QLabel* panel = form_.StatusPanel(1); panel && v.StackPanel != shown_.StackPanel)
        panel->setText(Q(v.StackPanel));
    shown_ = v;
}

void TimingController::Apply(const TimerEffects& fx) {
    auto stop = [](QTimer* t, TimerSwitch s) {
        if (s == TimerSwitch::Stop) t->stop();
    };
    stop(display_, fx.displayTimer);
    stop(hold_, fx.holdTimer);
    stop(inspection_, fx.inspectionTimer);

    Render();

    const ActionChanges& e = fx.enable;
    Enable(1, e.startStop);
    Enable(3, e.inspection);
    Enable(4, e.record);
    Enable(5, e.cancel);
    Enable(14, e.lap);
    Enable(15, e.dnf);
    Enable(20, e.plusTwo);
    if (e.plusTwo && button2_) button2_->setEnabled(*e.plusTwo);
    if (fx.startStopCaption) form_.Act(1)->setText(Q(*fx.startStopCaption));

    if (fx.pending) {
        PuzzlePage& page = form_.Page(fx.pending->page);
        if (fx.pending->replace)
            page.PendingTime = fx.pending->text;
        else
            page.PendingTime += fx.pending->text;
        ShowPending(fx.pending->page);
    }
    if (fx.clearPendingTime) {
        if (auto kind = form_.ActiveKind()) {
            ClearPendingTime(form_.Page(*kind));
            ShowPending(*kind);
        }
    }

    switch (fx.focus) {
        case FocusTarget::StartStopButton:
            if (button1_) button1_->setFocus();
            break;
        case FocusTarget::RecordButton:
            if (QPushButton* b = Button("Button4")) b->setFocus();
            break;
        case FocusTarget::InspectionOrStartStop:
            if (QPushButton* b = form_.Act(3)->isEnabled() ? Button("Button3") : button1_)
                b->setFocus();
            break;
        case FocusTarget::Keep:
            break;
    }

    // A key or mouse button held on the start/stop button since before the
    // start would click it on release and stop the clock at once.
    if (fx.displayTimer == TimerSwitch::Start && button1_ && button1_->isDown())
        button1_->setDown(false);

    Play(fx.sound);

    auto start = [](QTimer* t, TimerSwitch s) {
        if (s == TimerSwitch::Start) t->start();
    };
    start(display_, fx.displayTimer);
    start(hold_, fx.holdTimer);
    start(inspection_, fx.inspectionTimer);

    if (fx.showLimitMessage && form_.Ports().dialogs)
        form_.Ports().dialogs->ShowMessage(kTimerLimitMessage);

    if (fx.addTwoToLastResult) {
        PuzzlePage& jscc = form_.Page(PuzzleKind::Jscc);
        jscc.MeasuredList = AddTwoSecondsToLastResult(jscc.MeasuredList);
        form_.ShowPage(PuzzleKind::Jscc);
    }
    if (fx.executeRecord) Record();
    if (fx.executeScramble) form_.Action9Execute();
}

void TimingController::CancelStep() {
    Dispatch(Cancel{});
    PreloadSounds();  // the settings may have changed since the last solve
}

void TimingController::Record() {
    if (const auto kind = form_.ActiveKind()) {
        PuzzlePage& page = form_.Page(*kind);
        DialogPort* dialogs = form_.Ports().dialogs;
        SoundSink* sound = form_.Ports().sound;
        const std::string settingsPath = SettingsPath(form_.ExePath());
        RecordOutcome out;
        if (dialogs && sound) {
            RecordPorts ports{*sound, *dialogs,
                              [&](PuzzleKind k, const std::string& clock) {
                                  const FileResult r = WriteTargetTime(settingsPath, k, clock);
                                  if (!r) dialogs->ShowMessage(r.Message());
                              },
                              [this](const std::string& clock) {
                                  if (labelStW_) labelStW_->setText(Q(clock));
                              }};
            out = RecordSolve(page, form_.Contest(), form_.Timer(), ports);
        }
        if (out.Recorded) {
            form_.ShowPage(*kind);
            if (IsCubeKind(*kind)) {
                if (auto* ra = Button(("Btn" + LabelPrefix(*kind) + "RASave").c_str()))
                    ra->setEnabled(out.RollingSaveEnabled);
                // Every solve reaches the disk at once; a refused write keeps it
                // in memory and has already said so, naming the file.
                form_.SaveRecordData();
            }
            if (out.ContestFinished) {
                if (dialogs) dialogs->ShowMessage(kContestFinishedMessage);
                form_.Act(1)->setEnabled(false);
                form_.Act(3)->setEnabled(false);
            }
        }
    }
    form_.Act(5)->setEnabled(true);
    CancelStep();
}

void TimingController::Clear(bool everyPage) {
    Dispatch(ResetTimers{});
    const std::string& user = form_.Display().UserName;
    const auto onShow = form_.ActiveKind();
    if (everyPage)
        ClearAllPages(form_.Pages(), form_.Contest(), user);
    else if (onShow)
        ResetPage(form_.Pages(), *onShow, form_.Contest(), user);
    else {
        form_.Contest().InProgress = false;
        form_.Contest().Scrambles.clear();
    }
    if (QLabel* panel = form_.StatusPanel(3)) panel->clear();
    for (int a : {9, 7, 11}) Enable(a, true);

    for (PuzzleKind kind : kAllKinds) {
        if (!everyPage && kind != onShow) continue;
        form_.ShowPage(kind);
        if (everyPage && IsCubeKind(kind))
            if (auto* ra = Button(("Btn" + LabelPrefix(kind) + "RASave").c_str()))
                ra->setEnabled(false);
        if (kind == PuzzleKind::Fewest) {
            if (auto* b = Button("Btn91x91")) b->setEnabled(true);
            if (auto* b = Button("BtnScr91x91")) b->setEnabled(false);
        }
    }
    form_.Act(5)->setEnabled(true);
    CancelStep();
}

bool TimingController::KeyDown(const KeyStroke& stroke) {
    if (swallowUntilRelease_ && *swallowUntilRelease_ == stroke.key) return true;
    if (!stroke.autoRepeat && IsStopKey(stroke.key)) {
        QWidget* focus = form_.focusWidget();
        if (focus && focus == button1_) {
            // The time is taken at the press, not when the button would click.
            const TimerEffects fx = machine_.Handle(StopKeyPress{Now()}, Context());
            if (fx.swallowKey) {
                swallowUntilRelease_ = stroke.key;
                Apply(fx);
                return true;
            }
        }
        if (stroke.key != Qt::Key_Space) {
            // Enter presses the focused button, as space does on release.
            if (auto* b = qobject_cast<QPushButton*>(focus); b && b->isEnabled()) {
                swallowUntilRelease_ = stroke.key;
                b->click();
                return true;
            }
        }
    }
    const bool wasIdle = form_.Status().State == TimerState::Idle;
    ModifierState keys;
    keys.shiftL = stroke.down.shiftL;
    keys.shiftR = stroke.down.shiftR;
    keys.ctrlL = stroke.down.ctrlL;
    keys.ctrlR = stroke.down.ctrlR;
    Dispatch(KeyPressed{keys});
    if (wasIdle && form_.Status().State == TimerState::Holding) PreloadSounds();
    return false;
}

bool TimingController::KeyUp(const KeyStroke& stroke) {
    // Read first: releasing the stack keys starts the clock at this tick.
    const uint32_t tick = Now();
    const bool swallow = swallowUntilRelease_ && *swallowUntilRelease_ == stroke.key;
    if (swallow) swallowUntilRelease_.reset();
    Dispatch(KeyReleased{tick});
    return swallow;
}

void TimingController::KeysLost() {
    // The release of a swallowed key went elsewhere; the next press is a new one.
    swallowUntilRelease_.reset();
    Dispatch(murvo::KeysLost{});
}

// --- The window's handlers ------------------------------------------------

std::unique_ptr<TimingController> MakeTimingController(TForm1& form) {
    return std::unique_ptr<TimingController>(new TimingController(form));
}

void TForm1::EndSplashClock() {
    if (timing_) timing_->Dispatch(SplashEnd{});
}

void TForm1::Action1Execute() {
    if (timing_) timing_->Dispatch(StartStop{timing_->Now()});
}

void TForm1::Action3Execute() {
    if (timing_) timing_->Dispatch(StartInspection{});
}

void TForm1::Action4Execute() {
    if (timing_) timing_->Record();
}

void TForm1::Action5Execute() {
    if (timing_) timing_->CancelStep();
}

void TForm1::Action6Execute() {
    if (timing_) timing_->Clear(false);
}

void TForm1::Action8Execute() {
    if (timing_) timing_->Clear(true);
}

void TForm1::Action14Execute() {
    if (timing_) timing_->Dispatch(Lap{timing_->Now()});
}

void TForm1::Action15Execute() {
    if (timing_) timing_->Dispatch(Dnf{});
}

void TForm1::Action20Execute() {
    if (timing_) timing_->Dispatch(PlusTwo{});
}

}  // namespace murvo

void std::default_delete<murvo::TimingController>::operator()(
    murvo::TimingController* controller) const {
    delete controller;
}
