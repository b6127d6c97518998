#include "setup/SetupRules.h"

#include <sys/stat.h>

namespace murvo {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LooksLikeWindowsPath(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos;
}

}  // namespace

AverageCounts CountedAverages(const PageSet& pages) {
    AverageCounts counts{};
    for (std::size_t i = 0; i < kCubeKinds.size(); ++i)
        counts[i] = pages.Page(kCubeKinds[i]).AverageCount;
    return counts;
}

FileDialogSpec SoundDialogSpec(const std::string& field, const std::string& exeDir) {
    FileDialogSpec spec{"サウンドを指定", "WAVEファイル (*.wav)|*.wav|全てのファイル (*.*)|*.*",
                        "wav", ""};
    if (field.empty())
        spec.StartDir = exeDir;
    else if (IsRegularFile(field))
        spec.StartDir = field;
    return spec;
}

std::string FolderChooserStart(const std::string& field, const std::string& exeDir) {
    if (field.empty() || LooksLikeWindowsPath(field) || !IsFolder(field)) return exeDir;
    return field;
}

int CountLimit(int inspectionSeconds) { return inspectionSeconds < 0 ? 0 : inspectionSeconds; }

OkOutcome ConfirmAndWrite(const Settings& edited, const AverageCounts& counted, DialogPort& dialogs,
                          const std::string& settingsPath, const ClearRecords& clearRecords) {
    OkOutcome out;
    std::vector<PuzzleKind> changed;
    for (std::size_t i = 0; i < kCubeKinds.size(); ++i)
        if (edited.Cube(kCubeKinds[i]).AverageCount != counted[i]) changed.push_back(kCubeKinds[i]);

    if (!changed.empty() && dialogs.AskOkCancel(kConfirmCaption, kConfirmText) != Answer::Ok) {
        out.Outcome = OkOutcome::Kind::Refused;
        return out;
    }
    // The new settings are on the disk, not yet in place, when the records
    // go: a settings file that cannot be written clears nothing.
    bool recordsKept = false;
    const auto clearFirst = [&]() {
        if (changed.empty() || !clearRecords || clearRecords(changed))
            return FileResult::Success(settingsPath);
        recordsKept = true;
        return FileResult::Failure(settingsPath, "");
    };
    const FileResult written = WriteSettings(settingsPath, edited, clearFirst);
    if (!written) {
        if (!recordsKept) dialogs.ShowMessage(written.Message());
        out.Outcome = OkOutcome::Kind::WriteFailed;
        return out;
    }
    out.PagesToClear = std::move(changed);
    return out;
}

}  // namespace murvo
