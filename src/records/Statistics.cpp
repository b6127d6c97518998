#include "records/Statistics.h"

#include <algorithm>

#include "timer/TimeText.h"

namespace murvo {

namespace {

bool HasColon(std::string_view list) { return list.find(':') != std::string_view::npos; }

std::string MeanText(int64_t sum, int64_t count) {
    return FormatMs(count > 0 ? sum / count : 0, true);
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

int FastestIndex(const std::vector<ListResult>& results) {
    int best = -1;
    int64_t bestMs = 0;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        if (results[i].IsDnf()) continue;
        const int64_t ms = TimeToMs(results[i].Text);
        if (best < 0 || ms < bestMs) {
            best = i;
            bestMs = ms;
        }
    }
    return best;
}

int SlowestIndex(const std::vector<ListResult>& results) {
    int worst = -1;
    int64_t worstMs = 0;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        if (results[i].IsDnf()) return i;  // any DNF is the slowest
        const int64_t ms = TimeToMs(results[i].Text);
        if (worst < 0 || ms > worstMs) {
            worst = i;
            worstMs = ms;
        }
    }
    return worst;
}

std::string MarkFastestSlowest(std::string_view list) {
    const auto results = SplitResults(list);
    if (results.empty()) return std::string();
    int best = FastestIndex(results);
    if (best < 0) best = 0;
    const int worst = SlowestIndex(results);
    std::string out;
    out.reserve(list.size() + 2);
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        if (i == best) out += 'B';
        if (i == worst) out += 'W';
        out += results[i].Text;
        out += ' ';
    }
    return out;
}

std::string FastestOf(std::string_view list) {
    const auto results = SplitResults(list);
    const int i = FastestIndex(results);
    if (i < 0) return HasColon(list) ? "99:99.99" : "99.99";
    return std::string(results[i].Text);
}

std::string SlowestOf(std::string_view list) {
    const auto results = SplitResults(list);
    const int i = SlowestIndex(results);
    if (i < 0) return HasColon(list) ? "00:00.00" : "00.00";
    if (results[i].IsDnf()) return "DNF";
    return std::string(results[i].Text);
}

std::string OverallMean(std::string_view previousMean, int64_t n, std::string_view time) {
    if (n < 0) n = 0;
    return MeanText(TimeToMs(previousMean) * n + TimeToMs(time), n + 1);
}

std::string AverageOfX(std::string_view list, int x) {
    auto results = SplitResults(list);
    if (x >= 0 && results.size() > static_cast<size_t>(x))
        results.erase(results.begin(), results.end() - x);
    // By value rather than by the marks: when every time is equal one result
    // carries both marks, yet one fastest and one slowest time are dropped.
    int64_t sum = 0, count = 0, minMs = 0, maxMs = 0;
    bool anyDnf = false;
    for (const auto& r : results) {
        if (r.IsDnf()) {
            anyDnf = true;
            continue;
        }
        const int64_t ms = TimeToMs(r.Text);
        minMs = count == 0 ? ms : std::min(minMs, ms);
        maxMs = count == 0 ? ms : std::max(maxMs, ms);
        sum += ms;
        ++count;
    }
    if (count > 0) {
        sum -= minMs;
        --count;
    }
    if (!anyDnf && count > 0) {
        sum -= maxMs;
        --count;
    }
    return MeanText(sum, count);
}

std::string PlainMean(std::string_view list) {
    int64_t sum = 0, count = 0;
    for (const auto& r : SplitResults(list)) {
        if (r.IsDnf()) continue;
        sum += TimeToMs(r.Text);
        ++count;
    }
    return MeanText(sum, count);
}

}  // namespace murvo
