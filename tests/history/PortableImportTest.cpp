#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "history/Backups.h"
#include "history/PortableImport.h"
#include "storage/FilePaths.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"
#include "storage/RecordStore.h"
#include "storage/SolveHistory.h"
#include "storage/TempDir.h"
#include "support/LocalZone.h"

using namespace murvo;

namespace {

constexpr int64_t kEvening = 1797339012;  // 2026-12-15 21:50:12 in Japan

std::string RecordWithSolves(int threes, int fives) {
    std::string text = "[3x3]\r\n";
    for (int i = 0; i < threes; ++i) text += std::to_string(i) + "=12.34 : R\r\n";
    text += "[5x5]\r\n";
    for (int i = 0; i < fives; ++i) text += std::to_string(i) + "=02:00.00 : Rw\r\n";
    return text;
}

// A portable folder and the user's data folder, both under one test folder.
class PortableImport : public ::testing::Test {
  protected:
    void SetUp() override {
        UseJapanTime();
        std::filesystem::create_directory(portable);
        std::filesystem::create_directory(data);
    }
    std::string In(const std::string& folder, const std::string& name) const {
        return folder + "/" + name;
    }
    // Every file of the folder with its bytes, to show it unchanged.
    std::map<std::string, std::string> Snapshot(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file()) files[e.path().string()] = ReadBytes(e.path().string());
        return files;
    }
    TempDir dir;
    std::string portable = dir.File("portable");
    std::string data = dir.File("data");
    std::string dataBase = data + "/murvo";
};

}  // namespace

TEST_F(PortableImport, TheSurveyCountsTheSolvesOfEachPageAndWhatIsThere) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // in the portable folder
        bool settings, tools, records, empty;
        int threes, fives;
    } cases[] = {
        {"nothing", {}, false, false, false, true, 0, 0},
        {"settings only", {{"murvo.ini", "[DATA]\n"}}, true, false, false, false, 0, 0},
        {"tool settings only", {{"murvo. ini", "[XSEC]\n"}}, false, true, false, false, 0, 0},
        {"records", {{"murvo.adf", RecordWithSolves(3, 2)}}, false, false, true, false, 3, 2},
        {"everything",
         {{"murvo.ini", "[DATA]\n"}, {"murvo. ini", ""}, {"murvo.adf", RecordWithSolves(1, 0)}},
         true,
         true,
         true,
         false,
         1,
         0},
        {"other files only",
         {{"other.adf", RecordWithSolves(1, 0)}},
         false,
         false,
         false,
         true,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(portable);
        std::filesystem::create_directory(portable);
        for (const auto& [name, bytes] : c.files) WriteBytes(In(portable, name), bytes);
        const PortableSurvey s = SurveyPortableFolder(portable);
        EXPECT_TRUE(s.Problem);
        EXPECT_EQ(s.Settings, c.settings);
        EXPECT_EQ(s.ToolSettings, c.tools);
        EXPECT_EQ(s.Records, c.records);
        EXPECT_EQ(s.Empty(), c.empty);
        if (c.records) {
            EXPECT_EQ(s.SolveCounts.at(PuzzleKind::Cube3), c.threes);
            EXPECT_EQ(s.SolveCounts.at(PuzzleKind::Cube5), c.fives);
            EXPECT_EQ(s.SolveCounts.at(PuzzleKind::Cube2), 0);
        }
    }
}

TEST_F(PortableImport, TheQuestionShowsTheFolderAndTheCounts) {
    WriteBytes(In(portable, "murvo.ini"), "[DATA]\n");
    WriteBytes(In(portable, "murvo.adf"), RecordWithSolves(12, 3));
    const std::string q = ImportQuestion(SurveyPortableFolder(portable));
    EXPECT_NE(q.find(portable), std::string::npos) << q;
    EXPECT_NE(q.find("設定: あり"), std::string::npos) << q;
    EXPECT_NE(q.find("3x3x3 12 / 2x2x2 0 / 4x4x4 0 / 5x5x5 3"), std::string::npos) << q;
    EXPECT_NE(q.find("計 15 回"), std::string::npos) << q;
}

