#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"
#include "model/Ports.h"
#include "storage/SafeFile.h"

// The plain-text reports of a cube page and their files.
//
// A report is a list of lines: a title with the date and time, the user, the
// puzzle, the average of X, the mean, fastest and slowest, then the solves
// numbered from 1 with the fastest and the slowest time in parentheses:
//
//   ---------- Murvo Report - 2026/12/15 14:05:09 ----------
//
//   NoName
//   3x3x3
//
//   Average of 5 : 12.34
//   ...
//   1) (11.02) : R U F ...
//
// A report file holds the lines in CP932, each ending with CR LF, and is
// written atomically: a refused write leaves the old file as it was.
namespace murvo {

struct ReportContext {
    std::string DateTime;  // ReportDateTime(...)
    std::string UserName;
    bool EnglishLabels = false;
};

// "2026/12/15 14:05:09", whatever the machine's locale.
std::string ReportDateTime(const CalendarTime& t);

// The page's most recent solves: the last X entries of its solve log (all of
// them while there are fewer), oldest first.
std::vector<std::string> RecentReport(const PuzzlePage& page, const ReportContext& context);

// The solves of the page's rolling-average record: the X log entries ending
// with entry RollingCount, when the log still holds them (their times equal
// the record's list in order); otherwise the record's times alone, since a
// reset empties the log but keeps the record.
std::vector<std::string> RollingReport(const PuzzlePage& page, const ReportContext& context);

// Lines of a text as a memo holds it: separated by LF (a CR before it is
// dropped); a final line break ends the last line rather than adding one.
std::vector<std::string> TextLines(std::string_view text);

// The file's bytes: every line in CP932 followed by CR LF.
std::string ReportFileBytes(const std::vector<std::string>& lines);

// Writes the lines as ReportFileBytes gives them. A folder, a pipe or a
// device at path is refused and left alone; the message names the file.
FileResult WriteReportFile(const std::string& path, const std::vector<std::string>& lines);

// Whether CP932 holds every character of a UTF-8 text; where it does not, the
// file gets "?" instead.
bool FitsCp932(std::string_view utf8);

// Told to the user before a text that CP932 cannot hold whole is saved.
inline constexpr const char* kNotShiftJisMessage =
    "Shift_JISで表せない文字が含まれています。\nそれらの文字は「?」として保存されます。";

// The report's save dialog for a cube order (2 to 5).
struct ReportFileKind {
    std::string DefaultExtension;  // "3x3"
    std::string Filter;
};
ReportFileKind ReportDialogFor(int order);

}  // namespace murvo
