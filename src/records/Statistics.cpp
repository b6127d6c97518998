#include "records/Statistics.h"

#include <algorithm>
#include <deque>

#include "timer/TimeText.h"

namespace murvo {

namespace {

bool HasColon(std::string_view list) { return list.find(':') != std::string_view::npos; }

// The average of X from its results' times: without the fastest, and without
// the slowest too unless a DNF was left out instead; truncated to the
// millisecond. Nothing left gives 0.
int64_t AverageWithoutEnds(int64_t sum, int64_t count, int64_t fastest, int64_t slowest,
                           bool anyDnf) {
    if (count > 0) {
        sum -= fastest;
        --count;
    }
    if (!anyDnf && count > 0) {
        sum -= slowest;
        --count;
    }
    return count > 0 ? sum / count : 0;
}

}  // namespace

bool ListResult::IsDnf() const { return Text.find("DNF") != std::string_view::npos; }

std::vector<ListResult> SplitResults(std::string_view list) {
    std::vector<ListResult> out;
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && list[i] == ' ') ++i;
        if (i == list.size()) break;
        size_t end = list.find(' ', i);
        if (end == std::string_view::npos) end = list.size();
        std::string_view token = list.substr(i, end - i);
        size_t marks = 0;
        while (marks < token.size() && (token[marks] == 'B' || token[marks] == 'W')) ++marks;
        out.push_back({token.substr(0, marks), token.substr(marks)});
        i = end;
    }
    return out;
}

Result Result::Of(std::string_view text) {
    Result r;
    r.Text = std::string(text);
    r.Dnf = text.find("DNF") != std::string_view::npos;
    r.Ms = r.Dnf ? 0 : TimeToMs(text);
    return r;
}

ResultList ResultList::Parse(std::string_view list) {
    ResultList out;
    for (const ListResult& r : SplitResults(list)) out.results_.push_back(Result::Of(r.Text));
    return out;
}

void ResultList::KeepLast(std::size_t n) {
    if (results_.size() > n) results_.erase(results_.begin(), results_.end() - n);
}

int ResultList::Fastest() const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(results_.size()); ++i)
        if (!results_[i].Dnf && (best < 0 || results_[i].Ms < results_[best].Ms)) best = i;
    return best;
}

int ResultList::Slowest() const {
    int worst = -1;
    for (int i = 0; i < static_cast<int>(results_.size()); ++i) {
        if (results_[i].Dnf) return i;  // any DNF is the slowest
        if (worst < 0 || results_[i].Ms > results_[worst].Ms) worst = i;
    }
    return worst;
}

bool ResultList::AnyClockForm() const {
    for (const Result& r : results_)
        if (HasColon(r.Text)) return true;
    return false;
}

std::string ResultList::Print() const {
    int best = Fastest();
    if (best < 0) best = 0;
    const int worst = Slowest();
    std::string out;
    for (int i = 0; i < static_cast<int>(results_.size()); ++i) {
        if (i == best) out += 'B';
        if (i == worst) out += 'W';
        out += results_[i].Text;
        out += ' ';
    }
    return out;
}

std::string ResultList::FastestText() const {
    const int i = Fastest();
    if (i < 0) return AnyClockForm() ? "99:99.99" : "99.99";
    return results_[i].Text;
}

std::string ResultList::SlowestText() const {
    const int i = Slowest();
    if (i < 0) return AnyClockForm() ? "00:00.00" : "00.00";
    if (results_[i].Dnf) return "DNF";
    return results_[i].Text;
}

int64_t ResultList::AverageOfXMs(int x) const {
    std::size_t first = 0;
    if (x >= 0 && results_.size() > static_cast<std::size_t>(x)) first = results_.size() - x;
    // By value rather than by the marks: when every time is equal one result
    // carries both marks, yet one fastest and one slowest time are dropped.
    int64_t sum = 0, count = 0, minMs = 0, maxMs = 0;
    bool anyDnf = false;
    for (std::size_t i = first; i < results_.size(); ++i) {
        const Result& r = results_[i];
        if (r.Dnf) {
            anyDnf = true;
            continue;
        }
        minMs = count == 0 ? r.Ms : std::min(minMs, r.Ms);
        maxMs = count == 0 ? r.Ms : std::max(maxMs, r.Ms);
        sum += r.Ms;
        ++count;
    }
    return AverageWithoutEnds(sum, count, minMs, maxMs, anyDnf);
}

int64_t ResultList::PlainMeanMs() const {
    int64_t sum = 0, count = 0;
    for (const Result& r : results_) {
        if (r.Dnf) continue;
        sum += r.Ms;
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

ResultWindow::ResultWindow(int width)
    : width_(width < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(width)) {}

void ResultWindow::Append(TimeValue r) {
    const std::size_t index = first_ + items_.size();
    items_.push_back(r);
    if (r.Dnf) {
        ++dnfs_;
    } else {
        sum_ += r.Ms;
        ++count_;
        while (!rising_.empty() && At(rising_.back()).Ms >= r.Ms) rising_.pop_back();
        rising_.push_back(index);
        while (!falling_.empty() && At(falling_.back()).Ms <= r.Ms) falling_.pop_back();
        falling_.push_back(index);
    }
    while (items_.size() > width_) {
        const TimeValue gone = items_.front();
        if (gone.Dnf) {
            --dnfs_;
        } else {
            sum_ -= gone.Ms;
            --count_;
            if (rising_.front() == first_) rising_.pop_front();
            if (falling_.front() == first_) falling_.pop_front();
        }
        items_.pop_front();
        ++first_;
    }
}

int64_t ResultWindow::AverageMs() const {
    const int64_t fastest = count_ > 0 ? At(rising_.front()).Ms : 0;
    const int64_t slowest = count_ > 0 ? At(falling_.front()).Ms : 0;
    return AverageWithoutEnds(sum_, count_, fastest, slowest, dnfs_ > 0);
}

int64_t ResultWindow::FastestMs() const { return count_ > 0 ? At(rising_.front()).Ms : 0; }

std::vector<int64_t> RollingAveragesOfXMs(const std::vector<TimeValue>& results, int x) {
    std::vector<int64_t> averages;
    if (x <= 0 || results.size() < static_cast<std::size_t>(x)) return averages;
    averages.reserve(results.size() - static_cast<std::size_t>(x) + 1);
    ResultWindow window(x);
    for (std::size_t i = 0; i < results.size(); ++i) {
        window.Append(results[i]);
        if (i + 1 >= static_cast<std::size_t>(x)) averages.push_back(window.AverageMs());
    }
    return averages;
}

int64_t OverallMeanMs(int64_t previousMeanMs, int64_t n, int64_t timeMs) {
    if (n < 0) n = 0;
    // Truncated by the integer division first, then rounded.
    return RoundToHundredths((previousMeanMs * n + timeMs) / (n + 1));
}

std::string MarkFastestSlowest(std::string_view list) { return ResultList::Parse(list).Print(); }

std::string FastestOf(std::string_view list) { return ResultList::Parse(list).FastestText(); }

std::string SlowestOf(std::string_view list) { return ResultList::Parse(list).SlowestText(); }

std::string OverallMean(std::string_view previousMean, int64_t n, std::string_view time) {
    return FormatMs(OverallMeanMs(TimeToMs(previousMean), n, TimeToMs(time)), false);
}

std::string AverageOfX(std::string_view list, int x) {
    return FormatMs(ResultList::Parse(list).AverageOfXMs(x), true);
}

std::string PlainMean(std::string_view list) {
    return FormatMs(ResultList::Parse(list).PlainMeanMs(), true);
}

}  // namespace murvo
