#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageState.h"

// The contest run on the JSCC page: one scramble on show at a time, each solve
// recorded at its stop, the next scramble brought by the cancel step that ends
// the record, until every scramble has been solved.
namespace murvo {

inline constexpr const char* kContestScrambler = "JSCC";
inline constexpr const char* kContestRunningPanel = "JSCC計測中";  // status-bar panel 3
inline constexpr int kContestInspectionSeconds = 15;

// "Average of 5": the label of the JSCC page after an import of 5 scrambles.
std::string ContestAverageLabel(std::size_t scrambleCount);

// Whether starting a new contest would throw away results on the page.
bool ContestPageHoldsResults(const PuzzlePage& jscc);

// Enabled states the window sets after a step of the run; unset is unchanged.
struct ContestActions {
    std::optional<bool> startStop;   // Action1
    std::optional<bool> inspection;  // Action3
    std::optional<bool> record;      // Action4
    std::optional<bool> cancel;      // Action5
    std::optional<bool> reset;       // Action6
    std::optional<bool> import;      // Action7
    std::optional<bool> picture;     // Action10 and BtnSam90x90
    std::optional<bool> lap;         // Action14
    std::optional<bool> report;      // Action17
    bool operator==(const ContestActions&) const = default;
};

struct ContestStep {
    bool Ended = false;  // the last scramble was solved: the run is over
    ContestActions Enable;
    // Then the keyboard focus goes to the inspection button (Button3).
};

// Starts a run on the scrambles of an import: the page is cleared first
// (count, list, statistics), so one report never mixes two contests. With no
// scramble nothing starts; the scrambles of an earlier import are gone either way.
void BeginContest(JsccContest& contest, PuzzlePage& jscc, std::vector<std::string> scrambles);

// Shows the scramble whose turn it is (the page's solve count) with its net,
// turned without slice moves from solved, or ends the run after the last one.
// Inspection is 15 seconds from here until the settings are applied again.
ContestStep AdvanceContest(JsccContest& contest, PuzzlePage& jscc, TimerSettings& timer);

// +2 on the last contest result, with the fastest, slowest, marks and the
// average of 12 recomputed at once (no later record would do it after the
// last solve). A DNF stays as it is.
void AddTwoToLastContestResult(PuzzlePage& jscc);

// The facelets turned by a text of 3x3x3 moves, without the slice expansion:
// a token with "2" turns its face letter twice, anything else not a face
// turn turns nothing. Tokens are separated by spaces. Linear in the text.
void TurnWithoutSlices(FaceletState& state, std::string_view text);

}  // namespace murvo
