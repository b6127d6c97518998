// The settings dialog and the side tools, opened from the tools menu.
#include <QFileInfo>
#include <QPushButton>

#include "app/Main.h"
#include "app/MainViews.h"
#include "history/RecordKeeper.h"
#include "platform/SessionSignals.h"
#include "records/Clearing.h"
#include "setup/ui/Setup.h"
#include "storage/FilePaths.h"
#include "tools/ui/KitchinT.h"
#include "tools/ui/Xsec.h"

namespace murvo {

namespace {

// Shows a side tool in place of the main window.
template <class Tool>
void RunInPlaceOf(QWidget* main, const ToolContext& context) {
    Tool tool(context, main);
    main->hide();
    tool.exec();
    // A session signal closed the program while the tool was open.
    if (!SessionEnded()) main->show();
}

}  // namespace

void TForm1::N4Click() {
    BuildRemainingPages();
    // The pages whose new X the user confirmed go, on the disk too, before
    // the settings file takes the new X.
    const ClearRecords clear = [this](const std::vector<PuzzleKind>& kinds) {
        keeper_->BeforeRemoving(state_.Pages, kinds, true, false);
        for (PuzzleKind kind : kinds) {
            ClearCubePage(state_.Pages.Page(kind), true, state_.Display.UserName);
            views_->pages[kind].rasave->setEnabled(false);
            ShowPage(kind);
            // Solved net, then a scramble of the length in force until ApplySettings.
            GenerateScrambleFor(kind);
        }
        return keeper_->Cleared(state_.Pages);
    };
    {
        TForm2 dialog(ports_, exePath_, CountedAverages(state_.Pages), clear, this, programFiles_);
        dialog.exec();
    }
    // Confirmed or not, the settings are taken up again.
    ApplySettings();
    for (PuzzleKind kind : kAllKinds) PaintNet(kind, false);
    stackmat_->Listen(ReadSettings(SettingsFilePath()).StackmatInput);
}

void TForm1::Action18Execute() {
    RunInPlaceOf<TForm6>(this, {ports_.ticks, ports_.sound, ports_.dialogs,
                                ToolSettingsPath(exePath_), programFiles_, state_.Timer});
}

void TForm1::Action19Execute() {
    RunInPlaceOf<TForm7>(this, {ports_.ticks, ports_.sound, ports_.dialogs,
                                ToolSettingsPath(exePath_), programFiles_, state_.Timer});
}

}  // namespace murvo
