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

ExchangeRead ReadOf(const ExchangeResult& r) {
    if (const auto* e = std::get_if<ExchangeError>(&r)) ADD_FAILURE() << e->Message();
    const auto* s = std::get_if<ExchangeRead>(&r);
    return s ? *s : ExchangeRead{};
}

std::vector<ExchangeSolve> Solves(const ExchangeResult& r) { return ReadOf(r).Solves; }

std::string ErrorOf(const ExchangeResult& r) {
    const auto* e = std::get_if<ExchangeError>(&r);
    return e ? e->Message() : "(read without error)";
}

ExchangeFilter Page(int order, bool allEvents = false) {
    ExchangeFilter f;
    f.Order = order;
    f.AllEvents = allEvents;
    return f;
}

// 2026-12-15 21:50:12 in Japan.
constexpr int64_t kEvening = 1797339012;

// --- csTimer's backup --------------------------------------------------------

TEST_F(Formats, CsTimerBackupIsByteExact) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12340, 0, false, "R U", "", kEvening),
        Solve(39120, 1, false, "F2", "a \"q\"\n", {}),
        Solve(15000, 0, true, "D'", "", kEvening + 60),
    };
    const std::string json = WriteCsTimerJson(solves, 4, "4x4x4");
    // An undated solve has null, as csTimer's own backup has for a solve its
    // CSV import dated "N/A" (mathlib.str2time gives null).
    EXPECT_EQ(json,
              "{\"session1\":[[[0,12340],\"R U\",\"\",1797339012],"
              "[[2000,39120],\"F2\",\"a \\\"q\\\"\\n\",null],"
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
        EXPECT_EQ(Solves(ReadCsTimerJson(WriteCsTimerJson(solves, order, "n"), Page(order))),
                  solves)
            << "order " << order;
    }
}

// export.js writes JSON.stringify(storage.exportAll()) with the properties
// after the sessions: each session an array of
// [[penalty, phase ends...], scramble, comment, date], sessionData a JSON
// text whose sessions keep their name, opt (scrType absent for the default
// 3x3x3, phases for a multi-phase session), rank and stat.
const std::string kCsTimerBackup =
    R"({"session1":[[[0,12345],"R U R' U'","",1797339012],)"
    // [2000, 11996]: shown 13.99+, as kernel.pretty cuts to the hundredth
    R"([[2000,11996],"F2 D","",1797339072],)"
    // a session with two phases (opt.phases 2): total first, then phase 1's end
    R"([[0,15230,6100],"L2 B","split",1797339132],)"
    // [-1,NaN] from csTimer's CSV import of a bare "DNF" P.1, which
    // JSON.stringify writes as null; undated (str2time("N/A") is null)
    R"([[-1,null],"U","",null]],)"
    // A blindfolded session (scrType 333ni) and a fewest-moves one (333fm)
    R"("session2":[[[0,95120],"B2 R'","",1797339200]],)"
    R"("session3":[[[0,3000000],"R U F","",1797339300]],)"
    // a megaminx session: scramble.js writes its scrambles with line breaks
    R"("session4":[[[0,61000],"R-- D++ R++ D-- R-- D-- R++ D++ R-- D-- U'\nR++ D-- R++ D++ R-- D++ R-- D++ R++ D-- U","",1797339400]],)"
    // multi-blind (r3ni) over an hour
    R"("session5":[[[0,4200000],"R U\nF D","",1797339500]],)"
    R"("properties":{"sessionData":"{\"1\":{\"name\":1,\"opt\":{\"phases\":2},\"rank\":1,\"stat\":[4,1,13990]},)"
    R"(\"2\":{\"name\":\"3BLD\",\"opt\":{\"scrType\":\"333ni\"},\"rank\":2,\"stat\":[1,0,95120]},)"
    R"(\"3\":{\"name\":\"FMC\",\"opt\":{\"scrType\":\"333fm\"},\"rank\":3},)"
    R"(\"4\":{\"name\":\"Mega\",\"opt\":{\"scrType\":\"mgmp\"},\"rank\":4},)"
    R"(\"5\":{\"name\":\"MBLD\",\"opt\":{\"scrType\":\"r3ni\"},\"rank\":5}}",)"
    R"("sessionN":5,"useMilli":false}})";

