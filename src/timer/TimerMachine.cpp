#include "timer/TimerMachine.h"

#include "timer/TimeText.h"

namespace murvo {

bool StackKeysHeld(int stackKey, const ModifierState& keys) {
    switch (stackKey) {
        case 1:
            return keys.shiftL && keys.shiftR;
        case 2:
            return keys.ctrlL && keys.ctrlR;
        default:
            return false;
    }
}

namespace {

bool IsCubePage(std::optional<PuzzleKind> page) { return page && IsCubeKind(*page); }

// A stopped time among the entries of a pending time (laps and marks aside).
bool HoldsStoppedTime(std::string_view pending) {
    std::size_t i = 0;
    while (i < pending.size()) {
        std::size_t end = pending.find(' ', i);
        if (end == std::string_view::npos) end = pending.size();
        const std::string_view entry = pending.substr(i, end - i);
        if (!entry.empty() && entry[0] != 'L' && entry[0] != 'P' && entry != "DNF") return true;
        i = end + 1;
    }
    return false;
}

}  // namespace

// One event: the handlers below write the machine and collect the effects.
struct TimerMachine::Step {
    TimerMachine& m;
    const TimerContext& ctx;
    TimerEffects fx;

    void Sound(const std::string& path) {
        if (!path.empty()) fx.sound = path;
    }
    void Lamps(LampLight upper, LampLight lower) {
        m.view_.Upper = upper;
        m.view_.Lower = lower;
    }
    void Display(bool on) {
        m.displayOn_ = on;
        fx.displayTimer = on ? TimerSwitch::Start : TimerSwitch::Stop;
    }
    void Hold(bool on) {
        m.holdOn_ = on;
        fx.holdTimer = on ? TimerSwitch::Start : TimerSwitch::Stop;
    }
    void Inspection(bool on) {
        m.inspectionOn_ = on;
        fx.inspectionTimer = on ? TimerSwitch::Start : TimerSwitch::Stop;
    }
    void Mode(StartStopMode mode) {
        m.status_.Mode = mode;
        fx.startStopCaption = mode == StartStopMode::Start ? kStartCaption : kStopCaption;
    }
    // Elapsed text of the running clock (only asked while the display runs);
    // reaching the hour stops the display with the limit message.
    std::string Elapsed(uint32_t tick, bool toHundredths) {
        ElapsedText e = FormatElapsed(m.status_.StartTick, tick, toHundredths);
        if (e.LimitReached) {
            Display(false);
            fx.showLimitMessage = true;
        }
        return e.Text;
    }

    void On(const KeyPressed& e) {
        if (m.pad_.connected) return;  // the timer's pads are the stack keys now
        if (!StackKeysHeld(m.settings_.StackKey, e.keys)) return;
        if (m.status_.State != TimerState::Idle || m.holdOn_) return;
        Lamps(LampLight::Red, LampLight::Dark);
        m.view_.StackPanel = kStackPanelText;
        m.status_.State = TimerState::Holding;
        Hold(true);
    }

    void On(const HoldTick&) {
        if (!m.holdOn_ || m.status_.State != TimerState::Holding) return;
        m.view_.Lower = LampLight::Green;
        m.status_.State = TimerState::Ready;
    }

    void On(const KeyReleased& e) {
        if (m.status_.State == TimerState::Ready) {
            Hold(false);
            StartOrStop(e.tick);  // whether or not Action1 is enabled
        } else if (m.status_.State == TimerState::Holding) {
            Disarm();
        }
    }

    void On(const KeysLost&) {
        if (m.status_.State == TimerState::Holding || m.status_.State == TimerState::Ready)
            Disarm();
    }

    // The stack keys let go before the clock could start.
    void Disarm() {
        Hold(false);
        Lamps(LampLight::Dark, LampLight::Dark);
        m.view_.StackPanel.clear();
        m.status_.State = TimerState::Idle;
    }

    void On(const StartStop& e) { StartOrStop(e.tick); }

    void On(const StopKeyPress& e) {
        if (m.status_.Mode != StartStopMode::Stop || m.status_.State != TimerState::Running) return;
        StopClock(e.tick);
        fx.swallowKey = true;
    }

    void StartOrStop(uint32_t tick) {
        if (m.status_.Mode == StartStopMode::Start)
            StartClock(tick);
        else
            StopClock(tick);
    }

    // StartTick is the tick of the event that starts the clock, taken before
    // the window plays the start sound, so nothing stands between the two.
    void StartClock(uint32_t tick) {
        Mode(StartStopMode::Stop);
        // The keys start the clock even while the action is off; a running
        // clock must take the focus to its button and answer Ctrl+G.
        fx.enable.startStop = true;
        Inspection(false);
        fx.enable.inspection = false;
        fx.enable.dnf = true;
        m.status_.PenaltyCount = 0;
        fx.enable.plusTwo = false;
        fx.focus = FocusTarget::StartStopButton;  // space or Enter now stops
        if (ctx.devMode > 0 && !ctx.contestRunning) fx.enable.lap = true;
        m.view_.Display = kZeroTime;
        m.view_.CountShown = false;
        Lamps(LampLight::Dark, LampLight::Green);
        m.status_.DisplayTicks = 0;
        m.status_.State = TimerState::Running;
        m.contestResultOpen_ = false;
        Sound(m.settings_.TimerStartSound);
        m.status_.StartTick = tick;
        Display(true);
    }

