#pragma once

#include "model/PageState.h"

// Record data for the benchmarks: solve-log lines as the record action writes
// them, spread over the four cube pages.
namespace murvo::bench {

// total solves, a quarter per cube page. Every 17th carries a +2 (":" and
// " P" after the scramble), every 29th two laps; lists and statistics are
// those of a page that has counted X solves.
PageSet PagesWithSolves(int total);

}  // namespace murvo::bench
