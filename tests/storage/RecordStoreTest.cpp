#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "storage/RecordStore.h"
#include "storage/SolveHistory.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

struct Store {
    TempDir dir;
    std::string adf = dir.File("murvo.adf");
    std::string hst = dir.File("murvo.hst");
    std::mutex mutex;
    std::vector<std::string> failures;  // paths, as reported from the writing thread
    std::unique_ptr<RecordStore> store;
    PageSet pages;

    explicit Store(std::size_t foldBytes = RecordStore::kFoldBytes) { Open(foldBytes); }
    void Open(std::size_t foldBytes = RecordStore::kFoldBytes) {
        store = std::make_unique<RecordStore>(
            adf, hst,
            [this](const FileResult& r) {
                std::lock_guard lock(mutex);
                failures.push_back(r.Path);
            },
            foldBytes);
        pages = PageSet();
        EXPECT_TRUE(store->Load(pages));
    }
    void Record(PuzzleKind kind, const std::string& line, int64_t date = 1765800000) {
        PuzzlePage& p = pages.Page(kind);
        p.SolveLog.push_back(line);
        p.SolveCount = static_cast<int>(p.SolveLog.size());
        p.MeasuredList += line.substr(0, line.find(' ')) + " ";
        EXPECT_TRUE(store->Journal(p, pages));
        store->NoteSolveDate(p, date);
    }
    // The pages as a new session loads them.
    PageSet Reloaded() const {
        PageSet again;
        EXPECT_TRUE(LoadRecordData(adf, again));
        return again;
    }
};

}  // namespace

// Killed without its close: every record is on the disk all the same, and a
// close writes the file whole and drops the journal.
TEST(HistoryRecordStore, RecordsReachTheDiskThroughTheJournal) {
    Store s;
    for (int i = 0; i < 20; ++i)
        s.Record(i % 3 ? PuzzleKind::Cube3 : PuzzleKind::Cube4,
                 std::to_string(10 + i) + ".00 : R U " + std::to_string(i));
    s.store->Settle();
    EXPECT_FALSE(std::filesystem::exists(s.adf));  // nothing folded yet: only the journal
    const PageSet after = s.Reloaded();
    for (PuzzleKind k : kCubeKinds) {
        EXPECT_EQ(after.Page(k).SolveLog, s.pages.Page(k).SolveLog);
        EXPECT_EQ(after.Page(k).MeasuredList, s.pages.Page(k).MeasuredList);
    }
    // The dates, one appended line each, read back in the logs' order.
    SolveHistory history;
    ASSERT_TRUE(LoadHistory(s.hst, history));
    history.Align(after);
    const auto& dates = history.Entries(PuzzleKind::Cube3);
    ASSERT_EQ(dates.size(), after.Page(PuzzleKind::Cube3).SolveLog.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(dates[i].LogLine, after.Page(PuzzleKind::Cube3).SolveLog[i]);
        EXPECT_EQ(dates[i].Date, 1765800000);
    }

    ASSERT_TRUE(s.store->Save(s.pages));
    EXPECT_FALSE(std::filesystem::exists(JournalPath(s.adf)));
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube4).SolveLog,
              s.pages.Page(PuzzleKind::Cube4).SolveLog);
    EXPECT_TRUE(s.failures.empty());
}

// A long session's journal is folded in the background from a copy of the
// pages; records made meanwhile land in the next journal.
TEST(HistoryRecordStore, ALargeJournalIsFoldedInTheBackground) {
    Store s(2000);
    for (int i = 0; i < 40; ++i) s.Record(PuzzleKind::Cube2, std::to_string(i) + ".50 : F2 R'");
    s.store->Settle();
    ASSERT_TRUE(std::filesystem::exists(s.adf));
    PageSet fileOnly;
    {
        // The file alone (the journal set aside) holds most of the session.
        std::filesystem::rename(JournalPath(s.adf), s.dir.File("j"));
        fileOnly = s.Reloaded();
        std::filesystem::rename(s.dir.File("j"), JournalPath(s.adf));
    }
    EXPECT_GT(fileOnly.Page(PuzzleKind::Cube2).SolveLog.size(), 20u);
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube2).SolveLog,
              s.pages.Page(PuzzleKind::Cube2).SolveLog);
}

// A journal that cannot be written: the failure is reported once it happens,
// the store takes no more entries, and a whole save brings it back.
TEST(HistoryRecordStore, AFailedAppendStopsTheJournalUntilTheNextSave) {
    Store s;
    ASSERT_EQ(mkfifo(JournalPath(s.adf).c_str(), 0600),
              0);  // no reader: the append is refused at once
    s.Record(PuzzleKind::Cube3, "12.00 : R");
    s.store->Settle();
    ASSERT_EQ(s.failures, std::vector<std::string>{JournalPath(s.adf)});
    EXPECT_FALSE(s.store->Journal(s.pages.Page(PuzzleKind::Cube3), s.pages));
    ASSERT_TRUE(s.store->Save(s.pages));  // the fifo goes with the fold
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube3).SolveLog,
              s.pages.Page(PuzzleKind::Cube3).SolveLog);
    s.Record(PuzzleKind::Cube3, "12.50 : U");
    s.store->Settle();
    EXPECT_EQ(s.failures.size(), 1u);
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube3).SolveLog.size(), 2u);
}

