#include <gtest/gtest.h>

#include <string>

#include "jscc/JsccReport.h"
#include "model/PageState.h"

namespace murvo {
namespace {

struct BracketCase {
    const char* name;
    std::string list;
    std::string expected;
};

void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }

const BracketCase kBracketCases[] = {
    {"FastestAndSlowest", "13.45 B12.04 W16.20 14.11 12.90 ", "13.45 (12.04) (16.20) 14.11 12.90 "},
    {"BothMarksOnOne", "BW12.35 ", "((12.35)) "},
    {"SlowestDnf", "B12.00 13.00 WDNF ", "(12.00) 13.00 (DNF) "},
    {"MarksFirstAndLast", "B9.00 10.00 W11.00 ", "(9.00) 10.00 (11.00) "},
    {"NoMarks", "12.00 13.00 ", "12.00 13.00 "},
    {"Empty", "", ""},
};

class BracketTest : public ::testing::TestWithParam<BracketCase> {};

TEST_P(BracketTest, BracketsTheMarkedResults) {
    EXPECT_EQ(BracketMarkedTimes(GetParam().list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, BracketTest, ::testing::ValuesIn(kBracketCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedReportTest, TakesThePageAsItShowsIt) {
    PuzzlePage jscc(PuzzleKind::Jscc);
    jscc.MeasuredList = "13.45 B12.04 W16.20 ";
    const JsccReport before = SpeedReport(jscc, "太郎");
    EXPECT_EQ(before.Caption, "JSCC報告 スピードキュービング選手権");
    EXPECT_EQ(before.ResultLabel, "平均");
    EXPECT_EQ(before.DetailLabel, "個々のタイム");
    EXPECT_EQ(before.Name, "太郎");
    EXPECT_EQ(before.Result, "N/A");  // before the twelfth solve, never "0"
    EXPECT_EQ(before.Details, "13.45 (12.04) (16.20) ");
    EXPECT_EQ(before.Comment, "");

    jscc.AverageOf = "13.49";
    EXPECT_EQ(SpeedReport(jscc, "x").Result, "13.49");
    jscc.AverageOf = "01:03.49";  // a clock-form average is sent in seconds
    EXPECT_EQ(SpeedReport(jscc, "x").Result, "63.49");
}

TEST(FewestReportTest, CountsTheMoves) {
    PuzzlePage fewest(PuzzleKind::Fewest);
    fewest.SolutionText = "R U2 F' ";
    const JsccReport r = FewestReport(fewest, "NoName");
    EXPECT_EQ(r.Caption, "JSCC報告 最小手数選手権");
    EXPECT_EQ(r.ResultLabel, "手数");
    EXPECT_EQ(r.DetailLabel, "手順");
    EXPECT_EQ(r.Result, "3");
    EXPECT_EQ(r.Details, "R U2 F' ");
    EXPECT_EQ(r.Comment, "");
}

TEST(FewestReportTest, ASolutionAfterTheHourIsMarkedOverTime) {
    PuzzlePage fewest(PuzzleKind::Fewest);
    fewest.SolutionText = "R U2 F' ";
    const JsccReport late = FewestReport(fewest, "NoName", true);
    EXPECT_EQ(late.Comment, kFewestOverTimeComment);
    EXPECT_EQ(late.Result, "3");
    EXPECT_EQ(late.Details, "R U2 F' ");
}

TEST(ReportFileTest, FourShiftJisLinesEndedByCrLf) {
    JsccReport r;
    r.Name = "太郎";
    r.Result = "13.49";
    r.Details = "13.45 (12.04) ";
    EXPECT_EQ(ReportFileBytes(r), std::string("\x91\xBE\x98\x59\r\n"
                                              "13.49\r\n"
                                              "13.45 (12.04) \r\n"
                                              "\r\n"));
    // Pasted line breaks would add lines: each is written as a space.
    r.Comment = "good\r\nluck\nto\rall";
    r.Name = "a\n";
    EXPECT_EQ(ReportFileBytes(r), std::string("a \r\n"
                                              "13.49\r\n"
                                              "13.45 (12.04) \r\n"
                                              "good luck to all\r\n"));
}

TEST(ReportFileTest, SaveDialogOffersTextFilesFromTheSaveFolder) {
    const FileDialogSpec spec = ReportDialogSpec("/home/taro/reports");
    EXPECT_EQ(spec.Filter, "JSCC報告ﾃｷｽﾄ (*.txt)|*.txt|すべてのファイル (*.*)|*.*");
    EXPECT_EQ(spec.DefaultExt, "txt");
    EXPECT_EQ(spec.StartDir, "/home/taro/reports");
}

}  // namespace
}  // namespace murvo
