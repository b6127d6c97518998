// Saving a cube page's scramble to a scramble file and loading it back.
#include <QLineEdit>

#include "app/Main.h"
#include "app/MainViews.h"
#include "cube/Notation.h"
#include "storage/FilePaths.h"
#include "storage/PageReport.h"
#include "storage/ScrambleFile.h"
#include "storage/SettingsFile.h"

namespace murvo {

void TForm1::Action13Execute() {
    // The contest and fewest-moves pages have no section in a scramble file.
    const auto kind = ActiveKind();
    if (kind && IsCubeKind(*kind)) {
        DialogPort& dialogs = ports_.dialogs;
        const PuzzlePage& page = state_.Pages.Page(*kind);
        const std::string& user = state_.Display.UserName;
        if (!FitsCp932(user) || !FitsCp932(page.ScrambleText))
            dialogs.ShowMessage(kNotShiftJisMessage);
        const ScrambleDialogSpec d = ScrambleDialogFor(*kind);
        const auto path = dialogs.SaveFile(
            {"データ保存", d.SaveFilter, d.DefaultExtension, DialogStartDir(SettingsFilePath())});
        if (path) {
            // The program's own files are never taken for scramble files.
            const std::vector<std::string> own = {SettingsFilePath(), ToolSettingsPath(exePath_),
                                                  RecordFilePath()};
            const FileResult r = SaveScrambleFile(*path, *kind, user, page.ScrambleText, own);
            if (!r) dialogs.ShowMessage(r.Message());
        }
    }
    FocusAfterScramble();
}

void TForm1::Action11Execute() {
    const auto kind = ActiveKind();
    if (kind && IsCubeKind(*kind)) {
        DialogPort& dialogs = ports_.dialogs;
        const ScrambleDialogSpec d = ScrambleDialogFor(*kind);
        const auto path = dialogs.OpenFile(
            {"データ開く", d.LoadFilter, d.DefaultExtension, DialogStartDir(SettingsFilePath())});
        if (path) {
            // A file that cannot be taken, or that has no scramble for this
            // page, changes nothing: the scramble on show stays.
            const ScrambleLoad load = LoadScrambleFile(*path, *kind);
            if (!load.Result) {
                dialogs.ShowMessage(load.Result.Message());
            } else if (!load.HasSection) {
                dialogs.ShowMessage(NoSectionMessage(*path, *kind));
            } else {
                PuzzlePage& page = state_.Pages.Page(*kind);
                page.ScrambleText = load.Scramble.Scramble;
                page.Facelets.Reset();
                ApplyScramble(page.Facelets, page.ScrambleText);
                ShowScrambleChange(*kind);
                // Shown until the settings are applied again.
                page.ScramblerName = load.Scramble.Name;
                views_->pages[*kind].name->setText(QString::fromStdString(page.ScramblerName));
            }
        }
    }
    FocusAfterScramble();
}

}  // namespace murvo
