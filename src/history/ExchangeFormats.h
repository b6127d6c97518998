#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Solve lists in the forms other timers read and write: the csTimer backup
// (JSON), csTimer's CSV export and the Twisty Timer backup. Readers take the
// whole file and either give every solve or name the first row they cannot
// read; they never give part of a file.
namespace murvo {

inline constexpr int kUnstatedOrder = 0;
inline constexpr int kOtherPuzzle = -1;

// One solve as the timers exchange it.
struct ExchangeSolve {
    int64_t RawMs = 0;  // the clock's time, without penalties; 0 for a DNF of unknown time
    int PlusTwos = 0;   // +2 penalties, 0 to 3
    bool Dnf = false;
    std::string Scramble;
    std::string Comment;
    std::optional<int64_t> Date;  // Unix seconds; none when the solve has no date
    // The cube the file says it was: 2 to 5, kUnstatedOrder when the file does
    // not say, kOtherPuzzle when it names a puzzle without a page here.
    int Order = kUnstatedOrder;

    bool operator==(const ExchangeSolve&) const = default;
};

// Where a file could not be read: the row (a line number, or a solve's place
// in a JSON session) and why.
struct ExchangeError {
    std::string Row;
    std::string Reason;
    std::string Message() const { return Row + ": " + Reason; }
};

using ExchangeResult = std::variant<std::vector<ExchangeSolve>, ExchangeError>;

enum class ExchangeFormat { CsTimerJson, CsTimerCsv, TwistyTimer, Unknown };

// Recognised by the first bytes: "{\"session" for csTimer's backup, the CSV
// headers otherwise. A byte-order mark before a CSV header is allowed.
ExchangeFormat DetectFormat(std::string_view bytes);

// csTimer's scramble type of a cube order: "333", "222so", "444wca", "555wca".
std::string CsTimerScrambleType(int order);

// The csTimer backup of one session named sessionName. It starts with the exact
// bytes {"session1" (csTimer recognises its backups by them); each solve is
// [[penalty, raw_ms], scramble, comment, unix_seconds] with penalty 2000 per
// +2 or -1 for a DNF; a solve without a date has 0.
std::string WriteCsTimerJson(const std::vector<ExchangeSolve>& solves, int order,
                             const std::string& sessionName);

// Every session of a csTimer backup whose scramble type is a 2x2x2 to 5x5x5
// cube; a session without a type counts as 3x3x3 (csTimer's default).
ExchangeResult ReadCsTimerJson(std::string_view bytes);

// csTimer's CSV: "No.;Time;Comment;Scramble;Date;P.1", CRLF between rows,
// fields quoted when they hold ';', '"' or a line break, quotes doubled. A +2
// shows the time with its penalty and a '+' per penalty ("14.56+"), a DNF
// "DNF(12.34)"; dates are local time "2026-12-15 21:50:12", empty when unknown.
std::string WriteCsTimerCsv(const std::vector<ExchangeSolve>& solves);
ExchangeResult ReadCsTimerCsv(std::string_view bytes);

// Twisty Timer's backup: the header
// "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment", then
// ';'-separated quoted rows. Penalty 1 is a +2 already inside the time, 2 a DNF.
ExchangeResult ReadTwistyTimer(std::string_view bytes);

// Any of the three, by DetectFormat.
ExchangeResult ReadExchangeFile(std::string_view bytes);

// Local date and time "2026-12-15 21:50:12" of Unix seconds, and back.
std::string FormatLocalDateTime(int64_t unixSeconds);
std::optional<int64_t> ParseLocalDateTime(std::string_view text);

}  // namespace murvo
