#pragma once

#include "model/PageState.h"

namespace murvo {

// Everything the main window owns for its whole life: the six page records,
// the timer's settings and status, the contest run and the display settings.
// The window hands it by reference to the parts that work on it.
struct AppState {
    PageSet Pages;
    TimerSettings Timer;
    TimerStatus Status;
    JsccContest Contest;
    DisplaySettings Display;
};

}  // namespace murvo
