#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/PageState.h"
#include "model/Ports.h"

// Recording a solve and the marks that wait in the pending time.
//
// The pending time is a run of entries, each followed by one space: laps
// "L12.34" (seconds form on every page), the stopped time in the page's form,
// then "P+2" per penalty, or "DNF" on the JSCC page.
namespace murvo {

inline constexpr const char* kTargetCaption = "目標タイム達成";
inline constexpr const char* kTargetQuestion =
    "おめでとうございます！\n目標タイムを達成しました。\n\n目標タイムを書き換えますか？";
inline constexpr const char* kContestFinishedMessage = "計測の終了です。";

// --- Marks in the pending time (made by the timer machine) ---------------

// Two more whole seconds on the last result of a seconds-form list:
// "B12.04 W15.00 " -> "B12.04 W17.00 ". A DNF or a result without digits
// before its point is left as it is.
std::string AddTwoSecondsToLastResult(std::string_view list);

// The cancel step's part on the records.
void ClearPendingTime(PuzzlePage& page);

// --- Recording -------------------------------------------------------------

// The solve-log line: "37.12 : <scramble>", followed by ":" and the extras
// when there are laps or penalties.
std::string SolveLogLine(std::string_view finalTime, std::string_view scramble,
                         std::string_view extras);

// What the window shows or enables after a record; the cancel step that
// follows is the caller's in every case.
struct RecordOutcome {
    bool Recorded = false;            // false: nothing was there to record
    std::string Display;              // the time display after penalties, clock form
    bool RollingSaveEnabled = false;  // Btn<k>RASave, cube pages
    bool RollingRecordSet = false;
    bool TargetBeaten = false;
    bool TargetRewritten = false;
    // Show kContestFinishedMessage and disable the start/stop and inspection actions.
    bool ContestFinished = false;
};

struct RecordPorts {
    SoundSink& Sound;
    DialogPort& Dialogs;
    // Writes TARGETTIME of the page's section in the settings file (clock form).
    // May be empty, then only the page changes.
    std::function<void(PuzzleKind, const std::string& clockText)> WriteTarget = {};
    // Shows the final time (clock form, penalties added) on the time display,
    // before the target question. May be empty.
    std::function<void(const std::string& clockText)> ShowTime = {};
    // Called once the page holds the new result, before the target question:
    // the window shows the page and writes the records, so that an answer
    // never waits between a solve and the disk; TargetBeaten already says
    // whether the question follows. May be empty.
    std::function<void(const RecordOutcome&)> Recorded = {};
};

// Turns the page's pending time into a result: laps and penalties resolved,
// log line, measured list with its marks, count, fastest and slowest,
// averages, rolling record and target. The JSCC page records only during a
// contest run and the Fewest page never; neither then changes.
//
// An imported solve may be a DNF on a cube page, which the timer never marks
// there: it is recorded as "DNF", left out of the overall mean, and beats no
// target.
enum class RecordSource { Timer, Import };
RecordOutcome RecordSolve(PuzzlePage& page, const JsccContest& contest,
                          const TimerSettings& settings, const RecordPorts& ports,
                          RecordSource source = RecordSource::Timer);

}  // namespace murvo
