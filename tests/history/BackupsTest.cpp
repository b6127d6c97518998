#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/Backups.h"
#include "storage/TempDir.h"
#include "support/LocalZone.h"

using namespace murvo;

namespace {

constexpr int64_t kEvening = 1797339012;  // 2026-12-15 21:50:12 in Japan

std::string RecordWithSolves(int threes, int fours) {
    std::string text = "[3x3]\r\n";
    for (int i = 0; i < threes; ++i) text += std::to_string(i) + "=12.34 : R\r\n";
    text += "[4x4]\r\n";
    for (int i = 0; i < fours; ++i) text += std::to_string(i) + "=01:00.00 : Rw\r\n";
    return text;
}

class Backups : public ::testing::Test {
  protected:
    void SetUp() override {
        UseJapanTime();
        place = BackupPlaceFor(dir.File("murvo"));
    }
    TempDir dir;
    BackupPlace place;
};

TEST_F(Backups, PlaceBesideTheProgram) {
    EXPECT_EQ(place.RecordData, dir.File("murvo.adf"));
    EXPECT_EQ(place.History, dir.File("murvo.hst"));
    EXPECT_EQ(place.Folder, dir.File("murvo-backups"));
    EXPECT_EQ(place.Stem, "murvo");
}

TEST_F(Backups, NothingToCopyMakesNoBackup) {
    ASSERT_TRUE(MakeBackup(place, kEvening));
    EXPECT_TRUE(ListBackups(place).empty());
    // Record data that cannot be read (a folder in its place) says so.
    std::filesystem::create_directory(place.RecordData);
    const FileResult r = MakeBackup(place, kEvening);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Reading);
    EXPECT_FALSE(std::filesystem::exists(place.Folder));
}

TEST_F(Backups, DatedCopiesWithTheirCounts) {
    WriteBytes(place.RecordData, RecordWithSolves(2, 1));
    WriteBytes(place.History, "murvo-history 1\n");
    ASSERT_TRUE(MakeBackup(place, kEvening));
    const std::string first = dir.File("murvo-backups/murvo-20261215-215012");
    EXPECT_EQ(ReadBytes(first + ".adf"), RecordWithSolves(2, 1));
    EXPECT_EQ(ReadBytes(first + ".hst"), "murvo-history 1\n");
    // A second in the same second does not overwrite the first.
    WriteBytes(place.RecordData, RecordWithSolves(3, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening));
    const auto list = ListBackups(place);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].RecordData, first + "-2.adf");
    EXPECT_EQ(list[0].SolveCounts.at(PuzzleKind::Cube3), 3);
    EXPECT_EQ(list[1].SolveCounts.at(PuzzleKind::Cube4), 1);
    EXPECT_EQ(DescribeBackup(list[1]),
              "2026-12-15 21:50:12  3x3x3 2 / 2x2x2 0 / 4x4x4 1 / 5x5x5 0");
}

TEST_F(Backups, KeepsTheNewestTen) {
    for (int i = 0; i < 13; ++i) {
        WriteBytes(place.RecordData, RecordWithSolves(i, 0));
        ASSERT_TRUE(MakeBackup(place, kEvening + 60 * i));
    }
    const auto list = ListBackups(place);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().SolveCounts.at(PuzzleKind::Cube3), 12);
    EXPECT_EQ(list.back().SolveCounts.at(PuzzleKind::Cube3), 3);
    std::size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(place.Folder)) ++files;
    EXPECT_EQ(files, 10u);  // no history beside these: the program had none
}

TEST_F(Backups, RestoreBacksUpThePresentFirst) {
    WriteBytes(place.RecordData, RecordWithSolves(5, 0));
    WriteBytes(place.History, "murvo-history 1\n[3x3]\n");
    ASSERT_TRUE(MakeBackup(place, kEvening));
    WriteBytes(place.RecordData, RecordWithSolves(0, 0));  // after an all-clear
    WriteBytes(place.History, "murvo-history 1\n");
    const BackupInfo chosen = ListBackups(place).front();
    ASSERT_TRUE(RestoreBackup(place, chosen, kEvening + 60));
    EXPECT_EQ(ReadBytes(place.RecordData), RecordWithSolves(5, 0));
    EXPECT_EQ(ReadBytes(place.History), "murvo-history 1\n[3x3]\n");
    const auto list = ListBackups(place);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].SolveCounts.at(PuzzleKind::Cube3), 0);  // the cleared state, kept
}

TEST_F(Backups, RestoreOfTheOldestSurvivesRotation) {
    for (int i = 0; i < kBackupsKept; ++i) {
        WriteBytes(place.RecordData, RecordWithSolves(i + 1, 0));
        ASSERT_TRUE(MakeBackup(place, kEvening + 60 * i));
    }
    const BackupInfo oldest = ListBackups(place).back();
    ASSERT_TRUE(RestoreBackup(place, oldest, kEvening + 3600));
    EXPECT_EQ(ReadBytes(place.RecordData), RecordWithSolves(1, 0));
}

