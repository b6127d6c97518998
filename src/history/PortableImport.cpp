#include "history/PortableImport.h"

#include <optional>
#include <vector>

#include "history/Backups.h"
#include "storage/FilePaths.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"
#include "storage/SolveHistory.h"

namespace murvo {
namespace {

// Present (readable or not), as opposed to missing.
bool Present(const std::string& path, FileResult& problem) {
    const FileBytes bytes = ReadWholeFile(path);
    if (bytes.Status == ReadStatus::Unreadable && problem)
        problem = FileResult::ReadFailure(path, bytes.Reason);
    return bytes.Status != ReadStatus::Missing;
}

}  // namespace

PortableSurvey SurveyPortableFolder(const std::string& folder) {
    PortableSurvey s;
    s.FilesBase = folder + "/murvo";
    s.Settings = Present(SettingsPath(s.FilesBase), s.Problem);
    s.ToolSettings = Present(ToolSettingsPath(s.FilesBase), s.Problem);
    const std::string records = RecordDataPath(s.FilesBase);
    s.Records = Present(records, s.Problem) || Present(JournalPath(records), s.Problem);
    if (s.Records) {
        PageSet pages;
        if (FileResult r = LoadRecordData(records, pages); !r) {
            if (s.Problem) s.Problem = r;
        } else {
            for (PuzzleKind kind : kCubeKinds)
                s.SolveCounts[kind] = static_cast<int>(pages.Page(kind).SolveLog.size());
            s.FewestSolutions = pages.Page(PuzzleKind::Fewest).SolutionText.empty() ? 0 : 1;
        }
    }
    return s;
}

std::string ImportQuestion(const PortableSurvey& survey) {
    const std::string folder = survey.FilesBase.substr(0, survey.FilesBase.rfind('/'));
    std::string text = "ポータブル版のデータを取り込みます。\n" + folder + "\n\n";
    text += std::string("設定: ") + (survey.Settings ? "あり" : "なし") + "\n";
    text += "記録:";
    const char* sep = " ";
    int total = 0;
    for (PuzzleKind kind : kCubeKinds) {
        const auto it = survey.SolveCounts.find(kind);
        const int n = it == survey.SolveCounts.end() ? 0 : it->second;
        total += n;
        text += sep + TabCaption(kind) + " " + std::to_string(n);
        sep = " / ";
    }
    text += "（計 " + std::to_string(total) + " 回）\n";
    if (survey.FewestSolutions > 0) text += "最少手数の解答: あり\n";
    text +=
        "\n今の設定と記録はこの内容で置き換わります（今の記録はバックアップします）。"
        "ポータブル版のファイルはそのまま残ります。\n\n取り込みますか？";
    return text;
}

FileResult ImportPortableFolder(const PortableSurvey& survey, const std::string& filesBase,
                                int64_t now) {
    struct Copy {
        std::string to;
        std::string bytes;
    };
    std::vector<Copy> copies;
    auto take = [&](const std::string& from, const std::string& to) -> FileResult {
        FileBytes bytes = ReadWholeFile(from);
        if (bytes.Status == ReadStatus::Missing) return FileResult::Success(from);
        if (bytes.Status != ReadStatus::Read) return FileResult::ReadFailure(from, bytes.Reason);
        copies.push_back({to, std::string(bytes.Bytes())});
        return FileResult::Success(from);
    };
    // Everything is read first, so that a file that cannot be read changes nothing.
    if (survey.Settings)
        if (FileResult r = take(SettingsPath(survey.FilesBase), SettingsPath(filesBase)); !r)
            return r;
    if (survey.ToolSettings)
        if (FileResult r = take(ToolSettingsPath(survey.FilesBase), ToolSettingsPath(filesBase));
            !r)
            return r;
    if (survey.Records) {
        // The record data as its next start would read it: the journal of a
        // portable copy that was killed is folded in here, not copied, for a
        // journal belongs to the file it was made on.
        const std::string from = RecordDataPath(survey.FilesBase);
        const std::optional<std::string> text = RecordDataText(from);
        if (!text) return FileResult::ReadFailure(from, "読み込めません");
        copies.push_back({RecordDataPath(filesBase), *text});
        const std::string history = HistoryPath(survey.FilesBase);
        FileBytes dates = ReadWholeFile(history);
        if (dates.Status == ReadStatus::Unreadable)
            return FileResult::ReadFailure(history, dates.Reason);
        // Without dates the solves come without them, as from a backup without.
        copies.push_back({HistoryPath(filesBase), dates.Status == ReadStatus::Read
                                                      ? std::string(dates.Bytes())
                                                      : HistoryText({})});
        if (FileResult r = MakeBackup(BackupPlaceFor(filesBase), now); !r) return r;
    }
    for (const Copy& c : copies)
        if (FileResult r = WriteFileAtomically(c.to, c.bytes); !r) return r;
    return FileResult::Success(filesBase);
}

}  // namespace murvo
