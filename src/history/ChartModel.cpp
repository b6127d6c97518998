#include "history/ChartModel.h"

#include <algorithm>
#include <string>

#include "history/SolveTransfer.h"
#include "records/Statistics.h"
#include "timer/TimeText.h"

namespace murvo {

ChartData BuildChart(const PuzzlePage& page, size_t lastN) {
    ChartData data;
    data.X = page.AverageCount;
    std::vector<std::string> results;  // in the page's form, as the measured list holds them
    std::vector<std::optional<int64_t>> singles;
    for (const std::string_view line : page.SolveLog) {
        const auto solve = ParseLogLine(line);
        if (!solve) continue;
        singles.push_back(solve->Dnf ? std::nullopt : std::optional<int64_t>(solve->FinalMs));
        results.push_back(solve->Dnf ? std::string(kDnf)
                                     : std::string(line.substr(0, line.find(" : "))));
    }
    const size_t n = singles.size();
    data.First = lastN == 0 || lastN >= n ? 0 : n - lastN;
    const int x = page.AverageCount;
    for (size_t i = data.First; i < n; ++i) {
        data.Singles.push_back(singles[i]);
        if (x <= 0 || i + 1 < static_cast<size_t>(x)) {
            data.Averages.push_back(std::nullopt);
            continue;
        }
        std::string list;
        for (size_t k = i + 1 - static_cast<size_t>(x); k <= i; ++k) list += results[k] + ' ';
        data.Averages.push_back(TimeToMs(AverageOfX(MarkFastestSlowest(list), x)));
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
