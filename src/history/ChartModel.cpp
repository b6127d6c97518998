#include "history/ChartModel.h"

#include <algorithm>

#include "history/SolveTransfer.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {

namespace {

// An average as the page's own text of it reads back: rounded to the
// hundredth, its minutes held to the trillion a time read from text holds
// (TimeToMs), which only times of a million years and more reach.
int64_t AsShown(int64_t averageMs) {
    constexpr int64_t kMaxMinutes = 1'000'000'000'000;
    const int64_t ms = RoundToHundredths(averageMs);
    return std::min(ms / 60000, kMaxMinutes) * 60000 + ms % 60000;
}

}  // namespace

ChartData BuildChart(const PuzzlePage& page, size_t lastN) {
    ChartData data;
    data.X = page.AverageCount;
    // Each line parsed once; the averages are computed on the values.
    std::vector<TimeValue> results;
    results.reserve(page.SolveLog.size());
    for (const std::string_view line : page.SolveLog)
        if (const auto solve = ParseLogLine(line)) results.push_back({solve->FinalMs, solve->Dnf});
    const size_t n = results.size();
    data.First = lastN == 0 || lastN >= n ? 0 : n - lastN;
    const int x = page.AverageCount;
    // averages[k] ends at the solve k + x - 1: none before X solves.
    const std::vector<int64_t> averages = RollingAveragesOfXMs(results, x);
    data.Singles.reserve(n - data.First);
    data.Averages.reserve(n - data.First);
    for (size_t i = data.First; i < n; ++i) {
        data.Singles.push_back(results[i].Dnf ? std::nullopt
                                              : std::optional<int64_t>(results[i].Ms));
        if (x <= 0 || i + 1 < static_cast<size_t>(x))
            data.Averages.push_back(std::nullopt);
        else
            data.Averages.push_back(AsShown(averages[i + 1 - static_cast<size_t>(x)]));
    }
    for (size_t i = 0; i < data.Averages.size(); ++i)
        if (data.Averages[i] &&
            (!data.BestAverage || *data.Averages[i] < *data.Averages[*data.BestAverage]))
            data.BestAverage = i;
    if (!page.TargetTime.empty()) data.TargetMs = TimeToMs(page.TargetTime);
    return data;
}

ChartScale::ChartScale(const ChartData& data, PlotRect rect)
    : rect_(rect), count_(data.Singles.size()) {
    std::optional<int64_t> low, high;
    auto take = [&](std::optional<int64_t> v) {
        if (!v) return;
        low = low ? std::min(*low, *v) : *v;
        high = high ? std::max(*high, *v) : *v;
    };
    for (auto v : data.Singles) take(v);
    for (auto v : data.Averages) take(v);
    take(data.TargetMs);
    low_ = low.value_or(0);
    high_ = high.value_or(60000);
    const int64_t room = std::max<int64_t>((high_ - low_) / 10, 500);
    low_ = std::max<int64_t>(0, low_ - room);
    high_ += room;
}

double ChartScale::X(size_t shownIndex) const {
    if (count_ <= 1) return rect_.Left + rect_.Width / 2.0;
    return rect_.Left + static_cast<double>(shownIndex) * rect_.Width / (count_ - 1);
}

double ChartScale::Y(int64_t ms) const {
    return rect_.Top + static_cast<double>(high_ - ms) * rect_.Height / (high_ - low_);
}

}  // namespace murvo
