#pragma once

class QWidget;

namespace murvo {

// Makes SIGTERM, SIGHUP and SIGINT (the session ending, a logout, `kill`,
// Ctrl+C) close the window as its close box does, so that the records are
// saved. The signal handler only writes a byte to a pipe; the close runs on
// the UI thread. Call once, after the window exists; later calls retarget
// the window.
// Returns false when the pipe or the handlers cannot be set up.
bool InstallSessionSignals(QWidget* window);

// A session signal closed the window: whoever hid it for a side tool must not
// show it again.
bool SessionEnded();

}  // namespace murvo
