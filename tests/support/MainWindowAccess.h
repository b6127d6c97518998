#pragma once

#include <QCoreApplication>

#include "app/Main.h"
#include "history/RecordKeeper.h"

namespace murvo {

// What the window tests may do beyond its public face: change the records as
// a feature not on screen would, and show them again.
struct MainWindowAccess {
    static AppState& State(TForm1& form) { return form.state_; }
    static void ShowPage(TForm1& form, PuzzleKind kind) { form.ShowPage(kind); }
    static void PaintNet(TForm1& form, PuzzleKind kind, bool reset) { form.PaintNet(kind, reset); }
    // A StackMat timer heard on the audio input, as the listener reports it.
    static void HearPad(TForm1& form, const StackmatReading& r) {
        form.timing_->Dispatch(PadChanged{r, form.timing_->Now()});
    }
    static bool Listening(const TForm1& form) { return form.stackmat_->Listening(); }
    // Every background write done, and what it reported heard by the window.
    static void SettleWrites(TForm1& form) {
        form.keeper_->WaitForWrites();
        QCoreApplication::processEvents();
    }
};

}  // namespace murvo