// The journal names the file it is made on as the last whole write left it,
// after a fold in the background as after a save.
TEST(HistoryRecordStore, TheJournalNamesTheFileItWasMadeOn) {
    const auto firstLine = [](const std::string& path) {
        const std::string j = ReadBytes(path);
        return j.substr(0, j.find('\n') + 1);
    };
    Store s(2000);
    s.Record(PuzzleKind::Cube3, "12.00 : R");
    s.store->Settle();
    EXPECT_EQ(firstLine(JournalPath(s.adf)), JournalFirstLine(IdentityOf("")));  // no file yet
    ASSERT_TRUE(s.store->Save(s.pages));
    s.Record(PuzzleKind::Cube3, "12.10 : U");
    s.store->Settle();
    EXPECT_EQ(firstLine(JournalPath(s.adf)), JournalFirstLine(IdentityOf(ReadBytes(s.adf))));
    for (int i = 0; i < 40; ++i) s.Record(PuzzleKind::Cube2, std::to_string(i) + ".50 : F2 R'");
    s.store->Settle();  // folded meanwhile, and journaled again since
    ASSERT_TRUE(std::filesystem::exists(JournalPath(s.adf)));
    EXPECT_EQ(firstLine(JournalPath(s.adf)), JournalFirstLine(IdentityOf(ReadBytes(s.adf))));
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube2).SolveLog,
              s.pages.Page(PuzzleKind::Cube2).SolveLog);
}

// A fold that fails (a full disk, a size limit) leaves the journal holding
// its solves: the store must still say so, so that a backup or a reset
// first writes the file whole.
TEST(HistoryRecordStore, AFailedFoldLeavesTheJournalCounted) {
    Store s(2000);
    s.Record(PuzzleKind::Cube3, "12.00 : R");
    ASSERT_TRUE(s.store->Save(s.pages));
    std::filesystem::remove(s.adf);
    std::filesystem::create_directory(s.adf);  // the whole write is refused
    for (int i = 0; i < 40; ++i) s.Record(PuzzleKind::Cube2, std::to_string(i) + ".50 : F2 R'");
    EXPECT_TRUE(s.store->Settle());
    {
        std::lock_guard lock(s.mutex);
        ASSERT_FALSE(s.failures.empty());
        EXPECT_EQ(s.failures[0], s.adf);
    }
    std::filesystem::remove(s.adf);
    EXPECT_TRUE(s.store->Settle());  // still: nothing has written the file since
    ASSERT_TRUE(s.store->Save(s.pages));
    EXPECT_FALSE(s.store->Settle());
    EXPECT_EQ(s.Reloaded().Page(PuzzleKind::Cube2).SolveLog.size(), 40u);
}

// Another process reads the records (murvo-cli records, an export) while the
// window folds its journal: a solve on the disk before the read began is in
// what it reads, however the folds fall.
TEST(HistoryRecordStore, AReaderDuringAFoldSeesEverySolve) {
    Store s(1500);  // a fold every few solves
    std::atomic<std::size_t> onDisk{0};
    std::atomic<bool> done{false};
    std::size_t reads = 0, short_ = 0;
    std::thread reader([&] {
        while (!done) {
            const std::size_t before = onDisk;
            PageSet read;
            LoadRecordData(s.adf, read);
            ++reads;
            if (read.Page(PuzzleKind::Cube3).SolveLog.size() < before) ++short_;
        }
    });
    for (int i = 0; i < 300; ++i) {
        s.Record(PuzzleKind::Cube3, std::to_string(10 + i % 50) + ".25 : R U R' U'");
        s.store->Settle();
        onDisk = s.pages.Page(PuzzleKind::Cube3).SolveLog.size();
    }
    done = true;
    reader.join();
    EXPECT_GT(reads, 10u);
    EXPECT_EQ(short_, 0u) << "of " << reads << " reads";
}

// Read ahead while the splash shows: the load then gives what a load gives,
// journal included, and leaves the settings' fields of the pages alone.
TEST(HistoryRecordStore, APreloadGivesWhatALoadGives) {
    Store s;
    s.Record(PuzzleKind::Cube5, "01:10.00 : Rw U");
    s.store->Settle();
    RecordStore other(s.adf, s.hst, nullptr);
    other.Preload();
    PageSet pages;
    pages.Page(PuzzleKind::Cube5).AverageCount = 12;
    JournalReplay replay;
    ASSERT_TRUE(other.Load(pages, &replay));
    EXPECT_EQ(replay.Applied, 1u);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube5).SolveLog, s.pages.Page(PuzzleKind::Cube5).SolveLog);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube5).MeasuredList,
              s.pages.Page(PuzzleKind::Cube5).MeasuredList);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube5).AverageCount, 12);
}