TEST_F(Formats, CsTimerBackupTakesThePagesSpeedEventOnly) {
    const ExchangeRead read = ReadOf(ReadCsTimerJson(kCsTimerBackup, Page(3)));
    ASSERT_EQ(read.Solves.size(), 4u);
    EXPECT_EQ(read.Solves[0], Solve(12345, 0, false, "R U R' U'", "", kEvening, 3));
    EXPECT_EQ(read.Solves[1], Solve(11996, 1, false, "F2 D", "", kEvening + 60, 3));
    // The total is the first time, not the last phase's end.
    EXPECT_EQ(read.Solves[2], Solve(15230, 0, false, "L2 B", "split", kEvening + 120, 3));
    // null is 0, as csTimer's Number(null); a null date is no date.
    EXPECT_EQ(read.Solves[3], Solve(0, 0, true, "U", "", {}, 3));
    // Left out unread, by name: the megaminx's line breaks and the hour-long
    // multi-blind make no error.
    const std::vector<LeftOutGroup> leftOut = {
        {"「3BLD」(333ni)", 1, true},
        {"「FMC」(333fm)", 1, true},
        {"「Mega」(mgmp)", 1, false},
        {"「MBLD」(r3ni)", 1, true},
    };
    EXPECT_EQ(read.LeftOut, leftOut);
}

TEST_F(Formats, CsTimerBackupOtherEventsOnRequest) {
    // With every event of the cube: the blindfolded and fewest-moves sessions
    // are read too, and so the hour-long multi-blind is a bad row.
    EXPECT_EQ(ErrorOf(ReadCsTimerJson(kCsTimerBackup, Page(3, true))),
              "session5 の 1件目: 時間が範囲外です");
    // Another page: the 3x3x3's sessions are another puzzle there.
    const ExchangeRead two = ReadOf(ReadCsTimerJson(kCsTimerBackup, Page(2)));
    EXPECT_TRUE(two.Solves.empty());
    ASSERT_EQ(two.LeftOut.size(), 5u);
    EXPECT_EQ(two.LeftOut[0], (LeftOutGroup{"「1」(333)", 4, false}));
}

TEST_F(Formats, CsTimerBackupSessionsAndEscapes) {
    // Two sessions, the second kept as a string, with the types in the session data.
    const std::string json =
        R"({"session2":"[[[0,5000],\"R\",\"\",0]]","session1":[[[4000,10000],"U\u3042\ud83d\ude00","c",100]],)"
        R"("properties":{"sessionData":"{\"1\":{\"opt\":{\"scrType\":\"222so\"}},\"2\":{\"opt\":{\"scrType\":\"pyrso\"}}}"}})";
    const ExchangeRead read = ReadOf(ReadCsTimerJson(json));
    ASSERT_EQ(read.Solves.size(), 1u);
    EXPECT_EQ(read.Solves[0], Solve(10000, 2, false, "U\u3042\U0001F600", "c", 100, 2));
    ASSERT_EQ(read.LeftOut.size(), 1u);
    EXPECT_EQ(read.LeftOut[0].Solves, 1);
    // A session that the data does not describe is csTimer's default, the 3x3x3.
    EXPECT_EQ(Solves(ReadCsTimerJson(R"({"session1":[[[0,1000],"R","",0]]})", Page(3)))[0].Order,
              3);
    // The session data as an object, and the properties as text.
    const std::string objects =
        R"({"session1":[[[0,1000],"R","",0]],"properties":"{\"sessionData\":{\"1\":{\"opt\":{\"scrType\":\"444wca\"}}}}"})";
    EXPECT_EQ(Solves(ReadCsTimerJson(objects, Page(4))).size(), 1u);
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
        {"date as text", R"({"session1":[[[0,1000],"R","","x"]]})",
         "session1 の 1件目: 日付が読めません"},
        {"zero time", R"({"session1":[[[0,0],"R","",0]]})", "session1 の 1件目: 時間が 0 です"},
        {"an hour", R"({"session1":[[[0,3600000],"R","",0]]})",
         "session1 の 1件目: 時間が範囲外です"},
        {"cut file", R"({"session1":[[[0,1000],"R")", "27バイト目: JSON として読めません"},
        {"time past any integer", R"({"session1":[[[0,12e340],"R","",0]]})",
         "session1 の 1件目: 時間が数ではありません"},
        // JSON.stringify writes the Number 9223372036854775807 so.
        {"date of the year 292 277 026 596",
         R"({"session1":[[[0,1000],"R","",9223372036854776000]]})",
         "session1 の 1件目: 日付が範囲外です (1900 年から 9998 年まで)"},
        {"date of int64's end", R"({"session1":[[[0,1000],"R","",9223372036854775807]]})",
         "session1 の 1件目: 日付が範囲外です (1900 年から 9998 年まで)"},
        {"date before 1900", R"({"session1":[[[0,1000],"R","",-2208988801]]})",
         "session1 の 1件目: 日付が範囲外です (1900 年から 9998 年まで)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadCsTimerJson(c.json)), c.error) << c.name;
    // The first and last seconds of the years taken are dates.
    EXPECT_EQ(Solves(ReadCsTimerJson(R"({"session1":[[[0,1000],"R","",-2208988800]]})"))[0].Date,
              kEarliestDate);
    EXPECT_EQ(Solves(ReadCsTimerJson(R"({"session1":[[[0,1000],"R","",253370764799]]})"))[0].Date,
              kLatestDate);
}

