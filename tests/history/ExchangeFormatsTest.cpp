#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "history/ExchangeFormats.h"
#include "support/LocalZone.h"

using namespace murvo;

namespace {

class Formats : public ::testing::Test {
  protected:
    void SetUp() override { UseJapanTime(); }
};

ExchangeSolve Solve(int64_t raw, int plusTwos, bool dnf, std::string scramble,
                    std::string comment = {}, std::optional<int64_t> date = {},
                    int order = kUnstatedOrder) {
    ExchangeSolve s;
    s.RawMs = raw;
    s.PlusTwos = plusTwos;
    s.Dnf = dnf;
    s.Scramble = std::move(scramble);
    s.Comment = std::move(comment);
    s.Date = date;
    s.Order = order;
    return s;
}

std::vector<ExchangeSolve> Solves(const ExchangeResult& r) {
    if (const auto* e = std::get_if<ExchangeError>(&r)) ADD_FAILURE() << e->Message();
    const auto* s = std::get_if<std::vector<ExchangeSolve>>(&r);
    return s ? *s : std::vector<ExchangeSolve>{};
}

std::string ErrorOf(const ExchangeResult& r) {
    const auto* e = std::get_if<ExchangeError>(&r);
    return e ? e->Message() : "(read without error)";
}

// 2026-12-15 21:50:12 in Japan.
constexpr int64_t kEvening = 1797339012;

TEST_F(Formats, CsTimerBackupIsByteExact) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12340, 0, false, "R U", "", kEvening),
        Solve(39120, 1, false, "F2", "a \"q\"\n", {}),
        Solve(15000, 0, true, "D'", "", kEvening + 60),
    };
    const std::string json = WriteCsTimerJson(solves, 4, "4x4x4");
    EXPECT_EQ(json,
              "{\"session1\":[[[0,12340],\"R U\",\"\",1797339012],"
              "[[2000,39120],\"F2\",\"a \\\"q\\\"\\n\",0],"
              "[[-1,15000],\"D'\",\"\",1797339072]],"
              "\"properties\":{\"sessionData\":"
              "\"{\\\"1\\\":{\\\"name\\\":\\\"4x4x4\\\",\\\"opt\\\":{\\\"scrType\\\":"
              "\\\"444wca\\\"}}}\",\"sessionN\":1}}");
    EXPECT_EQ(DetectFormat(json), ExchangeFormat::CsTimerJson);
}

TEST_F(Formats, CsTimerBackupRoundTrips) {
    for (int order : {2, 3, 4, 5}) {
        std::vector<ExchangeSolve> solves = {
            Solve(9870, 0, false, "R U R'", "日本語 ; \"x\"\r\nline", kEvening, order),
            Solve(61230, 3, false, "", "", {}, order),
            Solve(0, 0, true, "F", "\t\\", kEvening, order),
        };
        EXPECT_EQ(Solves(ReadCsTimerJson(WriteCsTimerJson(solves, order, "n"))), solves)
            << "order " << order;
    }
}

TEST_F(Formats, CsTimerBackupSessionsAndEscapes) {
    // Two sessions, the second kept as a string, with the types in the session data.
    const std::string json =
        R"({"session2":"[[[0,5000],\"R\",\"\",0]]","session1":[[[4000,10000],"U\u3042\ud83d\ude00","c",100]],)"
        R"("properties":{"sessionData":"{\"1\":{\"opt\":{\"scrType\":\"222so\"}},\"2\":{\"opt\":{\"scrType\":\"pyrso\"}}}"}})";
    const auto solves = Solves(ReadCsTimerJson(json));
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0], Solve(10000, 2, false, "U\u3042\U0001F600", "c", 100, 2));
    EXPECT_EQ(solves[1], Solve(5000, 0, false, "R", "", {}, kOtherPuzzle));
    // A session that the data does not describe is csTimer's default, the 3x3x3.
    EXPECT_EQ(Solves(ReadCsTimerJson(R"({"session1":[[[0,1000],"R","",0]]})"))[0].Order, 3);
}

