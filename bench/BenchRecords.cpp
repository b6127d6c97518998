#include "BenchRecords.h"

#include "cube/Random.h"
#include "cube/ScrambleGenerator.h"
#include "records/Recording.h"
#include "timer/TimeText.h"

namespace murvo::bench {

PageSet PagesWithSolves(int total) {
    SeedRandom(20240601);
    PageSet pages;
    const int perPage = total / 4;
    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        const int order = CubeOrder(kind);
        const TimeForm form = TimeFormOf(kind);
        for (int i = 0; i < perPage; ++i) {
            int64_t ms = 8000 + RandomBelow(order * 40000);
            std::string extras;
            if (i % 29 == 0) extras += " 4.12  9.87 ";
            if (i % 17 == 0) {
                ms += 2000;
                extras += " P";
            }
            const std::string time = ToPageForm(FormatMs(ms, true), form);
            page.SolveLog.push_back(
                SolveLogLine(time, GenerateScramble(order, page.ScrambleLength), extras));
        }
        page.SolveCount = perPage;
        page.MeasuredList = "12.34 13.45 (11.02) 14.00 (15.99) ";
        page.RollingList = page.MeasuredList;
        page.RollingCount = perPage;
        page.AllAverage = ToPageForm("00:13.37", form);
        page.AverageOf = ToPageForm("00:13.26", form);
        page.Fastest = "11.02";
        page.Slowest = "15.99";
        page.RollingAverage = page.AverageOf;
        page.RollingFastest = page.Fastest;
        page.RollingSlowest = page.Slowest;
    }
    return pages;
}

}  // namespace murvo::bench