// --- csTimer's CSV -----------------------------------------------------------

TEST_F(Formats, CsvWriterIsCsTimersOwn) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12345, 0, false, "R U", "plain", kEvening),
        Solve(59120, 1, false, "F2", "a;b \"c\"\nd", {}),
        Solve(13450, 0, true, "D", "", kEvening),
        Solve(0, 0, true, "L", "", {}),
        Solve(3723450, 0, false, "B", "\"lucky\" PB\r", {}),
        Solve(12050, 2, false, "U", "", {}),
        Solve(11996, 1, false, "F", "", {}),
    };
    // stats.js exportCSV: pretty(time, true) in Time, the comment and the
    // scramble through csvField (quoted with ';' or '\n' only), time2str's
    // "N/A" for no date, kpretty of the raw time in P.1; rows joined by CRLF.
    EXPECT_EQ(WriteCsTimerCsv(solves),
              "No.;Time;Comment;Scramble;Date;P.1\r\n"
              "1;12.34;plain;R U;2026-12-15 21:50:12;12.34\r\n"
              "2;1:01.12+;\"a;b \"\"c\"\"\nd\";F2;N/A;59.12\r\n"
              "3;DNF(13.45);;D;2026-12-15 21:50:12;13.45\r\n"
              "4;DNF(0.00);;L;N/A;0.00\r\n"
              "5;1:02:03.45;\"lucky\" PB\r;B;N/A;1:02:03.45\r\n"
              "6;16.05+;;U;N/A;12.05\r\n"
              "7;13.99+;;F;N/A;11.99");
}

TEST_F(Formats, CsvRoundTripsCommentsAndPenalties) {
    const std::vector<ExchangeSolve> solves = {
        Solve(12340, 0, false, "R U", "semi;colon", kEvening),
        Solve(39120, 2, false, "F2", "quote \" and\r\nbreak", kEvening + 1),
        Solve(13450, 0, true, "D", "\"", {}),
        Solve(83450, 1, false, "", "\"lucky\" PB", {}),
        Solve(5000, 3, false, "B", "\"", {}),
    };
    EXPECT_EQ(Solves(ReadCsTimerCsv(WriteCsTimerCsv(solves))), solves);
}

// As stats.js exportCSV writes them: rows joined by CRLF, nothing after the
// last; a session of two phases has P.1 and P.2 (kpretty of each phase).
TEST_F(Formats, CsvReaderRowsAsCsTimerWritesThem) {
    const auto solves = Solves(
        ReadCsTimerCsv("No.;Time;Comment;Scramble;Date;P.1;P.2\r\n"
                       "1;9.87;;R;2026-12-15 21:50:12;9.87;\r\n"
                       // two +2 in csTimer's backup ([4000, 12050]): pretty writes one '+'
                       "2;16.05+;x;U;N/A;12.05;\r\n"
                       "3;DNF(1:00.00);;F;N/A;1:00.00;\r\n"
                       // useMilli: three decimals
                       "4;1:23.456;;B;N/A;1:23.456;\r\n"
                       // csvField quotes only ';' and '\n': this comment is as the user typed it
                       "5;10.00;\"lucky\" PB;L;N/A;10.00;\r\n"
                       "6;11.00;\"semi;colon\";D;N/A;11.00;\r\n"
                       // [[2000, 15230, 6100]]: Time holds the total, the phases their own
                       "7;17.23+;;B2;N/A;6.10;9.13"));
    ASSERT_EQ(solves.size(), 7u);
    EXPECT_EQ(solves[0], Solve(9870, 0, false, "R", "", kEvening));
    EXPECT_EQ(solves[1], Solve(12050, 2, false, "U", "x"));
    EXPECT_EQ(solves[2], Solve(60000, 0, true, "F"));
    EXPECT_EQ(solves[3], Solve(83456, 0, false, "B"));
    EXPECT_EQ(solves[4], Solve(10000, 0, false, "L", "\"lucky\" PB"));
    EXPECT_EQ(solves[5], Solve(11000, 0, false, "D", "semi;colon"));
    EXPECT_EQ(solves[6], Solve(15230, 1, false, "B2"));
}