    // `ownMs`: the time a StackMat timer stopped at, taken instead of the clock's.
    void StopClock(uint32_t tick, std::optional<uint32_t> ownMs = std::nullopt) {
        Mode(StartStopMode::Start);
        if (ownMs) {
            m.view_.Display = FormatElapsed(0, *ownMs, true).Text;
            m.view_.CountShown = false;
        } else if (m.displayOn_) {
            m.view_.Display = Elapsed(tick, true);
        } else {
            m.view_.CountShown = false;  // the display keeps its text (the hour limit)
        }
        Display(false);
        Inspection(false);
        Lamps(LampLight::Red, LampLight::Dark);
        fx.enable.startStop = false;
        fx.enable.lap = false;
        fx.enable.plusTwo = true;
        const std::string& shown = m.view_.Display;
        if (ctx.contestRunning) {  // the contest records every solve at once
            fx.enable.dnf = false;
            fx.pending = PendingEdit{PuzzleKind::Jscc, true, ToSecondsForm(shown) + " "};
            fx.enable.record = true;
            fx.executeRecord = true;
            return;
        }
        if (shown.find('R') != std::string::npos) {  // still "Ready...": nothing was timed
            if (m.settings_.InspectionSeconds > 0) fx.enable.inspection = true;
            // Keys let go after a reset during a run only turn the action back;
            // left Ready, the next release of any key would start the clock.
            if (m.status_.State == TimerState::Ready) m.status_.State = TimerState::Idle;
            return;
        }
        if (IsCubePage(ctx.page)) {
            const bool seconds = TimeFormOf(*ctx.page) == TimeForm::Seconds;
            fx.pending =
                PendingEdit{*ctx.page, false, (seconds ? ToSecondsForm(shown) : shown) + " "};
        }
        m.status_.State = TimerState::Stopped;
        fx.enable.record = true;
        fx.focus = FocusTarget::RecordButton;
        fx.enable.cancel = true;
    }

    void On(const DisplayTick& e) {
        if (!m.displayOn_) return;  // a tick already queued when the timer stopped
        m.view_.Display = Elapsed(e.tick, false);
        ++m.status_.DisplayTicks;
        if ((m.status_.DisplayTicks / 10) % 2 == 1)
            Lamps(LampLight::Red, LampLight::Dark);
        else
            Lamps(LampLight::Dark, LampLight::Green);
    }

    void On(const StartInspection&) {
        m.count_ = BeginInspection(m.settings_);
        m.status_.InspectionRemaining = m.count_.Remaining;
        fx.enable.inspection = false;
        fx.enable.startStop = true;
        fx.focus = FocusTarget::StartStopButton;
        m.view_.CountTint = m.count_.Colour;
        m.view_.Count = CountText(m.count_);
        m.view_.CountShown = true;
        Sound(m.settings_.InspectionStartSound);
        Inspection(true);
    }

    void On(const InspectionTick& e) {
        if (!m.inspectionOn_) return;
        m.count_.Remaining = m.status_.InspectionRemaining;
        m.count_ = NextInspectionSecond(m.count_, m.settings_);
        m.status_.InspectionRemaining = m.count_.Remaining;
        m.view_.CountTint = m.count_.Colour;
        if (m.count_.Sounds) Sound(m.settings_.CountSound);
        m.view_.Count = CountText(m.count_);
        if (!m.count_.Over) return;
        Inspection(false);
        Lamps(LampLight::Red, LampLight::Dark);
        if (m.settings_.AutoStart) StartOrStop(e.tick);
    }

    void On(const PlusTwo&) {
        if (!m.PlusTwoApplies(ctx)) return;
        ++m.status_.PenaltyCount;
        if (IsCubePage(ctx.page))
            fx.pending = PendingEdit{*ctx.page, false, "P+2 "};
        else if (ctx.page == PuzzleKind::Jscc)
            fx.addTwoToLastResult = true;
        if (m.status_.PenaltyCount > 2) fx.enable.plusTwo = false;
    }

    void On(const Lap& e) {
        if (!m.displayOn_) return;
        const std::string lap = ToSecondsForm(Elapsed(e.tick, false));
        if (IsCubePage(ctx.page) || ctx.page == PuzzleKind::Jscc)
            fx.pending = PendingEdit{*ctx.page, false, "L" + lap + " "};
    }

    void On(const Dnf&) {
        if (ctx.page != PuzzleKind::Jscc) return;
        Display(false);
        Inspection(false);
        fx.pending = PendingEdit{PuzzleKind::Jscc, false, "DNF "};
        Mode(StartStopMode::Start);
        fx.enable.dnf = false;
        fx.enable.plusTwo = false;
        fx.enable.record = true;
        fx.executeRecord = true;
    }