TEST_F(Backups, RestoreOverRecordsThatCannotBeReadKeepsThemAside) {
    WriteBytes(place.RecordData, RecordWithSolves(4, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening));
    std::filesystem::remove(place.RecordData);
    std::filesystem::create_directory(place.RecordData);  // cannot be read as a file
    WriteBytes(place.RecordData + "/inside", "x");
    ASSERT_TRUE(RestoreBackup(place, ListBackups(place).front(), kEvening + 60));
    EXPECT_EQ(ReadBytes(place.RecordData), RecordWithSolves(4, 0));
    EXPECT_EQ(ReadBytes(place.Folder + "/murvo-20261215-215112-unreadable.adf/inside"), "x");
}

// The unreadable file set aside by a restore is nobody's backup: never
// offered, never rotated away however many backups follow.
TEST_F(Backups, TheUnreadableFileSetAsideOutlivesTheRotation) {
    WriteBytes(place.RecordData, RecordWithSolves(4, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening));
    std::filesystem::remove(place.RecordData);
    std::filesystem::create_directory(place.RecordData);
    WriteBytes(place.RecordData + "/inside", "x");
    ASSERT_TRUE(RestoreBackup(place, ListBackups(place).front(), kEvening + 60));
    const std::string aside = place.Folder + "/murvo-20261215-215112-unreadable.adf";
    for (int i = 0; i < kBackupsKept + 2; ++i) {
        WriteBytes(place.RecordData, RecordWithSolves(i + 1, 0));
        ASSERT_TRUE(MakeBackup(place, kEvening + 3600 + 60 * i));
    }
    EXPECT_EQ(ReadBytes(aside + "/inside"), "x");
    for (const BackupInfo& b : ListBackups(place)) EXPECT_NE(b.RecordData, aside);
    EXPECT_EQ(ListBackups(place).size(), std::size_t(kBackupsKept));
}

// What a backup killed half way leaves: its temporaries, and a history copy
// whose record data never came. A backup that is whole stays.
TEST_F(Backups, LeftoversOfAKilledBackupGo) {
    WriteBytes(place.RecordData, RecordWithSolves(2, 0));
    WriteBytes(place.History, "murvo-history 1\n");
    ASSERT_TRUE(MakeBackup(place, kEvening));
    const BackupInfo whole = ListBackups(place).front();
    const std::string half = place.Folder + "/murvo-20261215-215212";
    WriteBytes(half + ".hst", "murvo-history 1\n");
    WriteBytes(half + ".adf.Ab3dE9", "cut");
    WriteBytes(half + ".hst.x0Y1z2", "cut");
    WriteBytes(place.Folder + "/notes.txt", "mine");
    EXPECT_EQ(RemoveBackupLeftovers(place), 3u);
    EXPECT_FALSE(std::filesystem::exists(half + ".hst"));
    EXPECT_FALSE(std::filesystem::exists(half + ".adf.Ab3dE9"));
    EXPECT_TRUE(std::filesystem::exists(whole.RecordData));
    EXPECT_TRUE(std::filesystem::exists(whole.History));
    EXPECT_EQ(ReadBytes(place.Folder + "/notes.txt"), "mine");
}

// More than ten in one second (imports in a script): every copy keeps a name
// of its own, sorted as taken, so the rotation drops the oldest, never the
// newest.
TEST_F(Backups, ManyInOneSecondSortAsTaken) {
    for (int i = 0; i < 25; ++i) {
        WriteBytes(place.RecordData, RecordWithSolves(i, 0));
        ASSERT_TRUE(MakeBackup(place, kEvening));
    }
    const auto list = ListBackups(place);
    ASSERT_EQ(list.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(list[k].SolveCounts.at(PuzzleKind::Cube3), 24 - k) << "place " << k;
    EXPECT_EQ(list.front().RecordData, place.Folder + "/murvo-20261215-215012-25.adf");
    // One second later the count starts again.
    ASSERT_TRUE(MakeBackup(place, kEvening + 1));
    EXPECT_EQ(ListBackups(place).front().RecordData, place.Folder + "/murvo-20261215-215013.adf");
}

TEST_F(Backups, TheOneOfferedHoldsSolves) {
    WriteBytes(place.RecordData, RecordWithSolves(50, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening));
    WriteBytes(place.RecordData, RecordWithSolves(0, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening + 60));
    ASSERT_EQ(NewestReadableBackup(place)->Solves(), 0);
    const auto offered = BackupToOffer(place);
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->SolveCounts.at(PuzzleKind::Cube3), 50);
    // Without any that holds solves, the newest that can be read.
    std::filesystem::remove(offered->RecordData);
    EXPECT_EQ(BackupToOffer(place)->Date, kEvening + 60);
}

TEST_F(Backups, NewestReadableSkipsOnesThatCannotBeRead) {
    WriteBytes(place.RecordData, RecordWithSolves(1, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening));
    WriteBytes(place.RecordData, RecordWithSolves(2, 0));
    ASSERT_TRUE(MakeBackup(place, kEvening + 60));
    // The newest copy turned into a folder: it cannot be read.
    const std::string newest = ListBackups(place).front().RecordData;
    std::filesystem::remove(newest);
    std::filesystem::create_directory(newest);
    const auto found = NewestReadableBackup(place);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->SolveCounts.at(PuzzleKind::Cube3), 1);
}

}  // namespace
