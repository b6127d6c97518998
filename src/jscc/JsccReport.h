#pragma once

#include <string>
#include <string_view>

#include "model/PageState.h"
#include "model/Ports.h"

// The report a contestant sends: four texts, written as four lines of
// Shift_JIS each ended by CR LF. The same form carries the speed report of
// the JSCC page and the fewest-moves solution.
namespace murvo {

inline constexpr const char* kSpeedReportCaption = "JSCC報告 スピードキュービング選手権";
inline constexpr const char* kFewestReportCaption = "JSCC報告 最小手数選手権";
inline constexpr const char* kReportFilter =
    "JSCC報告ﾃｷｽﾄ (*.txt)|*.txt|すべてのファイル (*.*)|*.*";

struct JsccReport {
    std::string Caption;      // the dialog's window caption
    std::string ResultLabel;  // "平均" or "手数"
    std::string DetailLabel;  // "個々のタイム" or "手順"
    std::string Name;
    std::string Result;
    std::string Details;
    std::string Comment;
};

// The measured list with the fastest and slowest results in parentheses and
// their marks gone: "13.45 B12.04 W16.20 " -> "13.45 (12.04) (16.20) ";
// a result marked "BW" gets both pairs: "BW12.35 " -> "((12.35)) ".
std::string BracketMarkedTimes(std::string_view list);

// From the JSCC page: the user's name, the average of 12 in the seconds form
// ("N/A" while there is none), the bracketed times, no comment.
JsccReport SpeedReport(const PuzzlePage& jscc, const std::string& userName);

// The comment of a fewest-moves solution saved after its hour ran out.
inline constexpr const char* kFewestOverTimeComment = "時間外（1時間を超えて提出）";

// From the Fewest page: the move count and the solution; a solution saved
// after the hour has the over-time comment.
JsccReport FewestReport(const PuzzlePage& fewest, const std::string& userName,
                        bool overTime = false);

// The file's bytes: name, result, details, comment, each in CP932 and ended
// by CR LF. A line break inside a field is written as a space, so the file
// always has four lines.
std::string ReportFileBytes(const JsccReport& report);

// The save dialog of the report, starting in the settings' save folder.
FileDialogSpec ReportDialogSpec(const std::string& saveDir);

}  // namespace murvo
