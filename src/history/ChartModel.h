#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/PageState.h"

// What the progress chart plots of a cube page's solve log, and where: every
// single in order, the page's average of X after each solve (computed as the
// page computes it), the best of those averages, the target time and the DNFs.
namespace murvo {

struct ChartData {
    size_t First = 0;                              // the log's index of the first solve shown
    std::vector<std::optional<int64_t>> Singles;   // ms, none for a DNF
    std::vector<std::optional<int64_t>> Averages;  // ms, none before X solves
    std::optional<size_t> BestAverage;             // index into the shown solves
    std::optional<int64_t> TargetMs;
    int X = 0;
};

// lastN = 0 shows every solve; averages count the solves before the first
// shown one too.
ChartData BuildChart(const PuzzlePage& page, size_t lastN);

struct PlotRect {
    int Left = 0, Top = 0, Width = 1, Height = 1;
};

// From solve index and milliseconds to pixels. The time axis spans every
// single, average and the target shown, with a little room above and below.
class ChartScale {
  public:
    ChartScale(const ChartData& data, PlotRect rect);
    double X(size_t shownIndex) const;
    double Y(int64_t ms) const;
    int64_t LowMs() const { return low_; }
    int64_t HighMs() const { return high_; }

  private:
    PlotRect rect_;
    size_t count_;
    int64_t low_, high_;
};

}  // namespace murvo
