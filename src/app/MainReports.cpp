// The recent and rolling-average reports of the cube pages, shown in the
// text preview dialog from which the user saves them.
#include "app/Main.h"
#include "jscc/ui/JSCC.h"
#include "platform/QtPorts.h"
#include "storage/PageReport.h"

namespace murvo {

void TForm1::Action12Execute() { ShowReport(false); }
void TForm1::Action16Execute() { ShowReport(true); }

void TForm1::ShowReport(bool rolling) {
    const auto kind = ActiveKind();
    if (kind && IsCubeKind(*kind)) {
        static const QtCalendarClock systemClock;
        const CalendarClock& clock =
            ports_.calendar ? *ports_.calendar : static_cast<const CalendarClock&>(systemClock);
        const PuzzlePage& page = state_.Pages.Page(*kind);
        const ReportContext context{ReportDateTime(clock.Now()), state_.Display.UserName,
                                    state_.Display.EnglishLabels};
        TForm3 dialog(this);
        dialog.SetSaveMode(rolling ? "RAデータ保存" : "保存データ", CubeOrder(*kind),
                           rolling ? RollingReport(page, context) : RecentReport(page, context),
                           ports_.dialogs, SettingsFilePath());
        dialog.exec();
    }
    FocusAfterScramble();
}

}  // namespace murvo
