#include "jscc/Contest.h"

#include "cube/Turns.h"
#include "records/Clearing.h"
#include "records/Recording.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {

std::string ContestAverageLabel(std::size_t scrambleCount) {
    return "Average of " + std::to_string(scrambleCount);
}

bool ContestPageHoldsResults(const PuzzlePage& jscc) {
    return !jscc.MeasuredList.empty() || jscc.SolveCount > 0;
}

void BeginContest(JsccContest& contest, PuzzlePage& jscc, std::vector<std::string> scrambles) {
    contest.InProgress = false;
    contest.ScrambleIndex = 0;
    contest.Scrambles.clear();
    if (scrambles.empty()) return;
    ClearJsccPage(jscc, contest);
    contest.Scrambles = std::move(scrambles);
}

ContestStep AdvanceContest(JsccContest& contest, PuzzlePage& jscc, TimerSettings& timer) {
    ContestStep step;
    ContestActions& a = step.Enable;
    contest.InProgress = true;
    a.reset = true;
    a.lap = false;
    a.record = false;
    a.cancel = false;
    a.import = false;
    timer.InspectionSeconds = kContestInspectionSeconds;

    // Each contest solve recorded moves the run on by one scramble.
    contest.ScrambleIndex = jscc.SolveCount;
    if (contest.ScrambleIndex >= static_cast<int>(contest.Scrambles.size())) {
        step.Ended = true;
        contest.InProgress = false;
        contest.ScrambleIndex = 0;
        a.report = true;
        jscc.ScrambleText.clear();
        jscc.Facelets.Reset();
        a.picture = false;
        // The record of the last solve disabled them; a cancel in between
        // must not leave them on.
        a.startStop = false;
        a.inspection = false;
        return step;
    }
    a.startStop = true;
    a.inspection = true;
    jscc.ScrambleText = contest.Scrambles[static_cast<std::size_t>(contest.ScrambleIndex)];
    jscc.ScramblerName = kContestScrambler;
    jscc.Facelets.Reset();
    TurnWithoutSlices(jscc.Facelets, jscc.ScrambleText);
    a.picture = true;
    return step;
}

void AddTwoToLastContestResult(PuzzlePage& jscc) {
    if (jscc.MeasuredList.empty()) return;
    jscc.MeasuredList = AddTwoSecondsToLastResult(jscc.MeasuredList);
    jscc.Fastest = FastestOf(jscc.MeasuredList);
    jscc.Slowest = SlowestOf(jscc.MeasuredList);
    jscc.MeasuredList = MarkFastestSlowest(jscc.MeasuredList);
    if (jscc.SolveCount >= jscc.AverageCount)
        jscc.AverageOf =
            ToPageForm(AverageOfX(jscc.MeasuredList, jscc.AverageCount), TimeFormOf(jscc.Kind));
}

void TurnWithoutSlices(FaceletState& state, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(i, end - i);
        i = end + 1;
        const std::size_t two = token.find('2');
        if (two == std::string_view::npos) {
            if (IsTurnToken(3, token)) ApplyTurn(state, token);
        } else if (two > 0 && IsTurnToken(3, token.substr(0, 1))) {
            ApplyTurn(state, token.substr(0, 1));
            ApplyTurn(state, token.substr(0, 1));
        }
    }
}

}  // namespace murvo
