#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Statistics over a measured list: results each followed by one space, a result
// being a time of the page's form or "DNF", perhaps marked "B", "W" or "BW".
// Every computation is one pass over the list, on integer milliseconds.
namespace murvo {

struct ListResult {
    std::string_view Marks;  // "", "B", "W" or "BW"
    std::string_view Text;   // the time or "DNF", marks left aside
    bool IsDnf() const;
};

// One result parsed once: its text as recorded and its value.
struct Result {
    std::string Text;  // the time in the form it was recorded in, or "DNF"
    int64_t Ms = 0;    // the time's value; 0 for a DNF
    bool Dnf = false;

    static Result Of(std::string_view text);  // text without marks
};

// A measured list held as values: parsed once, worked on, printed once with
// its marks.
//
//   ResultList list = ResultList::Parse(page.MeasuredList);
//   list.Append(Result::Of("12.34"));
//   list.KeepLast(5);
//   page.MeasuredList = list.Print();
class ResultList {
  public:
    static ResultList Parse(std::string_view list);

    void Append(Result r) { results_.push_back(std::move(r)); }
    // Drops the oldest results beyond the last n.
    void KeepLast(std::size_t n);
    std::size_t Size() const { return results_.size(); }
    const Result& operator[](std::size_t i) const { return results_[i]; }

    // Indices: the fastest time (the first among equal ones), -1 without a
    // time; the first DNF, else the slowest time (the first among equal
    // ones), -1 when empty.
    int Fastest() const;
    int Slowest() const;

    // The texts with "B" on the fastest result (on the first when none is a
    // time) and "W" on the slowest, each followed by one space.
    std::string Print() const;
    // FastestOf and SlowestOf of the printed list.
    std::string FastestText() const;
    std::string SlowestText() const;
    // Means in milliseconds, truncated (not yet rounded): the AverageOfX and
    // PlainMean rules.
    int64_t AverageOfXMs(int x) const;
    int64_t PlainMeanMs() const;

  private:
    bool AnyClockForm() const;
    std::vector<Result> results_;
};

// A result as its value alone, for runs of many thousands of solves.
struct TimeValue {
    int64_t Ms = 0;  // 0 for a DNF
    bool Dnf = false;
};

// The last `width` results as values (every result when width is negative),
// worked on as a ResultList kept to its last width is, for runs of many
// thousands of results: each result enters and leaves once, so n appends
// cost O(n) whatever the width.
class ResultWindow {
  public:
    explicit ResultWindow(int width);
    void Append(TimeValue r);
    std::size_t Size() const { return items_.size(); }
    // ResultList::AverageOfXMs of the results in the window.
    int64_t AverageMs() const;
    // The fastest time, 0 without one (as the record action compares it).
    int64_t FastestMs() const;
    bool AnyTime() const { return count_ > 0; }

  private:
    const TimeValue& At(std::size_t index) const { return items_[index - first_]; }

    std::size_t width_;
    std::deque<TimeValue> items_;
    std::size_t first_ = 0;  // the index of items_.front() among every result appended
    // Indices of the window's times whose values only rise (fastest first)
    // or only fall (slowest first).
    std::deque<std::size_t> rising_, falling_;
    int64_t sum_ = 0, count_ = 0;
    std::size_t dnfs_ = 0;
};

// AverageOfXMs of every run of x results in a row, oldest first: element k is
// the average of results k to k + x - 1. One pass over the results, however
// large x is; nothing when x <= 0 or there are fewer than x results.
std::vector<int64_t> RollingAveragesOfXMs(const std::vector<TimeValue>& results, int x);

// The overall mean carried forward, in milliseconds rounded to the hundredth
// (see OverallMean).
int64_t OverallMeanMs(int64_t previousMeanMs, int64_t n, int64_t timeMs);

// The results of a list, oldest first; runs of spaces separate them.
std::vector<ListResult> SplitResults(std::string_view list);

// The list with "B" on the fastest result (on the first result when none is a
// time) and "W" on the slowest, "BW" when both fall on one.
std::string MarkFastestSlowest(std::string_view list);

// Smallest time by value; without any time "99.99", or "99:99.99" when the list holds a ':'.
std::string FastestOf(std::string_view list);

// "DNF" when the list holds one, else the largest time; an empty list gives
// "00.00", or "00:00.00" when the list holds a ':'.
std::string SlowestOf(std::string_view list);

// Mean carried forward from its own rounded text ("N/A" counts as 0): n solves
// before this time. Clock form.
std::string OverallMean(std::string_view previousMean, int64_t n, std::string_view time);

// Mean of the most recent x results without one fastest and one slowest time;
// with DNF results, without the fastest and every DNF. Nothing left gives 0.
// Clock form, truncated to the millisecond and then rounded to the hundredth.
std::string AverageOfX(std::string_view list, int x);

// Mean of every time in the list whatever its marks, DNF left out. Clock form.
std::string PlainMean(std::string_view list);

}  // namespace murvo
