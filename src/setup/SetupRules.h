#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/PageState.h"
#include "model/Ports.h"
#include "storage/SafeFile.h"
#include "storage/SettingsFile.h"

// What the settings dialog decides without a window: where its choosers
// start, and what OK does. Records are cleared only with the user's word: a
// changed X is confirmed first, and only a confirmed and written change is
// handed to the main window.
namespace murvo {

inline constexpr const char* kConfirmCaption = "データ削除の確認";
inline constexpr const char* kConfirmText =
    "記録回数の変更は、過去のデータをすべて削除します。\nよろしいですか？";
inline constexpr const char* kFolderChooserTitle = "フォルダを選択してください";

// The X each cube page counts with, in the order of kCubeKinds.
using AverageCounts = std::array<int, 4>;
AverageCounts CountedAverages(const PageSet& pages);

// The sound file picker for a field: an empty field starts in the
// executable's folder; a field naming an existing file starts at that file
// (preselected); anything else starts where the picker was last left.
FileDialogSpec SoundDialogSpec(const std::string& field, const std::string& exeDir);

// The folder chooser starts in the field's folder; a folder that is not
// there, a Windows path ("C:\...") or an empty field start in exeDir.
std::string FolderChooserStart(const std::string& field, const std::string& exeDir);

// The highest count the countdown may take: the inspection length.
int CountLimit(int inspectionSeconds);

struct OkOutcome {
    enum class Kind {
        Written,      // the file holds the new settings: close the dialog
        Refused,      // the user kept the records: nothing written, stay open
        WriteFailed,  // nothing written, the user was told which file: stay open
    };
    Kind Outcome = Kind::Written;
    // The pages whose records went, in the order of kCubeKinds; only when Written.
    std::vector<PuzzleKind> PagesToClear;
};

// Clears the records of the pages whose X changed and writes them; false
// when they could not be written (the user has been told).
using ClearRecords = std::function<bool(const std::vector<PuzzleKind>&)>;

// The dialog's OK: asks kConfirmCaption when an X in `edited` differs from
// the one its page counts with (Cancel is the default). A confirmed change
// clears those pages' records first, on the disk too, and only then is every
// key of the settings file written, in one atomic write: a kill between the
// two leaves cleared records under the old X, never old statistics under
// the new one.
OkOutcome ConfirmAndWrite(const Settings& edited, const AverageCounts& counted, DialogPort& dialogs,
                          const std::string& settingsPath, const ClearRecords& clearRecords);

}  // namespace murvo
