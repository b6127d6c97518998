// The report lines built from whatever a record data file held, and the text
// dialog's split into lines and write as a report file.
#include "FuzzSupport.h"
#include "storage/PageReport.h"
#include "storage/RecordData.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::ScratchPath("report.dat");
    const std::string_view text = fuzz::Text(data, size);

    const std::vector<std::string> lines = TextLines(text);
    (void)ReportFileBytes(lines);
    (void)FitsCp932(text);

    fuzz::WriteScratch(in, text);
    PageSet pages;
    if (!LoadRecordData(in, pages)) return 0;
    ReportContext context{"2024/01/02 03:04:05", "名前", false};
    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        for (int count : {1, 5, 12}) {
            page.AverageCount = count;
            (void)ReportFileBytes(RecentReport(page, context));
            (void)ReportFileBytes(RollingReport(page, context));
        }
        context.EnglishLabels = !context.EnglishLabels;
    }
    return 0;
}