// What this program wrote before csTimer's own form: P.1 held the shown
// time, a second +2 a second '+', quotes around a quote.
TEST_F(Formats, CsvReaderKeepsOurEarlierFiles) {
    const auto solves =
        Solves(ReadCsTimerCsv("No.;Time;Comment;Scramble;Date;P.1\r\n"
                              "1;3.55+;\"a \"\"q\"\"\";R;;3.55+\r\n"
                              "2;6.05++;;U;;6.05++\r\n"));
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0], Solve(1550, 1, false, "R", "a \"q\""));
    EXPECT_EQ(solves[1], Solve(2050, 2, false, "U"));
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
        {"seconds past 59", head + "1;1:75.00;;R;;\r\n", "2行目: 時間 \"1:75.00\" が読めません"},
        {"+2 below two seconds", head + "1;1.00+;;R;;\r\n", "2行目: 時間 \"1.00+\" が読めません"},
        {"seconds past any clock", head + "1;8885429713464925294.00;;R;;\r\n",
         "2行目: 時間 \"8885429713464925294.00\" が読めません"},
        {"year past 9998", head + "1;1.00;;R;9999-01-02 00:00:00;1.00\r\n",
         "2行目: 日付が範囲外です (1900 年から 9998 年まで)"},
        {"header", "No;Time\r\n", "1行目: csTimer の CSV の見出しではありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadCsTimerCsv(c.csv)), c.error) << c.name;
}

// --- Twisty Timer's backup -----------------------------------------------------

// MainActivity.ExportSolves (EXIM_FORMAT_BACKUP) writes the header, then per
// solve '"' + type + "\";\"" + subtype + ... + comment + "\"\n": every field
// in quotes, nothing inside escaped; the time holds a +2 (penalty 1).
const std::string kTwistyHead =
    "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";

TEST_F(Formats, TwistyTimerRows) {
    const ExchangeRead read = ReadOf(ReadTwistyTimer(
        kTwistyHead + "\"333\";\"Normal\";\"12340\";\"1797339012345\";\"R U\";\"0\";\"\"\n" +
        "\"333\";\"Normal\";\"41120\";\"1797339072000\";\"F2\";\"1\";\"a;b\"\n" +
        "\"444\";\"Normal\";\"90000\";\"1797339012000\";\"Rw\";\"2\";\"\"\n" +
        "\"pyra\";\"Normal\";\"5000\";\"1797339012000\";\"R\";\"0\";\"\"\n" +
        // a megaminx scramble (TNoodle) has line breaks: inside quotes they continue the row
        "\"mega\";\"Normal\";\"61000\";\"1797339012000\";\"R++ D-- U\nR-- D++ U'\";\"0\";\"\"\n" +
        "\"333\";\"OH\";\"20000\";\"1797339012000\";\"D\";\"0\";\"\"\n"));
    ASSERT_EQ(read.Solves.size(), 4u);
    EXPECT_EQ(read.Solves[0], Solve(12340, 0, false, "R U", "", kEvening, 3));
    EXPECT_EQ(read.Solves[1], Solve(39120, 1, false, "F2", "a;b", kEvening + 60, 3));  // +2 inside
    EXPECT_EQ(read.Solves[2], Solve(90000, 0, true, "Rw", "", kEvening, 4));
    EXPECT_EQ(read.Solves[3].Scramble, "D");
    const std::vector<LeftOutGroup> leftOut = {{"「pyra / Normal」", 1, false},
                                               {"「mega / Normal」", 1, false}};
    EXPECT_EQ(read.LeftOut, leftOut);
}

// Twisty Timer reads its backup with opencsv 3.7's CSVReader(';', '"',
// strictQuotes): a quote it wrote inside a field ends the quoted text there,
// and what stands outside quotes is dropped; "" and \" are a quote.
TEST_F(Formats, TwistyTimerQuotesAsItsOwnReaderReadsThem) {
    const struct {
        const char* written;
        const char* read;
    } cases[] = {
        {"\"with \"q\"\"", "with "},          {"\"\"lucky\" PB\"", " PB"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""}, {"\"back\\\\slash \\\"q\\\"\"", "back\\slash \"q\""},
        {"\"two\nlines\"", "two\nlines"},     {"\"cr\r\nlf\"", "cr\nlf"},
    };
    for (const auto& c : cases) {
        const auto solves = Solves(ReadTwistyTimer(
            kTwistyHead + "\"333\";\"Normal\";\"12340\";\"0\";\"R\";\"0\";" + c.written + "\n"));
        ASSERT_EQ(solves.size(), 1u) << c.written;
        EXPECT_EQ(solves[0].Comment, c.read) << c.written;
    }
}

