#include "records/Clearing.h"

namespace murvo {

namespace {

void EndContest(JsccContest& contest) {
    contest.InProgress = false;
    contest.Scrambles.clear();
}

// What every timed page forgets: its scramble, pending time, list and statistics.
void ClearTimedResults(PuzzlePage& page) {
    page.SolveCount = 0;
    page.ScrambleText.clear();
    page.MeasuredList.clear();
    page.PendingTime.clear();
    page.AverageOf = kNoAverage;
    page.Fastest = kNoFastest;
    page.Slowest = kNoSlowest;
}

}  // namespace

void ClearCubePage(PuzzlePage& page, bool withRolling, const std::string& userName) {
    ClearTimedResults(page);
    page.ScramblerName = userName;
    page.AllAverage = kNoAverage;
    if (withRolling) {
        page.RollingAverage = kNoAverage;
        page.RollingFastest = kNoFastest;
        page.RollingSlowest = kNoSlowest;
        page.RollingList.clear();
        page.RollingCount = 0;
    }
    page.SolveLog.clear();
}

void ClearJsccPage(PuzzlePage& page, JsccContest& contest) {
    ClearTimedResults(page);
    contest.Scrambles.clear();
    contest.ScrambleIndex = 0;  // the index is the page's solve count
}

void ClearFewestPage(PuzzlePage& page) {
    page.ScrambleText.clear();
    page.SolutionText.clear();
}

void ResetPage(PageSet& pages, PuzzleKind onShow, JsccContest& contest,
               const std::string& userName) {
    EndContest(contest);
    PuzzlePage& page = pages.Page(onShow);
    if (IsCubeKind(onShow))
        ClearCubePage(page, false, userName);
    else if (onShow == PuzzleKind::Jscc)
        ClearJsccPage(page, contest);
    else
        ClearFewestPage(page);
}

void ClearAllPages(PageSet& pages, JsccContest& contest, const std::string& userName) {
    EndContest(contest);
    for (PuzzleKind k : kCubeKinds) ClearCubePage(pages.Page(k), true, userName);
    ClearJsccPage(pages.Page(PuzzleKind::Jscc), contest);
    ClearFewestPage(pages.Page(PuzzleKind::Fewest));
}

}  // namespace murvo