TEST_F(Formats, CsTimerBackupBadRowsAreNamed) {
    const struct {
        const char* name;
        const char* json;
        const char* error;
    } cases[] = {
        {"penalty not a multiple of two seconds",
         R"({"session1":[[[0,1000],"R","",0],[[1000,1000],"R","",0]]})",
         "session1 の 2件目: ペナルティ 1000 が読めません"},
        {"time as text", R"({"session1":[[[0,"12.34"],"R","",0]]})",
         "session1 の 1件目: 時間が数ではありません"},
        {"negative date", R"({"session1":[[[0,1000],"R","",-5]]})",
         "session1 の 1件目: 日付が読めません"},
        {"zero time", R"({"session1":[[[0,0],"R","",0]]})", "session1 の 1件目: 時間が 0 です"},
        {"an hour", R"({"session1":[[[0,3600000],"R","",0]]})",
         "session1 の 1件目: 時間が範囲外です"},
        {"cut file", R"({"session1":[[[0,1000],"R")", "27バイト目: JSON として読めません"},
        {"time past any integer", R"({"session1":[[[0,12e340],"R","",0]]})",
         "session1 の 1件目: 時間が数ではありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadCsTimerJson(c.json)), c.error) << c.name;
}

TEST_F(Formats, CsvWriterQuotesOnlyWhatNeedsIt) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12340, 0, false, "R U", "plain", kEvening),
        Solve(59120, 1, false, "F2", "a;b \"c\"\nd", {}),
        Solve(13450, 0, true, "D", "", kEvening),
        Solve(0, 0, true, "L", "", {}),
        Solve(3723450, 0, false, "B", "", {}),
    };
    EXPECT_EQ(WriteCsTimerCsv(solves),
              "No.;Time;Comment;Scramble;Date;P.1\r\n"
              "1;12.34;plain;R U;2026-12-15 21:50:12;12.34\r\n"
              "2;1:01.12+;\"a;b \"\"c\"\"\nd\";F2;;1:01.12+\r\n"
              "3;DNF(13.45);;D;2026-12-15 21:50:12;DNF(13.45)\r\n"
              "4;DNF;;L;;DNF\r\n"
              "5;1:02:03.45;;B;;1:02:03.45\r\n");
}

TEST_F(Formats, CsvRoundTripsCommentsAndPenalties) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12340, 0, false, "R U", "semi;colon", kEvening),
        Solve(39120, 2, false, "F2", "quote \" and\r\nbreak", kEvening + 1),
        Solve(13450, 0, true, "D", "\"", {}),
        Solve(83450, 1, false, "", "", {}),
    };
    EXPECT_EQ(Solves(ReadCsTimerCsv(WriteCsTimerCsv(solves))), solves);
}

TEST_F(Formats, CsvReaderRows) {
    const auto solves =
        Solves(ReadCsTimerCsv("\xEF\xBB\xBFNo.;Time;Comment;Scramble;Date;P.1\n"
                              "1;9.87;;R;2026-12-15 21:50:12;9.87\n"
                              "\n"
                              "2;14.56+;x;U;;14.56+\n"
                              "3;DNF(1:00.00);;F;;DNF(1:00.00)\n"
                              "4;1:23.456;;B;;1:23.456\n"));
    ASSERT_EQ(solves.size(), 4u);
    EXPECT_EQ(solves[0], Solve(9870, 0, false, "R", "", kEvening));
    EXPECT_EQ(solves[1], Solve(12560, 1, false, "U", "x"));  // the shown time holds the +2
    EXPECT_EQ(solves[2], Solve(60000, 0, true, "F"));
    EXPECT_EQ(solves[3], Solve(83456, 0, false, "B"));
}

