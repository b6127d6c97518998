#include "storage/RecordData.h"

#include "storage/IniFile.h"

namespace murvo {
namespace {

constexpr const char* kFewestSection = "FEWEST";

// The file loses the blank that ends every list; give it back.
std::string WithTrailingBlank(std::string list) {
    if (!list.empty()) list += ' ';
    return list;
}

struct TextKey {
    const char* key;
    std::string PuzzlePage::*field;
    const char* fallback;
};

constexpr TextKey kStatistics[] = {
    {"ALLAVERAGE", &PuzzlePage::AllAverage, kNoAverage},
    {"AVERAGEOF", &PuzzlePage::AverageOf, kNoAverage},
    {"FASTEST", &PuzzlePage::Fastest, kNoFastest},
    {"SLOWEST", &PuzzlePage::Slowest, kNoSlowest},
    {"RAAVERAGEOF", &PuzzlePage::RollingAverage, kNoAverage},
    {"RAFASTEST", &PuzzlePage::RollingFastest, kNoFastest},
    {"RASLOWEST", &PuzzlePage::RollingSlowest, kNoSlowest},
};

std::vector<std::string> CubeSections() {
    std::vector<std::string> names;
    for (PuzzleKind kind : kCubeKinds) names.push_back(FileSection(kind));
    return names;
}

}  // namespace

FileResult LoadRecordData(const std::string& path, PageSet& pages) {
    IniFile ini;
    FileBytes file = ReadWholeFile(path);
    const ReadStatus status = file.Status;
    const std::string reason = file.Reason;
    // The solve logs go straight into lists; the parser sees only the rest.
    ini.ParseWithLists(std::move(file), CubeSections());

    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        const std::string section = FileSection(kind);
        for (const TextKey& t : kStatistics)
            page.*t.field = ini.ReadString(section, t.key, t.fallback);
        page.MeasuredList = WithTrailingBlank(ini.ReadString(section, "MEASURED", ""));
        page.RollingList = WithTrailingBlank(ini.ReadString(section, "RAMEASURED", ""));
        page.RollingCount = ini.ReadInteger(section, "RAMCOUNT", 0);
    }

    PuzzlePage& fewest = pages.Page(PuzzleKind::Fewest);
    fewest.ScrambleText = ini.ReadString(kFewestSection, "SCRAMBLE", "");
    fewest.SolutionText = WithTrailingBlank(ini.ReadString(kFewestSection, "MEASURED", ""));

    for (PuzzleKind kind : kCubeKinds) {
        PuzzlePage& page = pages.Page(kind);
        const std::string section = FileSection(kind);
        page.SolveLog = ini.ReadList(section);
        page.SolveCount = static_cast<int>(page.SolveLog.size());
    }

    if (status == ReadStatus::Unreadable) return FileResult::ReadFailure(path, reason);
    FileResult loaded = FileResult::Success(path);
    loaded.Damaged = ini.Repairs().Damaged();
    return loaded;
}

FileResult SaveRecordData(const std::string& path, const PageSet& pages) {
    IniFile ini;
    FileBytes file = ReadWholeFile(path);
    // Something we cannot read may hold keys we must keep; do not write over it.
    if (file.Status == ReadStatus::Unreadable) return FileResult::Failure(path, file.Reason);
    // Each cube section is written afresh: its old keys (numbered lines past
    // a shorter log, keys we do not know) are dropped unread.
    ini.ParseWithout(file.Bytes(), CubeSections());
    file.Release();

    for (PuzzleKind kind : kCubeKinds) {
        const PuzzlePage& page = pages.Page(kind);
        const std::string section = FileSection(kind);
        for (const TextKey& t : kStatistics) ini.WriteString(section, t.key, page.*t.field);
        ini.WriteString(section, "MEASURED", page.MeasuredList);
        ini.WriteString(section, "RAMEASURED", page.RollingList);
        ini.WriteInteger(section, "RAMCOUNT", page.RollingCount);
    }

    const PuzzlePage& fewest = pages.Page(PuzzleKind::Fewest);
    ini.WriteString(kFewestSection, "SCRAMBLE", fewest.ScrambleText);
    ini.WriteString(kFewestSection, "MEASURED", fewest.SolutionText);

    // The pages outlive the write, so their lines need not be copied.
    for (PuzzleKind kind : kCubeKinds)
        ini.WriteListBorrowed(FileSection(kind), pages.Page(kind).SolveLog);
    return ini.Save(path);
}

bool RollingRecordComplete(const PuzzlePage& page) {
    return page.RollingCount >= page.AverageCount;
}

}  // namespace murvo
