// The keeper of the records as a table: the state the files are in, what
// happens in the window, and what the user is asked and what reaches the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "history/RecordKeeper.h"
#include "storage/RecordData.h"
#include "storage/RecordJournal.h"
#include "storage/TempDir.h"
#include "support/FakePorts.h"

using namespace murvo;
using murvo::testing::ScriptedDialogs;

namespace {

const std::string kRecords =
    "[3x3]\r\nMEASURED=12.00 13.00 11.00\r\n0=12.00 : R\r\n1=13.00 : U\r\n2=11.00 : F\r\n";

struct Folder {
    TempDir dir;
    std::string exe = dir.File("murvo");
    RecordFiles files = RecordFiles::For(exe);
    std::string journal = JournalPath(files.RecordData);
    ScriptedDialogs dialogs;
    bool withDialogs = true;
    std::mutex mutex;
    std::vector<FileResult> failures;  // from the writing thread
    std::unique_ptr<RecordKeeper> keeper;
    PageSet pages;

    void Open(std::size_t foldBytes = RecordStore::kFoldBytes) {
        keeper = std::make_unique<RecordKeeper>(
            files, withDialogs ? &dialogs : nullptr, [] { return int64_t(1797339012); },
            [this](const FileResult& r) {
                std::lock_guard lock(mutex);
                failures.push_back(r);
            },
            foldBytes);
        pages = PageSet();
        keeper->Load(pages);
    }
    // What the window does after a record: the page's log grew by one.
    void Record(const std::string& line, bool questionFollows = false) {
        PuzzlePage& p = pages.Page(PuzzleKind::Cube3);
        p.SolveLog.push_back(line);
        p.SolveCount = static_cast<int>(p.SolveLog.size());
        p.MeasuredList += line.substr(0, line.find(' ')) + " ";
        keeper->Recorded(p, pages, questionFollows);
    }
    // The reset of the 3x3x3 page.
    void Reset() {
        keeper->BeforeRemoving(pages, {PuzzleKind::Cube3}, false, false);
        PuzzlePage& p = pages.Page(PuzzleKind::Cube3);
        p.SolveLog.clear();
        p.SolveCount = 0;
        p.MeasuredList.clear();
        keeper->Cleared(pages);
    }
    // A failure reported from the writing thread, handed back as the window does.
    void Deliver() {
        keeper->WaitForWrites();
        std::vector<FileResult> got;
        {
            std::lock_guard lock(mutex);
            got.swap(failures);
        }
        for (const FileResult& f : got) keeper->BackgroundFailed(f, pages);
    }
    // The 3x3x3 solves the next start would load, journal included.
    std::size_t OnDisk() const {
        PageSet read;
        LoadRecordData(files.RecordData, read);
        return read.Page(PuzzleKind::Cube3).SolveLog.size();
    }
    std::size_t Backups() const { return ListBackups(files.Backups).size(); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
};

struct Row {
    const char* name;
    std::function<void(Folder&)> before;  // the files as the start finds them
    std::vector<Answer> answers;
    std::function<void(Folder&)> session;  // what happens after the load
    std::function<void(Folder&)> check;    // files written, questions, messages
};

class Keeper : public ::testing::TestWithParam<Row> {};

TEST_P(Keeper, AsksAndWritesAsTheFilesAllow) {
    const Row& row = GetParam();
    Folder f;
    if (row.before) row.before(f);
    f.dialogs.answers.assign(row.answers.begin(), row.answers.end());
    f.Open();
    if (row.session) row.session(f);
    f.Deliver();
    row.check(f);
}

// A journal of three more solves, made on the file as it lies now.
void KilledWithSolvesInTheJournal(Folder& f) {
    WriteBytes(f.files.RecordData, kRecords);
    PageSet pages;
    ASSERT_TRUE(LoadRecordData(f.files.RecordData, pages));
    PuzzlePage& p = pages.Page(PuzzleKind::Cube3);
    for (const char* line : {"10.00 : B", "10.10 : D", "10.20 : L"}) p.SolveLog.push_back(line);
    WriteBytes(f.journal, JournalFirstLine(IdentityOf(kRecords)) + CubeJournalEntry(p, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keeper,
    ::testing::Values(
        Row{"ReadableRecordGoesToTheJournal",
            [](Folder& f) { WriteBytes(f.files.RecordData, kRecords); },
            {},
            [](Folder& f) { f.Record("9.00 : R2"); },
            [](Folder& f) {
                EXPECT_TRUE(f.dialogs.questions.empty());
                EXPECT_TRUE(f.dialogs.messages.empty());
                EXPECT_EQ(ReadBytes(f.files.RecordData), kRecords);  // the file waits
                EXPECT_TRUE(f.Exists(f.journal));
                EXPECT_EQ(f.OnDisk(), 4u);
                EXPECT_TRUE(f.Exists(f.files.History));
            }},
        Row{"ResetTakesABackupWithTheJournalsSolvesFirst",
            [](Folder& f) { WriteBytes(f.files.RecordData, kRecords); },
            {},
            [](Folder& f) {
                f.Record("9.00 : R2");
                f.Reset();
            },
            [](Folder& f) {
                ASSERT_EQ(f.Backups(), 1u);
                EXPECT_EQ(ListBackups(f.files.Backups)[0].SolveCounts.at(PuzzleKind::Cube3), 4);
                EXPECT_EQ(f.OnDisk(), 0u);
                EXPECT_FALSE(f.Exists(f.journal));
                EXPECT_TRUE(f.dialogs.questions.empty());
            }},
        Row{"UnreadableFileAskedOnceAndKeptOnNo",
            [](Folder& f) { ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0); },
            {Answer::No},
            [](Folder& f) {
                f.Record("9.00 : R2");
                f.Record("9.10 : U2");
                f.Reset();
            },
            [](Folder& f) {
                EXPECT_EQ(f.dialogs.questions.size(), 1u);  // once, at the first write
                EXPECT_EQ(f.dialogs.messages.size(), 1u);   // the load said it
                struct stat st {};
                ASSERT_EQ(lstat(f.files.RecordData.c_str(), &st), 0);
                EXPECT_TRUE(S_ISFIFO(st.st_mode));  // never replaced
                EXPECT_FALSE(f.Exists(f.journal));
                EXPECT_EQ(f.Backups(), 0u);
                EXPECT_FALSE(f.keeper->Writable());
            }},
        Row{"UnreadableFileReplacedOnYes",
            [](Folder& f) { ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0); },
            {Answer::Yes},
            [](Folder& f) { f.Record("9.00 : R2"); },
            [](Folder& f) {
                EXPECT_EQ(f.dialogs.questions.size(), 1u);
                EXPECT_EQ(f.OnDisk(), 1u);
                EXPECT_TRUE(f.keeper->Writable());
            }},
        Row{"KeptFileAtTheCloseSavesElsewhere",
            [](Folder& f) { ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0); },
            {Answer::No, Answer::Yes},
            [](Folder& f) {
                f.dialogs.paths = {f.dir.File("elsewhere.adf")};
                f.Record("9.00 : R2");
                EXPECT_TRUE(f.keeper->Close(f.pages));
            },
            [](Folder& f) {
                EXPECT_EQ(f.dialogs.questions.size(), 2u);
                PageSet elsewhere;
                ASSERT_TRUE(LoadRecordData(f.dir.File("elsewhere.adf"), elsewhere));
                EXPECT_EQ(elsewhere.Page(PuzzleKind::Cube3).SolveLog.size(), 1u);
            }},
        Row{"KeptFileAtTheCloseStaysOpenWhenNoneIsChosen",
            [](Folder& f) { ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0); },
            {Answer::No, Answer::No, Answer::No},
            [](Folder& f) {
                f.Record("9.00 : R2");
                EXPECT_FALSE(f.keeper->Close(f.pages));  // not leaving without the solve
            },
            [](Folder& f) { EXPECT_EQ(f.dialogs.questions.size(), 3u); }},
        Row{"DamagedFileAskedBeforeItIsShortened",
            [](Folder& f) {
                WriteBytes(f.files.RecordData,
                           kRecords + std::string(32, '\0') + "[2x2]\r\n0=5.00 : U\r\n");
            },
            {Answer::No},
            [](Folder& f) { f.Reset(); },
            [](Folder& f) {
                EXPECT_EQ(f.dialogs.messages.size(), 1u);
                ASSERT_EQ(f.dialogs.questions.size(), 1u);
                EXPECT_NE(f.dialogs.questions[0].find("読めない部分"), std::string::npos);
                EXPECT_NE(ReadBytes(f.files.RecordData).find(std::string(32, '\0')),
                          std::string::npos);
            }},
        Row{"RefusedWriteIsToldAndTheCloseStays",
            [](Folder& f) { WriteBytes(f.files.RecordData, kRecords); },
            {},
            [](Folder& f) {
                std::filesystem::remove(f.files.RecordData);
                std::filesystem::create_directory(f.files.RecordData);  // no write can land
                EXPECT_FALSE(f.keeper->Close(f.pages));
            },
            [](Folder& f) {
                ASSERT_EQ(f.dialogs.messages.size(), 1u);
                EXPECT_NE(f.dialogs.messages[0].find(f.files.RecordData), std::string::npos);
            }},
        Row{"KilledSessionFoldedInAtTheStart",
            KilledWithSolvesInTheJournal,
            {},
            nullptr,
            [](Folder& f) {
                EXPECT_TRUE(f.dialogs.messages.empty());
                EXPECT_FALSE(f.Exists(f.journal));
                PageSet fileAlone;
                ASSERT_TRUE(LoadRecordData(f.files.RecordData, fileAlone));
                EXPECT_EQ(fileAlone.Page(PuzzleKind::Cube3).SolveLog.size(), 6u);
            }},
        Row{"KilledDuringTheFoldNothingTwiceNothingSaid",
            [](Folder& f) {
                KilledWithSolvesInTheJournal(f);
                PageSet folded;
                ASSERT_TRUE(LoadRecordData(f.files.RecordData, folded));
                const std::string journal = ReadBytes(f.journal);
                // The fold put its file in place; the kill came before the journal went.
                ASSERT_TRUE(SaveRecordData(f.files.RecordData, folded));
                WriteBytes(f.journal,
                           journal + JournalFoldLine(IdentityOf(ReadBytes(f.files.RecordData))));
            },
            {},
            nullptr,
            [](Folder& f) {
                EXPECT_TRUE(f.dialogs.messages.empty());
                EXPECT_EQ(f.pages.Page(PuzzleKind::Cube3).SolveLog.size(), 6u);
                EXPECT_EQ(f.OnDisk(), 6u);
            }},
        // A backup put back by hand over a cleared file whose journal stayed.
        Row{"ReplacedFileSetsTheJournalAsideAndSaysSo",
            [](Folder& f) {
                KilledWithSolvesInTheJournal(f);
                WriteBytes(f.files.RecordData, "[3x3]\r\n0=30.00 : R\r\n");
            },
            {},
            nullptr,
            [](Folder& f) {
                ASSERT_EQ(f.dialogs.messages.size(), 1u);
                EXPECT_NE(f.dialogs.messages[0].find(f.journal + ".1"), std::string::npos);
                EXPECT_TRUE(f.Exists(f.journal + ".1"));
                EXPECT_FALSE(f.Exists(f.journal));
                EXPECT_EQ(f.pages.Page(PuzzleKind::Cube3).SolveLog.size(), 1u);
                EXPECT_EQ(ReadBytes(f.files.RecordData), "[3x3]\r\n0=30.00 : R\r\n");
            }},
        Row{"ForeignJournalChangesNothing",
            [](Folder& f) {
                KilledWithSolvesInTheJournal(f);
                const std::string j = ReadBytes(f.journal);
                WriteBytes(f.journal, JournalFirstLine(IdentityOf("another folder's file")) +
                                          j.substr(j.find('\n') + 1));
            },
            {},
            nullptr,
            [](Folder& f) {
                EXPECT_EQ(f.dialogs.messages.size(), 1u);
                EXPECT_TRUE(f.Exists(f.journal + ".1"));
                EXPECT_EQ(ReadBytes(f.files.RecordData), kRecords);
            }},
        Row{"FailedFoldIsFoldedBeforeTheBackup",
            [](Folder& f) { WriteBytes(f.files.RecordData, kRecords); },
            {},
            [](Folder& f) {
                f.keeper.reset();
                f.Open(600);  // folds after a few solves
                const std::string adf = f.files.RecordData;
                std::filesystem::rename(adf, f.dir.File("aside"));
                std::filesystem::create_directory(adf);  // the fold is refused
                for (int i = 0; i < 8; ++i) f.Record(std::to_string(20 + i) + ".00 : R U R'");
                f.keeper->WaitForWrites();
                std::filesystem::remove(adf);
                std::filesystem::rename(f.dir.File("aside"), adf);
                f.Reset();
            },
            [](Folder& f) {
                ASSERT_EQ(f.Backups(), 1u);
                EXPECT_EQ(ListBackups(f.files.Backups)[0].SolveCounts.at(PuzzleKind::Cube3), 11);
                EXPECT_FALSE(f.dialogs.messages.empty());  // the failed fold was told
            }},
        Row{"WithoutDialogsAnUnreadableFileIsNeverReplaced",
            [](Folder& f) {
                ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0);
                f.withDialogs = false;
            },
            {},
            [](Folder& f) {
                f.Record("9.00 : R2");
                f.Reset();
                EXPECT_FALSE(f.keeper->Close(f.pages));
            },
            [](Folder& f) {
                struct stat st {};
                ASSERT_EQ(lstat(f.files.RecordData.c_str(), &st), 0);
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// A start that finds a backup of a cleared page, unreadable record data and a
// readable backup: it offers the backup, and loads it on Yes.
TEST(KeeperStart, AnUnreadableFileIsOfferedTheNewestReadableBackup) {
    Folder f;
    WriteBytes(f.files.RecordData, kRecords);
    ASSERT_TRUE(MakeBackup(f.files.Backups, 1797300000));
    std::filesystem::remove(f.files.RecordData);
    ASSERT_EQ(mkfifo(f.files.RecordData.c_str(), 0600), 0);
    f.dialogs.answers = {Answer::Yes};
    f.Open();
    ASSERT_EQ(f.dialogs.questions.size(), 1u);
    EXPECT_EQ(f.pages.Page(PuzzleKind::Cube3).SolveLog.size(), 3u);
    EXPECT_TRUE(f.keeper->Writable());
}

// A damaged file at the start, the newest backup taken of emptied pages and
// an older one holding solves: the older one is offered, its counts shown.
TEST(KeeperStart, TheBackupOfferedIsTheNewestHoldingSolves) {
    Folder f;
    WriteBytes(f.files.RecordData, kRecords);
    ASSERT_TRUE(MakeBackup(f.files.Backups, 1797300000));
    WriteBytes(f.files.RecordData, "[3x3]\r\nMEASURED=\r\n");
    ASSERT_TRUE(MakeBackup(f.files.Backups, 1797300060));
    ASSERT_EQ(ListBackups(f.files.Backups).front().Solves(), 0);
    const char damaged[] = "[3x3]\r\n0=12.00 : R\r\n\0\0\0";  // a zero-filled block
    WriteBytes(f.files.RecordData, std::string(damaged, sizeof damaged - 1));
    f.dialogs.answers = {Answer::Yes};
    f.Open();
    ASSERT_FALSE(f.dialogs.questions.empty());
    const std::string& asked = f.dialogs.questions.back();
    EXPECT_NE(asked.find("ソルブのある最新のバックアップ"), std::string::npos) << asked;
    EXPECT_NE(asked.find("3x3x3 3 / 2x2x2 0 / 4x4x4 0 / 5x5x5 0"), std::string::npos) << asked;
    EXPECT_EQ(f.pages.Page(PuzzleKind::Cube3).SolveLog.size(), 3u);
}

}  // namespace
