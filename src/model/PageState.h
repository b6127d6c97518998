#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/FaceletState.h"
#include "model/SolveLog.h"

namespace murvo {

// Page numbers; the cube pages equal their cube order.
enum class PuzzleKind : int { Cube3 = 3, Cube2 = 2, Cube4 = 4, Cube5 = 5, Jscc = 90, Fewest = 91 };

// Tab order of the six pages.
inline constexpr std::array<PuzzleKind, 6> kAllKinds = {PuzzleKind::Cube3, PuzzleKind::Cube2,
                                                        PuzzleKind::Cube4, PuzzleKind::Cube5,
                                                        PuzzleKind::Jscc,  PuzzleKind::Fewest};
inline constexpr std::array<PuzzleKind, 4> kCubeKinds = {PuzzleKind::Cube3, PuzzleKind::Cube2,
                                                         PuzzleKind::Cube4, PuzzleKind::Cube5};

enum class TimeForm { Seconds, Clock };  // 83.45 or 01:23.45

inline constexpr const char* kNoAverage = "N/A";
inline constexpr const char* kNoFastest = "99:99.99";
inline constexpr const char* kNoSlowest = "00:00.00";
inline constexpr const char* kDnf = "DNF";

int KindNumber(PuzzleKind kind);
std::optional<PuzzleKind> KindFromNumber(int number);
bool IsCubeKind(PuzzleKind kind);
int CubeOrder(PuzzleKind kind);            // 2..5; the JSCC and Fewest pages use 3
TimeForm TimeFormOf(PuzzleKind kind);      // clock form on the 4x4x4 and 5x5x5 pages
std::string NameInfix(PuzzleKind kind);    // "3x3", "90x90", ...
std::string LabelPrefix(PuzzleKind kind);  // "3", "90", ...
std::string FileSection(PuzzleKind kind);  // "3x3", "FEWEST"; empty for the JSCC page
std::string TabCaption(PuzzleKind kind);   // "3x3x3", "JSCC", "Fewest"
int DefaultScrambleLength(PuzzleKind kind);
std::string DefaultTargetClock(PuzzleKind kind);  // settings default, clock form
std::string DefaultTargetTime(PuzzleKind kind);   // the same in the page's form; "" off cube pages

// The state of one page.
struct PuzzlePage {
    explicit PuzzlePage(PuzzleKind kind);

    PuzzleKind Kind;
    std::string ScrambleText;
    std::string ScramblerName = "NoName";
    FaceletState Facelets;
    int ScrambleLength;
    int AverageCount;
    int SolveCount = 0;
    std::string PendingTime;
    std::string MeasuredList;
    std::string AllAverage = kNoAverage;
    std::string AverageOf = kNoAverage;
    std::string Fastest = kNoFastest;
    std::string Slowest = kNoSlowest;
    std::string RollingAverage = kNoAverage;
    std::string RollingFastest = kNoFastest;
    std::string RollingSlowest = kNoSlowest;
    std::string RollingList;
    int RollingCount = 0;
    // The X the record file's statistics were counted with; 0 when the file
    // does not say (written before it did).
    int CountedWith = 0;
    std::string TargetTime;  // in the page's time form; cube pages only
    murvo::SolveLog SolveLog;
    std::string SolutionText;  // Fewest page only
};

struct TimerSettings {
    int InspectionSeconds = 15;
    bool CountdownOn = false;
    int CountRepeat = 3;
    bool AutoStart = false;
    bool AutoScramble = true;
    int StackKey = 1;  // 1 both Shift keys, 2 both Ctrl keys, other: none
    std::string TimerStartSound = "Sample.wav";
    std::string InspectionStartSound;
    std::string CountSound;
    std::string TargetSound;
};

struct DisplaySettings {
    bool EnglishLabels = false;
    std::string UserName = "NoName";
    int DevMode = 0;  // > 0 enables lap at start; != 0 shows lap and side tools
};

enum class TimerState { Idle = 0, Holding = 1, Ready = 2, Running = 3, Stopped = 4 };
enum class StartStopMode { Start, Stop };

struct TimerStatus {
    TimerState State = TimerState::Idle;
    StartStopMode Mode = StartStopMode::Start;
    uint32_t StartTick = 0;
    int DisplayTicks = 0;
    int InspectionRemaining = 0;
    int PenaltyCount = 0;
};

struct JsccContest {
    bool InProgress = false;
    std::vector<std::string> Scrambles;
    int ScrambleIndex = 0;
};

// During a contest run: whether a contest scramble stands on the JSCC page
// waiting to be solved, which is when start, inspection and the picture
// viewer are offered.
bool ContestScrambleWaiting(const JsccContest& contest, const PuzzlePage& jscc);

// Every page record of the main window, in tab order.
class PageSet {
  public:
    PageSet();
    PuzzlePage& Page(PuzzleKind kind);
    const PuzzlePage& Page(PuzzleKind kind) const;

  private:
    std::vector<PuzzlePage> pages_;
};

}  // namespace murvo
