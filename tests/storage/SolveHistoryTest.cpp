#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/Clearing.h"
#include "storage/SolveHistory.h"
#include "storage/TempDir.h"
#include "support/LocalZone.h"

using namespace murvo;

namespace {

constexpr int64_t kEvening = 1797339012;  // 2026-12-15 21:50:12 in Japan

// A page set with the given logs on the 3x3x3 and 2x2x2 pages, every line
// noted in the history at kEvening + its place.
struct Desk {
    PageSet pages;
    SolveHistory history;

    void Record(PuzzleKind kind, const std::string& line, std::optional<int64_t> date) {
        PuzzlePage& page = pages.Page(kind);
        page.SolveLog.push_back(line);
        ++page.SolveCount;
        history.NoteRecorded(page, date);
    }
    std::vector<std::optional<int64_t>> Dates(PuzzleKind kind) const {
        std::vector<std::optional<int64_t>> out;
        for (const HistoryEntry& e : history.Entries(kind)) out.push_back(e.Date);
        return out;
    }
};

Desk ThreeAndTwo() {
    Desk d;
    d.Record(PuzzleKind::Cube3, "12.34 : R U", kEvening);
    d.Record(PuzzleKind::Cube3, "13.00 : F", kEvening + 1);
    d.Record(PuzzleKind::Cube2, "4.00 : R", kEvening + 2);
    return d;
}

TEST(SolveHistory, FollowsTheLogThroughClearing) {
    const struct {
        const char* name;
        void (*clear)(Desk&);
        size_t threes, twos;
    } cases[] = {
        {"reset of the 3x3x3 page",
         [](Desk& d) {
             JsccContest contest;
             ResetPage(d.pages, PuzzleKind::Cube3, contest, "me");
         },
         0, 1},
        {"reset of the JSCC page",
         [](Desk& d) {
             JsccContest contest;
             ResetPage(d.pages, PuzzleKind::Jscc, contest, "me");
         },
         2, 1},
        {"all-clear",
         [](Desk& d) {
             JsccContest contest;
             ClearAllPages(d.pages, contest, "me");
         },
         0, 0},
        {"X changed on the 2x2x2 page",
         [](Desk& d) { ClearCubePage(d.pages.Page(PuzzleKind::Cube2), true, "me"); }, 2, 0},
    };
    for (const auto& c : cases) {
        Desk d = ThreeAndTwo();
        c.clear(d);
        d.history.Align(d.pages);
        EXPECT_EQ(d.history.Entries(PuzzleKind::Cube3).size(), c.threes) << c.name;
        EXPECT_EQ(d.history.Entries(PuzzleKind::Cube2).size(), c.twos) << c.name;
        // A solve recorded after the clearing is the page's first, with its date.
        d.Record(PuzzleKind::Cube3, "12.34 : R U", kEvening + 100);
        d.history.Align(d.pages);
        EXPECT_EQ(d.Dates(PuzzleKind::Cube3).back(), kEvening + 100) << c.name;
    }
}

TEST(SolveHistory, LinesItHasNotSeenHaveNoDate) {
    Desk d = ThreeAndTwo();
    // A solve recorded before the history was kept, and one line edited away.
    PuzzlePage& three = d.pages.Page(PuzzleKind::Cube3);
    three.SolveLog = {"11.00 : B", "12.34 : R U", "13.00 : F", "14.00 : D"};
    d.history.Align(d.pages);
    EXPECT_EQ(d.Dates(PuzzleKind::Cube3), (std::vector<std::optional<int64_t>>{
                                              std::nullopt, kEvening, kEvening + 1, std::nullopt}));
    three.SolveLog = {"12.34 : R U", "14.00 : D"};
    d.history.Align(d.pages);
    EXPECT_EQ(d.Dates(PuzzleKind::Cube3),
              (std::vector<std::optional<int64_t>>{kEvening, std::nullopt}));
}

TEST(SolveHistory, SameLineTwiceKeepsBothDates) {
    Desk d;
    d.Record(PuzzleKind::Cube5, "01:40.00 : ", kEvening);
    d.Record(PuzzleKind::Cube5, "01:40.00 : ", kEvening + 5);
    d.history.Align(d.pages);
    EXPECT_EQ(d.Dates(PuzzleKind::Cube5),
              (std::vector<std::optional<int64_t>>{kEvening, kEvening + 5}));
}

TEST(SolveHistory, FileRoundTrip) {
    UseJapanTime();
    Desk d = ThreeAndTwo();
    d.Record(PuzzleKind::Cube4, "01:00.00 : Rw\tx\\n", std::nullopt);
    d.history.SetEntries(PuzzleKind::Cube2, {{"4.00 : R", kEvening, "tab\there\nline\\"}});
    const std::string text = HistoryText(d.history);
    EXPECT_EQ(text.substr(0, text.find("[2x2]")),
              "murvo-history 1\n[3x3]\n"
              "2026-12-15T21:50:12+09:00\t\t12.34 : R U\n"
              "2026-12-15T21:50:13+09:00\t\t13.00 : F\n");
    const SolveHistory back = HistoryFromText(text);
    for (PuzzleKind kind : kCubeKinds)
        EXPECT_EQ(back.Entries(kind), d.history.Entries(kind)) << FileSection(kind);

    TempDir dir;
    ASSERT_TRUE(SaveHistory(dir.File("murvo.hst"), d.history));
    SolveHistory loaded;
    ASSERT_TRUE(LoadHistory(dir.File("murvo.hst"), loaded));
    EXPECT_EQ(loaded.Entries(PuzzleKind::Cube2), d.history.Entries(PuzzleKind::Cube2));
    EXPECT_TRUE(LoadHistory(dir.File("missing.hst"), loaded));
    EXPECT_TRUE(loaded.Entries(PuzzleKind::Cube3).empty());
    EXPECT_EQ(HistoryPath("/opt/dist/murvo"), "/opt/dist/murvo.hst");
}

TEST(SolveHistory, IsoDates) {
    UseJapanTime();
    EXPECT_EQ(FormatIsoDate(kEvening), "2026-12-15T21:50:12+09:00");
    const struct {
        const char* text;
        std::optional<int64_t> unix;
    } cases[] = {
        {"2026-12-15T21:50:12+09:00", kEvening},
        {"2026-12-15T12:50:12Z", kEvening},
        {"2026-12-15T07:20:12-05:30", kEvening},
        {"1970-01-01T00:00:00Z", 0},
        {"2026-12-15 21:50:12+09:00", std::nullopt},
        {"2026-12-15T21:50:12", std::nullopt},
        {"2026-12-15T21:50:12+0900", std::nullopt},
        {"-", std::nullopt},
        // Only years the writer gives back as they were read.
        {"-026-12-15T21:51:00Z", std::nullopt},
        {"+026-12-15T21:51:00Z", std::nullopt},
        {" 999-01-01T00:00:00Z", std::nullopt},
        {"0999-01-01T00:00:00Z", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIsoDate(c.text), c.unix) << c.text;
        if (c.unix) EXPECT_EQ(ParseIsoDate(FormatIsoDate(*c.unix)), c.unix) << c.text;
    }
}

}  // namespace