TEST_F(Formats, CsvBadRowsAreNamed) {
    const std::string head = "No.;Time;Comment;Scramble;Date;P.1\r\n";
    const struct {
        const char* name;
        std::string csv;
        const char* error;
    } cases[] = {
        {"time", head + "1;12.34;;R;;12.34\r\n2;12,34;;R;;\r\n",
         "3行目: 時間 \"12,34\" が読めません"},
        {"row after a quoted break", head + "1;1.00;\"a\nb\";R;;\r\n2;x;;R;;\r\n",
         "4行目: 時間 \"x\" が読めません"},
        {"date", head + "1;1.00;;R;15/12/2026;\r\n", "2行目: 日付 \"15/12/2026\" が読めません"},
        {"too few fields", head + "1;1.00;;R\r\n", "2行目: 列が足りません"},
        {"open quote", head + "1;1.00;\"abc;R;;\r\n", "2行目: 引用符が閉じていません"},
        {"seconds past 59", head + "1;1:75.00;;R;;\r\n", "2行目: 時間 \"1:75.00\" が読めません"},
        {"+2 below two seconds", head + "1;1.00+;;R;;\r\n", "2行目: 時間 \"1.00+\" が読めません"},
        {"seconds past any clock", head + "1;8885429713464925294.00;;R;;\r\n",
         "2行目: 時間 \"8885429713464925294.00\" が読めません"},
        {"header", "No;Time\r\n", "1行目: csTimer の CSV の見出しではありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadCsTimerCsv(c.csv)), c.error) << c.name;
}

TEST_F(Formats, TwistyTimerRows) {
    const auto solves = Solves(
        ReadTwistyTimer("Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
                        "\"333\";\"Normal\";\"12340\";\"1797339012345\";\"R U\";\"0\";\"\"\n"
                        "\"333\";\"Normal\";\"41120\";\"0\";\"F2\";\"1\";\"with \"\"q\"\"\"\n"
                        "\"444\";\"Normal\";\"90000\";\"1797339012000\";\"Rw\";\"2\";\"\"\n"
                        "\"pyra\";\"Normal\";\"5000\";\"1797339012000\";\"R\";\"0\";\"\"\n"));
    ASSERT_EQ(solves.size(), 4u);
    EXPECT_EQ(solves[0], Solve(12340, 0, false, "R U", "", kEvening, 3));
    EXPECT_EQ(solves[1], Solve(39120, 1, false, "F2", "with \"q\"", {}, 3));  // +2 inside
    EXPECT_EQ(solves[2], Solve(90000, 0, true, "Rw", "", kEvening, 4));
    EXPECT_EQ(solves[3].Order, kOtherPuzzle);
}

TEST_F(Formats, TwistyTimerBadRowsAreNamed) {
    const std::string head = "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"penalty 3",
         head + "\"333\";\"N\";\"1000\";\"0\";\"R\";\"0\";\"\"\n"
                "\"333\";\"N\";\"1000\";\"0\";\"R\";\"3\";\"\"\n",
         "3行目: ペナルティ \"3\" が読めません"},
        {"time", head + "\"333\";\"N\";\"1.5\";\"0\";\"R\";\"0\";\"\"\n",
         "2行目: 時間 \"1.5\" が読めません"},
        {"+2 not holding two seconds", head + "\"333\";\"N\";\"1500\";\"0\";\"R\";\"1\";\"\"\n",
         "2行目: +2 の時間が 2 秒以下です"},
        {"short row", head + "\"333\";\"N\";\"1500\"\n", "2行目: 列が足りません"},
        {"header", "Puzzle;Category\n", "1行目: Twisty Timer のバックアップの見出しではありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadTwistyTimer(c.text)), c.error) << c.name;
}

TEST_F(Formats, FormatIsKnownByItsFirstBytes) {
    const struct {
        const char* bytes;
        ExchangeFormat format;
    } cases[] = {
        {"{\"session1\":[]}", ExchangeFormat::CsTimerJson},
        {" {\"session1\":[]}", ExchangeFormat::Unknown},
        {"\xEF\xBB\xBF{\"session1\":[]}", ExchangeFormat::Unknown},
        {"No.;Time;Comment;Scramble;Date;P.1\r\n", ExchangeFormat::CsTimerCsv},
        {"\xEF\xBB\xBFNo.;Time;Comment;Scramble;Date;P.1\r\n", ExchangeFormat::CsTimerCsv},
        {"Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n",
         ExchangeFormat::TwistyTimer},
        {"[3x3]\n", ExchangeFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectFormat(c.bytes), c.format) << c.bytes;
    EXPECT_EQ(ErrorOf(ReadExchangeFile("hello")).substr(0, 7), "1行目");
}

TEST_F(Formats, LocalDateTimes) {
    EXPECT_EQ(FormatLocalDateTime(kEvening), "2026-12-15 21:50:12");
    EXPECT_EQ(ParseLocalDateTime("2026-12-15 21:50:12"), kEvening);
    for (const char* bad :
         {"2026-12-15", "2026-13-01 00:00:00", "2026-12-15 21:50:12x", "2026-12-15T21:50:12"})
        EXPECT_EQ(ParseLocalDateTime(bad), std::nullopt) << bad;
}

}  // namespace
