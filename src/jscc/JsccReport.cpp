#include "jscc/JsccReport.h"

#include "jscc/Fewest.h"
#include "storage/Cp932.h"
#include "timer/TimeText.h"

namespace murvo {

namespace {

// One pass of the bracketing for one mark.
std::string BracketPass(std::string_view input, char mark) {
    std::string_view text = input;
    if (text.find(mark) == std::string_view::npos) return std::string(input);
    std::string out;
    for (std::size_t m; (m = text.find(mark)) != std::string_view::npos;) {
        out += text.substr(0, m);
        text.remove_prefix(m + 1);
        const std::size_t space = text.find(' ');
        out += '(';
        out += text.substr(0, space);
        out += ") ";
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    out += text;
    return out;
}

std::string OneLine(std::string_view field) {
    std::string line;
    line.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\r' || c == '\n') {
            line += ' ';
            if (c == '\r' && i + 1 < field.size() && field[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::string BracketMarkedTimes(std::string_view list) {
    return BracketPass(BracketPass(list, 'B'), 'W');
}

JsccReport SpeedReport(const PuzzlePage& jscc, const std::string& userName) {
    JsccReport r;
    r.Caption = kSpeedReportCaption;
    r.ResultLabel = "平均";
    r.DetailLabel = "個々のタイム";
    r.Name = userName;
    // As the page shows it: no average yet is "N/A", not the "0" it would convert to.
    r.Result =
        jscc.AverageOf == kNoAverage ? std::string(kNoAverage) : ToSecondsForm(jscc.AverageOf);
    r.Details = BracketMarkedTimes(jscc.MeasuredList);
    return r;
}

JsccReport FewestReport(const PuzzlePage& fewest, const std::string& userName, bool overTime) {
    JsccReport r;
    r.Caption = kFewestReportCaption;
    r.ResultLabel = "手数";
    r.DetailLabel = "手順";
    r.Name = userName;
    r.Result = std::to_string(SolutionMoveCount(fewest.SolutionText));
    r.Details = fewest.SolutionText;
    if (overTime) r.Comment = kFewestOverTimeComment;
    return r;
}

std::string ReportFileBytes(const JsccReport& report) {
    std::string text;
    for (const std::string* field :
         {&report.Name, &report.Result, &report.Details, &report.Comment}) {
        text += OneLine(*field);
        text += "\r\n";
    }
    return Utf8ToCp932(text);
}

FileDialogSpec ReportDialogSpec(const std::string& saveDir) {
    return FileDialogSpec{"名前を付けて保存", kReportFilter, "txt", saveDir};
}

}  // namespace murvo