    // Neither the display nor the inspection timer is touched here, nor the
    // start/stop mode: every caller has done what it needs of those.
    void On(const Cancel&) {
        m.view_.Display = kReadyText;
        m.view_.CountShown = false;
        Hold(false);
        Lamps(LampLight::Dark, LampLight::Dark);
        m.view_.StackPanel.clear();
        m.status_.State = TimerState::Idle;
        ShowPad();
        fx.clearPendingTime = IsCubePage(ctx.page) || ctx.page == PuzzleKind::Jscc;
        fx.enable.record = false;
        fx.enable.cancel = false;
        fx.enable.dnf = false;
        fx.enable.plusTwo = false;
        fx.enable.startStop = true;
        fx.enable.inspection = m.settings_.InspectionSeconds > 0;
        if (ctx.contestRunning) {
            fx.enable.inspection = true;
            fx.enable.startStop = false;  // the next contest scramble enables it again
            fx.enable.plusTwo = true;     // +2 corrects the solve just recorded
            m.contestResultOpen_ = ctx.page == PuzzleKind::Jscc;
            fx.advanceContest = true;
        } else if (m.settings_.AutoScramble) {
            fx.executeScramble = true;
        }
        fx.focus = FocusTarget::InspectionOrStartStop;
    }

    void On(const ResetTimers&) {
        Display(false);
        Inspection(false);
        Hold(false);
        Lamps(LampLight::Dark, LampLight::Dark);
        fx.enable.lap = false;
        m.contestResultOpen_ = false;
        ShowPad();
    }

    void On(const SplashEnd&) {
        Display(false);
        Mode(StartStopMode::Start);
    }

    void On(const PageShown&) {
        if (ctx.page != PuzzleKind::Jscc) m.contestResultOpen_ = false;
        fx.enable.plusTwo = m.PlusTwoApplies(ctx);
    }

    // The connected timer's note and, outside a run, its hands: one lamp per
    // pad (upper left, lower right), red for a hand, both green when ready.
    void ShowPad() {
        const StackmatReading& r = m.pad_;
        const TimerState s = m.status_.State;
        if (!r.connected || s == TimerState::Holding || s == TimerState::Ready) return;
        m.view_.StackPanel = kPadConnectedText;
        if (s == TimerState::Running) return;
        if (r.status == StackmatStatus::Ready)
            Lamps(LampLight::Green, LampLight::Green);
        else
            Lamps(r.LeftHand() ? LampLight::Red : LampLight::Dark,
                  r.RightHand() ? LampLight::Red : LampLight::Dark);
    }

    void On(const PadChanged& e) {
        const StackmatReading before = m.pad_;
        const StackmatReading& r = e.reading;
        m.pad_ = r;
        const TimerState s = m.status_.State;
        if (!r.connected) {
            if (!before.connected) return;
            if (s == TimerState::Running) {
                // Unplugged mid-solve: the clock runs on by itself; space stops it.
                m.view_.StackPanel = kPadLostText;
            } else if (s == TimerState::Idle || s == TimerState::Stopped) {
                m.view_.StackPanel.clear();
                if (s == TimerState::Stopped)
                    Lamps(LampLight::Red, LampLight::Dark);
                else if (!m.inspectionOn_ || m.status_.InspectionRemaining > 0)
                    Lamps(LampLight::Dark, LampLight::Dark);
            }
            return;
        }
        if (r.Running()) {
            // The clock starts where the timer's time stands, and follows it.
            const uint32_t start = e.tick - r.timeMs;
            if (!before.Running() && s == TimerState::Idle &&
                m.status_.Mode == StartStopMode::Start)
                StartClock(start);
            if (m.status_.State == TimerState::Running) m.status_.StartTick = start;
        } else if (before.Running() && s == TimerState::Running &&
                   m.status_.Mode == StartStopMode::Stop) {
            // A reset heard before the stop leaves the last running time.
            StopClock(e.tick, r.timeMs > 0 ? r.timeMs : before.timeMs);
        }
        ShowPad();
    }
};

TimerMachine::TimerMachine(TimerStatus& status, const TimerSettings& settings)
    : status_(status), settings_(settings) {}

bool TimerMachine::PlusTwoApplies(const TimerContext& context) const {
    if (status_.PenaltyCount > 2) return false;
    if (IsCubePage(context.page))
        return status_.State == TimerState::Stopped && HoldsStoppedTime(context.pendingTime);
    return context.page == PuzzleKind::Jscc && contestResultOpen_ &&
           status_.State == TimerState::Idle;
}

bool SolveInHand(const TimerStatus& status, const PageSet& pages) {
    if (status.State == TimerState::Running) return true;
    if (status.State != TimerState::Stopped) return false;
    for (PuzzleKind kind : kCubeKinds)
        if (HoldsStoppedTime(pages.Page(kind).PendingTime)) return true;
    return false;
}

TimerEffects TimerMachine::Handle(const TimerEvent& event, const TimerContext& context) {
    Step step{*this, context, {}};
    std::visit([&step](const auto& e) { step.On(e); }, event);
    return step.fx;
}

}  // namespace murvo