// A quote left open by the file's end takes its record's open field with it:
// the solves before it are read, and what remains of it is no row.
TEST_F(Formats, TwistyTimerFileEndingInAnOpenQuote) {
    const auto solves =
        Solves(ReadTwistyTimer(kTwistyHead + "\"333\";\"Normal\";\"12340\";\"0\";\"R\";\"0\";\"\"\n"
                                             "\"333,\\\"opt\\;"));
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].Scramble, "R");
}

TEST_F(Formats, TwistyTimerBadRowsAreNamed) {
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"penalty 3",
         kTwistyHead + "\"333\";\"N\";\"1000\";\"0\";\"R\";\"0\";\"\"\n"
                       "\"333\";\"N\";\"1000\";\"0\";\"R\";\"3\";\"\"\n",
         "3行目: ペナルティ \"3\" が読めません"},
        {"time", kTwistyHead + "\"333\";\"N\";\"1.5\";\"0\";\"R\";\"0\";\"\"\n",
         "2行目: 時間 \"1.5\" が読めません"},
        {"+2 not holding two seconds",
         kTwistyHead + "\"333\";\"N\";\"1500\";\"0\";\"R\";\"1\";\"\"\n",
         "2行目: +2 の時間が 2 秒以下です"},
        {"short row", kTwistyHead + "\"333\";\"N\";\"1500\"\n", "2行目: 列が足りません"},
        {"row after a multi-line one",
         kTwistyHead + "\"mega\";\"N\";\"1\";\"0\";\"a\nb\";\"0\";\"\"\n"
                       "\"333\";\"N\";\"x\";\"0\";\"R\";\"0\";\"\"\n",
         "4行目: 時間 \"x\" が読めません"},
        {"date past 9998",
         kTwistyHead + "\"333\";\"N\";\"1000\";\"253402300800000\";\"R\";\"0\";\"\"\n",
         "2行目: 日付が範囲外です (1900 年から 9998 年まで)"},
        {"header", "Puzzle;Category\n", "1行目: Twisty Timer のバックアップの見出しではありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(ReadTwistyTimer(c.text)), c.error) << c.name;
    // A category's placeholder (penalty 10) is no solve; a foreign row is not read.
    const ExchangeRead read =
        ReadOf(ReadTwistyTimer(kTwistyHead + "\"333\";\"BLD\";\"0\";\"0\";\"\";\"10\";\"\"\n" +
                                   "\"skewb\";\"N\";\"x\";\"y\";\"\";\"z\"\n",
                               Page(3)));
    EXPECT_TRUE(read.Solves.empty());
    EXPECT_EQ(read.LeftOut, (std::vector<LeftOutGroup>{{"「skewb / N」", 1, false}}));
}

// --- The three --------------------------------------------------------------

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

TEST_F(Formats, ProgressIsHeardAndStops) {
    std::string json = "{\"session1\":[";
    for (int i = 0; i < 40000; ++i)
        json += (i ? "," : "") + std::string("[[0,12345],\"R U R' U' F2 D B L2\",\"\",1797339012]");
    json += "]}";
    int calls = 0;
    const auto r = ReadExchangeFile(json, Page(3), [&](std::size_t done, std::size_t total) {
        EXPECT_LE(done, total);
        return ++calls < 2;
    });
    EXPECT_EQ(ErrorOf(r), std::string(": ") + kCancelledReason);
    EXPECT_EQ(calls, 2);
}

TEST_F(Formats, TimesAsCsTimerShowsThem) {
    EXPECT_EQ(CsTimerTimeText(12345), "12.34");
    EXPECT_EQ(CsTimerTimeText(13996), "13.99");
    EXPECT_EQ(CsTimerTimeText(61230), "1:01.23");
    EXPECT_EQ(CsTimerTimeText(3723459), "1:02:03.45");
    EXPECT_EQ(CsTimerTimeText(0), "0.00");
}

TEST_F(Formats, LocalDateTimes) {
    EXPECT_EQ(FormatLocalDateTime(kEvening), "2026-12-15 21:50:12");
    EXPECT_EQ(ParseLocalDateTime("2026-12-15 21:50:12"), kEvening);
    for (const char* bad : {"2026-12-15", "2026-13-01 00:00:00", "2026-12-15 21:50:12x",
                            "2026-12-15T21:50:12", "N/A"})
        EXPECT_EQ(ParseLocalDateTime(bad), std::nullopt) << bad;
}

}  // namespace
