#pragma once

#include <optional>
#include <string>

#include "model/PageState.h"

namespace murvo {

// What a feature's controller asks of the main window it belongs to: the
// window shows the page records, the controller decides what changes them.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual std::optional<PuzzleKind> ActiveKind() const = 0;
    // Brings the page on show.
    virtual void ShowTab(PuzzleKind kind) = 0;
    // The page's records changed: show them again, net included.
    virtual void ShowPage(PuzzleKind kind) = 0;
    // Repaints the page's net from its facelets, made solved first with `reset`.
    virtual void PaintNet(PuzzleKind kind, bool reset) = 0;
    // The folder the file dialogs start in (the settings' save folder).
    virtual std::string SaveDir() const = 0;
    // The records' files were replaced (a backup put back): load them again.
    virtual void ReloadRecords() = 0;
    // The settings and the records' files were replaced (a portable folder
    // taken in): apply the settings, then load the records again.
    virtual void ReloadSettingsAndRecords() = 0;
    // Makes the pages not made yet (the window makes its hidden pages just
    // after its first paint); a command runs it before its work, since an
    // action can be triggered without any key or click (a screen reader).
    virtual void BuildRemainingPages() = 0;
};

}  // namespace murvo
