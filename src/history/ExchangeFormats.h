#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Solve lists in the forms other timers read and write: the csTimer backup
// (JSON), csTimer's CSV export and the Twisty Timer backup, each read as the
// other timer's own reader reads it and written byte for byte as its own
// writer writes it.
//
// A reader is asked for one cube (the page the solves go to): the solves of
// other puzzles, and of other events of that cube, are left out before any
// of their content is looked at, and only named and counted. Of the solves
// it takes it either gives every one or names the first row it cannot read;
// it never gives part of them.
//
//   ExchangeFilter filter;
//   filter.Order = 3;
//   const ExchangeResult r = ReadExchangeFile(bytes, filter);
//   if (auto* read = std::get_if<ExchangeRead>(&r)) ... read->Solves ... read->LeftOut ...
namespace murvo {

inline constexpr int kUnstatedOrder = 0;
inline constexpr int kOtherPuzzle = -1;

// One solve as the timers exchange it.
struct ExchangeSolve {
    // The clock's time without penalties, in milliseconds as the file holds it
    // (csTimer keeps milliseconds and shows them cut to the hundredth); 0 for
    // a DNF of unknown time.
    int64_t RawMs = 0;
    int PlusTwos = 0;  // +2 penalties, 0 to 3
    bool Dnf = false;
    std::string Scramble;
    std::string Comment;
    std::optional<int64_t> Date;  // Unix seconds; none when the solve has no date
    // The cube the file says it was: 2 to 5, kUnstatedOrder when the file does
    // not say (csTimer's CSV).
    int Order = kUnstatedOrder;

    bool operator==(const ExchangeSolve&) const = default;
};

// Which solves a reader takes.
struct ExchangeFilter {
    // The page's cube, 2 to 5; kUnstatedOrder takes the solves of every cube page.
    int Order = kUnstatedOrder;
    // csTimer sessions and Twisty Timer puzzles of the cube's other events
    // (blindfolded, fewest moves, one-handed, ...) too, not only its speed event.
    bool AllEvents = false;
};

// Solves a reader left out unread: a csTimer session, or the rows of a
// Twisty Timer puzzle and category.
struct LeftOutGroup {
    std::string Name;       // "「3BLD」(333ni)", "「pyra / Normal」"
    int64_t Solves = 0;     // how many the file holds
    bool SameCube = false;  // another event of the page's own cube

    bool operator==(const LeftOutGroup&) const = default;
};

struct ExchangeRead {
    std::vector<ExchangeSolve> Solves;  // in the file's order
    std::vector<LeftOutGroup> LeftOut;  // in the file's order
};

// Where a file could not be read: the row (a line number, or a solve's place
// in a JSON session) and why.
struct ExchangeError {
    std::string Row;
    std::string Reason;
    std::string Message() const { return Row + ": " + Reason; }
};

using ExchangeResult = std::variant<ExchangeRead, ExchangeError>;

// Called now and then with the bytes read so far and the whole; false stops
// the reader, which then gives the error kCancelledReason.
using ReadProgress = std::function<bool(std::size_t done, std::size_t total)>;
inline constexpr const char* kCancelledReason = "取り消しました";

enum class ExchangeFormat { CsTimerJson, CsTimerCsv, TwistyTimer, Unknown };

// Recognised by the first bytes: "{\"session" for csTimer's backup, the CSV
// headers otherwise. A byte-order mark before a CSV header is allowed.
ExchangeFormat DetectFormat(std::string_view bytes);

// csTimer's scramble type of a cube's speed event: "333", "222so", "444wca", "555wca".
std::string CsTimerScrambleType(int order);

// The earliest and latest dates a solve may carry: the years 1900 to 9998
// (UTC). csTimer's 9223372036854775807 is a bad row, not a date.
inline constexpr int64_t kEarliestDate = -2208988800;  // 1900-01-01 00:00:00 UTC
inline constexpr int64_t kLatestDate = 253370764799;   // 9998-12-31 23:59:59 UTC

// --- csTimer's backup (export.js: JSON.stringify of storage.exportAll()) ----

// One session named sessionName; starts with the exact bytes {"session1"
// (csTimer recognises its backups by them). Each solve is
// [[penalty, raw_ms], scramble, comment, unix_seconds] with penalty 2000 per
// +2 or -1 for a DNF; a solve without a date has null there, as in the
// backup of a csTimer that took the solve from a CSV with "N/A" as its date.
std::string WriteCsTimerJson(const std::vector<ExchangeSolve>& solves, int order,
                             const std::string& sessionName);

// The sessions whose scramble type is the filter's cube (its speed event:
// 333, 222so, 444wca, 555wca; a session without a type is csTimer's
// default 333), in session number order. A solve's time is its first
// element's total ([penalty, total, phase ends...]: phases are left out); a
// null there is 0, as csTimer's Number(null) makes it ([-1,null] is a DNF
// of unknown time). The sessions may be arrays or JSON text of arrays, and
// the session data text or an object.
ExchangeResult ReadCsTimerJson(std::string_view bytes, const ExchangeFilter& filter = {},
                               const ReadProgress& progress = {});

// --- csTimer's CSV export (stats.js exportCSV) -------------------------------

// "No.;Time;Comment;Scramble;Date;P.1" and one row per solve, rows joined by
// CRLF with none after the last; a field is quoted (quotes doubled) only when
// it holds ';' or a line break. Time is what csTimer shows: "12.34", the time
// with its penalty and one '+' ("14.56+", however many +2), "DNF(12.34)";
// P.1 is the raw time; times are cut to the hundredth. The date is local
// time "2026-12-15 21:50:12", or "N/A" for a solve without one.
std::string WriteCsTimerCsv(const std::vector<ExchangeSolve>& solves);
// Every row: the penalty from Time, the +2 count from Time less the phases'
// sum, the time as Time shows it. A field is quoted only when its text, with
// the quotes undone, holds ';' or a line break (csTimer writes "lucky" PB as
// it is); "N/A" is no date.
ExchangeResult ReadCsTimerCsv(std::string_view bytes, const ExchangeFilter& filter = {},
                              const ReadProgress& progress = {});

// --- Twisty Timer's backup (MainActivity.ExportSolves, EXIM_FORMAT_BACKUP) ---

// The header "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment",
// then rows of seven '"'-wrapped fields joined by ';' with no escaping, read
// as its own reader reads them (opencsv 3.7 CSVReader with ';', '"', strict
// quotes and '\\' as the escape): text outside quotes is dropped, "" and \"
// inside are a quote, a quoted line break continues the row. Penalty 1 is
// a +2 already inside the time, 2 a DNF; rows of penalty 10 (Twisty Timer's
// category placeholders) are no solves.
ExchangeResult ReadTwistyTimer(std::string_view bytes, const ExchangeFilter& filter = {},
                               const ReadProgress& progress = {});

// Any of the three, by DetectFormat.
ExchangeResult ReadExchangeFile(std::string_view bytes, const ExchangeFilter& filter = {},
                                const ReadProgress& progress = {});

// Local date and time "2026-12-15 21:50:12" of Unix seconds, and back.
std::string FormatLocalDateTime(int64_t unixSeconds);
std::optional<int64_t> ParseLocalDateTime(std::string_view text);

// A time as csTimer shows it (kernel.pretty, two decimals, hours and minutes
// only when there are any): 12345 gives "12.34", 3723450 "1:02:03.45".
std::string CsTimerTimeText(int64_t ms);

}  // namespace murvo