// A portable copy killed mid-session left solves in its journal: they come
// along, folded into the record data, and the portable folder stays as it was.
TEST_F(PortableImport, CopiesEverythingWithTheJournalFoldedInAndLeavesThePortableFolderAlone) {
    WriteBytes(In(portable, "murvo.ini"), "[DATA]\nUSERNAME=a\n");
    WriteBytes(In(portable, "murvo. ini"), "[XSEC]\nSECONDS=12\n");
    WriteBytes(In(portable, "murvo.adf"), RecordWithSolves(2, 0));
    {
        RecordStore store(In(portable, "murvo.adf"), In(portable, "murvo.hst"), nullptr);
        PageSet pages;
        ASSERT_TRUE(store.Load(pages));
        PuzzlePage& p = pages.Page(PuzzleKind::Cube3);
        p.SolveLog.push_back("11.11 : U");
        p.SolveCount = static_cast<int>(p.SolveLog.size());
        ASSERT_TRUE(store.Journal(p, pages));
        store.NoteSolveDate(p, kEvening);
        ASSERT_TRUE(store.Settle());  // the journal holds the solve; no close folds it
    }
    ASSERT_TRUE(std::filesystem::exists(JournalPath(In(portable, "murvo.adf"))));
    const auto before = Snapshot(portable);

    const PortableSurvey s = SurveyPortableFolder(portable);
    EXPECT_EQ(s.SolveCounts.at(PuzzleKind::Cube3), 3);
    ASSERT_TRUE(ImportPortableFolder(s, dataBase, kEvening));

    EXPECT_EQ(Snapshot(portable), before);
    EXPECT_EQ(ReadBytes(SettingsPath(dataBase)), "[DATA]\nUSERNAME=a\n");
    EXPECT_EQ(ReadBytes(ToolSettingsPath(dataBase)), "[XSEC]\nSECONDS=12\n");
    EXPECT_EQ(ReadBytes(HistoryPath(dataBase)), ReadBytes(In(portable, "murvo.hst")));
    EXPECT_FALSE(std::filesystem::exists(JournalPath(RecordDataPath(dataBase))));
    PageSet imported;
    ASSERT_TRUE(LoadRecordData(RecordDataPath(dataBase), imported));
    ASSERT_EQ(imported.Page(PuzzleKind::Cube3).SolveLog.size(), 3u);
    EXPECT_EQ(std::string(imported.Page(PuzzleKind::Cube3).SolveLog[2]), "11.11 : U");
}

TEST_F(PortableImport, ThePresentRecordsAreBackedUpFirst) {
    WriteBytes(RecordDataPath(dataBase), RecordWithSolves(5, 0));
    WriteBytes(In(portable, "murvo.adf"), RecordWithSolves(1, 1));
    ASSERT_TRUE(ImportPortableFolder(SurveyPortableFolder(portable), dataBase, kEvening));
    const auto backups = ListBackups(BackupPlaceFor(dataBase));
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0].RecordData), RecordWithSolves(5, 0));
    PageSet imported;
    ASSERT_TRUE(LoadRecordData(RecordDataPath(dataBase), imported));
    EXPECT_EQ(imported.Page(PuzzleKind::Cube3).SolveLog.size(), 1u);
    EXPECT_EQ(imported.Page(PuzzleKind::Cube5).SolveLog.size(), 1u);
    // Without dates in the portable folder the solves come without them.
    SolveHistory history;
    EXPECT_TRUE(LoadHistory(HistoryPath(dataBase), history));
}

TEST_F(PortableImport, SettingsAloneLeaveThePresentRecordsAsTheyAre) {
    WriteBytes(RecordDataPath(dataBase), RecordWithSolves(5, 0));
    WriteBytes(In(portable, "murvo.ini"), "[DATA]\n");
    ASSERT_TRUE(ImportPortableFolder(SurveyPortableFolder(portable), dataBase, kEvening));
    EXPECT_EQ(ReadBytes(RecordDataPath(dataBase)), RecordWithSolves(5, 0));
    EXPECT_EQ(ReadBytes(SettingsPath(dataBase)), "[DATA]\n");
    EXPECT_TRUE(ListBackups(BackupPlaceFor(dataBase)).empty());
}

TEST_F(PortableImport, AFileThatCannotBeReadChangesNothing) {
    WriteBytes(SettingsPath(dataBase), "[DATA]\nUSERNAME=present\n");
    WriteBytes(In(portable, "murvo.ini"), "[DATA]\nUSERNAME=portable\n");
    std::filesystem::create_directory(In(portable, "murvo.hst"));  // not a file
    WriteBytes(In(portable, "murvo.adf"), RecordWithSolves(1, 0));
    const auto before = Snapshot(data);
    const PortableSurvey s = SurveyPortableFolder(portable);
    const FileResult r = ImportPortableFolder(s, dataBase, kEvening);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Path, In(portable, "murvo.hst"));
    EXPECT_EQ(Snapshot(data), before);

    // A record data file that cannot be read is named by the survey.
    std::filesystem::remove(In(portable, "murvo.adf"));
    std::filesystem::create_directory(In(portable, "murvo.adf"));
    const PortableSurvey broken = SurveyPortableFolder(portable);
    EXPECT_FALSE(broken.Problem);
    EXPECT_EQ(broken.Problem.Path, In(portable, "murvo.adf"));
}
