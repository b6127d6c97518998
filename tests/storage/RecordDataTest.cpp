#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "storage/Cp932.h"
#include "storage/IniFile.h"
#include "storage/RecordData.h"
#include "storage/SameRecords.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

void ExpectEmptyCubePage(const PuzzlePage& p) {
    SCOPED_TRACE(FileSection(p.Kind));
    EXPECT_EQ(p.AllAverage, "N/A");
    EXPECT_EQ(p.AverageOf, "N/A");
    EXPECT_EQ(p.Fastest, "99:99.99");
    EXPECT_EQ(p.Slowest, "00:00.00");
    EXPECT_EQ(p.RollingAverage, "N/A");
    EXPECT_EQ(p.RollingFastest, "99:99.99");
    EXPECT_EQ(p.RollingSlowest, "00:00.00");
    EXPECT_EQ(p.MeasuredList, "");
    EXPECT_EQ(p.RollingList, "");
    EXPECT_EQ(p.RollingCount, 0);
    EXPECT_TRUE(p.SolveLog.empty());
    EXPECT_EQ(p.SolveCount, 0);
}

// Pages whose every stored field differs from page to page.
PageSet FilledPages() {
    PageSet pages;
    for (PuzzleKind k : kCubeKinds) {
        PuzzlePage& p = pages.Page(k);
        const std::string n = std::to_string(KindNumber(k));
        p.AllAverage = "1" + n + ".11";
        p.AverageOf = "1" + n + ".22";
        p.Fastest = "1" + n + ".33";
        p.Slowest = "DNF";
        p.RollingAverage = "1" + n + ".44";
        p.RollingFastest = "1" + n + ".55";
        p.RollingSlowest = "1" + n + ".66";
        p.MeasuredList = "1" + n + ".01 (1" + n + ".02) 1" + n + ".03 ";
        p.RollingList = "0" + n + ".01 0" + n + ".02 ";
        p.RollingCount = 5 + KindNumber(k);
        for (int i = 0; i < 3 + KindNumber(k); ++i)
            p.SolveLog.push_back("1" + n + "." + std::to_string(10 + i) + " : R U F' L2 D B" +
                                 (i % 2 ? ":+2" : ""));
        p.SolveCount = static_cast<int>(p.SolveLog.size());
    }
    PuzzlePage& fewest = pages.Page(PuzzleKind::Fewest);
    fewest.ScrambleText = "R' U' F D2 L2 B";
    fewest.SolutionText = "解法: F R U ";
    return pages;
}

PageSet Loaded(const std::string& path) {
    PageSet pages;
    EXPECT_TRUE(LoadRecordData(path, pages));
    return pages;
}

}  // namespace

TEST(StorageRecordData, MissingEmptyAndRandomFilesLoadAsEmptyPages) {
    TempDir dir;
    WriteBytes(dir.File("empty.adf"), "");
    WriteBytes(dir.File("noise.adf"), RandomBytes(256 * 1024, 7));
    for (const char* name : {"missing.adf", "empty.adf", "noise.adf"}) {
        SCOPED_TRACE(name);
        PageSet pages = FilledPages();
        ASSERT_TRUE(LoadRecordData(dir.File(name), pages));
        for (PuzzleKind k : kCubeKinds) ExpectEmptyCubePage(pages.Page(k));
        EXPECT_EQ(pages.Page(PuzzleKind::Fewest).ScrambleText, "");
        EXPECT_EQ(pages.Page(PuzzleKind::Fewest).SolutionText, "");
    }
}

TEST(StorageRecordData, EverythingSavedLoadsBackAsItWas) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    const PageSet saved = FilledPages();
    ASSERT_TRUE(SaveRecordData(path, saved));
    ExpectSameRecords(Loaded(path), saved);

    // Saving what was loaded gives the same file again.
    const std::string first = ReadBytes(path);
    ASSERT_TRUE(SaveRecordData(path, Loaded(path)));
    EXPECT_EQ(ReadBytes(path), first);
    EXPECT_EQ(dir.EntryCount(), 1u);

    // A fresh page round-trips as a fresh page.
    ASSERT_TRUE(SaveRecordData(path, PageSet()));
    const PageSet fresh = Loaded(path);
    for (PuzzleKind k : kCubeKinds) ExpectEmptyCubePage(fresh.Page(k));
}

TEST(StorageRecordData, ListsLoseTheirTrailingBlankInTheFileAndGetItBack) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path,
               "[3x3]\nMEASURED=12.34 13.45\nRAMEASURED=\n[2x2]\nMEASURED=  5.00   \n"
               "[FEWEST]\nMEASURED=R U\nSCRAMBLE=F B\n");
    const PageSet pages = Loaded(path);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).MeasuredList, "12.34 13.45 ");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).RollingList, "");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube2).MeasuredList, "5.00 ");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube4).MeasuredList, "");
    EXPECT_EQ(pages.Page(PuzzleKind::Fewest).SolutionText, "R U ");
    EXPECT_EQ(pages.Page(PuzzleKind::Fewest).ScrambleText, "F B");
}

TEST(StorageRecordData, TheSolveLogEndsAtTheFirstMissingOrEmptyNumberedKey) {
    struct Case {
        const char* name;
        const char* section;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"gap after 1", "0=a\n1=b\n3=d\n", {"a", "b"}},
        {"empty value", "0=a\n1=\n2=c\n", {"a"}},
        {"blank value", "0=a\n1=   \n2=c\n", {"a"}},
        {"no zero", "1=b\n2=c\n", {}},
        {"out of order in the file", "1=b\n0=a\n2=c\n", {"a", "b", "c"}},
        {"leading zeros are other keys", "0=a\n01=b\n", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("d.adf"), std::string("[5x5]\n") + c.section);
        const PageSet pages = Loaded(dir.File("d.adf"));
        EXPECT_EQ(pages.Page(PuzzleKind::Cube5).SolveLog, c.log);
        EXPECT_EQ(pages.Page(PuzzleKind::Cube5).SolveCount, static_cast<int>(c.log.size()));
    }
}

TEST(StorageRecordData, ASaveDropsEntriesPastAGapAndOldKeysOfALongerLog) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path, "[3x3]\n0=a\n1=b\n3=d\n");
    ASSERT_TRUE(SaveRecordData(path, Loaded(path)));
    IniFile raw;
    raw.Load(path);
    EXPECT_TRUE(raw.HasKey("3x3", "1"));
    EXPECT_FALSE(raw.HasKey("3x3", "3"));

    PageSet pages;
    for (int i = 0; i < 10; ++i)
        pages.Page(PuzzleKind::Cube3).SolveLog.push_back("t" + std::to_string(i));
    ASSERT_TRUE(SaveRecordData(path, pages));
    pages.Page(PuzzleKind::Cube3).SolveLog.resize(3);
    ASSERT_TRUE(SaveRecordData(path, pages));
    raw.Load(path);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(raw.HasKey("3x3", std::to_string(i)), i < 3) << i;
}

TEST(StorageRecordData, RamcountIsAnIntegerAndMayExceedTheLog) {
    struct Case {
        const char* value;
        int count;
        int x;
        bool complete;
    };
    const Case cases[] = {
        {"5", 5, 5, true},     {"4", 4, 5, false},  {"5", 5, 12, false},  {"abc", 0, 5, false},
        {"$0C", 12, 12, true}, {"50", 50, 5, true}, {"-1", -1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        const std::string path = dir.File("d.adf");
        WriteBytes(path, std::string("[4x4]\n0=x\n1=y\nRAMCOUNT=") + c.value + "\n");
        PageSet pages;
        pages.Page(PuzzleKind::Cube4).AverageCount = c.x;
        ASSERT_TRUE(LoadRecordData(path, pages));
        const PuzzlePage& p = pages.Page(PuzzleKind::Cube4);
        EXPECT_EQ(p.RollingCount, c.count);
        EXPECT_EQ(p.SolveCount, 2);
        EXPECT_EQ(p.AverageCount, c.x);
        EXPECT_EQ(RollingRecordComplete(p), c.complete);
        ASSERT_TRUE(SaveRecordData(path, pages));
        EXPECT_EQ(Loaded(path).Page(PuzzleKind::Cube4).RollingCount, c.count);
    }
}

TEST(StorageRecordData, FewestAndForeignSectionsKeepUnknownKeysCubeSectionsDoNot) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path,
               "[NOTES]\nWHO=me\n[3x3]\nOLDKEY=gone\nFASTEST=9.99\n"
               "[FEWEST]\nSCRAMBLE=R\nMOVES=27\nMEASURED=U\n");
    PageSet pages = Loaded(path);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).Fastest, "9.99");
    pages.Page(PuzzleKind::Fewest).ScrambleText = "F2";
    ASSERT_TRUE(SaveRecordData(path, pages));
    IniFile raw;
    raw.Load(path);
    EXPECT_EQ(raw.ReadString("NOTES", "WHO", ""), "me");
    EXPECT_EQ(raw.ReadString("FEWEST", "MOVES", ""), "27");
    EXPECT_EQ(raw.ReadString("FEWEST", "SCRAMBLE", ""), "F2");
    EXPECT_EQ(raw.ReadString("FEWEST", "MEASURED", ""), "U");
    EXPECT_FALSE(raw.HasKey("3x3", "OLDKEY"));
    EXPECT_EQ(raw.ReadString("3x3", "FASTEST", ""), "9.99");
    EXPECT_EQ(raw.Keys("5x5").size(), 10u);  // written even for an untouched page
}

TEST(StorageRecordData, OtherCasesDuplicatesLongValuesAndBadBytesLoadSafely) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    const std::string longLine(3000, 'L');
    const std::string tenMegabytes(10 * 1024 * 1024, 'M');
    WriteBytes(path, "[3X3]\nfastest=11.11\nFASTEST=22.22\n0=first\n[2x2]\n0=" + longLine +
                         "\n1=" + tenMegabytes +
                         "\n2=after\n[3x3]\n1=second\n"
                         "[4x4]\n0=01:02.03 : R \x80 U\n1=\x8a\xae\x90\xac\n");
    const PageSet pages = Loaded(path);
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).Fastest, "11.11");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).SolveLog,
              (std::vector<std::string>{"first", "second"}));
    const auto& log2 = pages.Page(PuzzleKind::Cube2).SolveLog;
    ASSERT_EQ(log2.size(), 3u);
    EXPECT_EQ(log2[0], longLine.substr(0, 2047));
    EXPECT_EQ(log2[1], tenMegabytes.substr(0, 2047));
    EXPECT_EQ(log2[2], "after");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube4).SolveLog,
              (std::vector<std::string>{"01:02.03 : R ? U", "完成"}));
}

TEST(StorageRecordData, ReloadingReplacesTheLogAndLeavesOtherFieldsAlone) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path, "[3x3]\n0=a\n");
    PageSet pages;
    pages.Page(PuzzleKind::Cube3).SolveLog = {"old1", "old2"};
    pages.Page(PuzzleKind::Cube3).ScrambleText = "R U";
    pages.Page(PuzzleKind::Cube3).AverageCount = 12;
    pages.Page(PuzzleKind::Jscc).MeasuredList = "1.00 ";
    ASSERT_TRUE(LoadRecordData(path, pages));
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).SolveLog, (std::vector<std::string>{"a"}));
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).ScrambleText, "R U");
    EXPECT_EQ(pages.Page(PuzzleKind::Cube3).AverageCount, 12);
    EXPECT_EQ(pages.Page(PuzzleKind::Jscc).MeasuredList, "1.00 ");
}

TEST(StorageRecordData, AFolderWhereTheFileShouldBeLoadsEmptyAndRefusesTheSave) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    PageSet pages = FilledPages();
    const FileResult load = LoadRecordData(path, pages);
    EXPECT_FALSE(load.Ok);
    EXPECT_TRUE(load.Reading);
    for (PuzzleKind k : kCubeKinds) ExpectEmptyCubePage(pages.Page(k));

    const FileResult save = SaveRecordData(path, FilledPages());
    EXPECT_FALSE(save.Ok);
    EXPECT_NE(save.Message().find(path), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(StorageRecordData, ARefusedSaveNamesTheFileAndKeepsTheOldOne) {
    TempDir dir;
    // A parent that is a regular file refuses the write even for root.
    WriteBytes(dir.File("notafolder"), "x");
    const std::string blocked = dir.File("notafolder") + "/murvo.adf";
    const FileResult r = SaveRecordData(blocked, FilledPages());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, blocked);
    EXPECT_NE(r.Message().find(blocked), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("notafolder")), "x");
}

TEST(StorageRecordData, AReadOnlyFolderRefusesTheSaveAndKeepsTheOldFile) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "running as root: permissions do not stop writes";
    TempDir dir;
    const std::string folder = dir.File("ro");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/murvo.adf";
    ASSERT_TRUE(SaveRecordData(path, FilledPages()));
    const std::string before = ReadBytes(path);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const FileResult r = SaveRecordData(path, PageSet());
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message().find(path), std::string::npos);
    EXPECT_EQ(ReadBytes(path), before);
}

// A save from what the load kept of the file writes the bytes a save that
// reads the file again writes, whatever else the file holds.
TEST(StorageRecordData, SavingFromTheKeptRestWritesWhatSavingOverTheFileWrites) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"comment first", "; made by hand\r\n[3x3]\r\nFASTEST=9.99\r\n0=9.99 : R\r\n"},
        {"sections of others", "[mine]\r\nA=1\r\n[3x3]\r\n1=b\r\n0=a\r\n[FEWEST]\r\nOTHER=x\r\n"},
        {"key after a UTF-16 mark mid-file", "X3x3]\n\xff\xfeLAVERAGE=13.11\n[3x3]\n0=1.00 : U\n"},
        {"utf-8 mark", "\xef\xbb\xbf[2x2]\r\n0=2.00 : F\r\n; tail\r\n"},
        {"two utf-8 marks", "\xef\xbb\xbf\xef\xbb\xbf;c\n[2x2]\n0=2.00 : F\n"},
        {"utf-8 mark opening the first key", "\n\xef\xbb\xbf[3x3]K=1\n[3x3]\n0=a\n"},
        {"gap in the log", "[4x4]\r\n0=a\r\n2=c\r\n[5x5]\r\n0=  spaced  \r\n1=\r\n2=after\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        TempDir dir;
        WriteBytes(dir.File("a.adf"), bytes);
        WriteBytes(dir.File("b.adf"), bytes);
        PageSet pages;
        RecordFileRest rest;
        ASSERT_TRUE(LoadRecordData(dir.File("a.adf"), pages, &rest));
        pages.Page(PuzzleKind::Cube3).SolveLog.push_back("12.00 : new");
        ASSERT_TRUE(SaveRecordData(dir.File("a.adf"), pages, &rest));
        ASSERT_TRUE(SaveRecordData(dir.File("b.adf"), pages));
        EXPECT_EQ(ReadBytes(dir.File("a.adf")), ReadBytes(dir.File("b.adf")));
    }
}

// The solve logs, handed straight from the file into the pages, read every
// numbered key as a full parse of the file does, up to the end of each list.
TEST(StorageRecordData, LogsReadWhatAFullParseReads) {
    std::vector<std::string> texts = {
        "",
        "[3x3]\n0=a\n1=b\nFASTEST=1.00\n",
        "[3x3]\n2=c\n0=a\n1=b\n0=dup\n[2X2]\n0 = spaced \n1=\n2=after empty\n",
        "; notes\n[3x3]\n; about 0\n0=a\n01=not a list key\n+1=nor this\n[NOTES]\n0=other\n",
        "[3x3]\n0=a\n[FEWEST]\nX=1\n[3x3]\n1=b\n3=past the gap\n",
        "[3x3\n0=broken header\n[2x2]\n0=x\n",
        "[2x2]\r\n0=\x8a\xae\x90\xac\r\n1=\x80"
        "bad\r\n2=" +
            std::string(3000, 'v') + "\r\n",
        "[3x3]\n999999999=far\n0=a\n",
        // A file that began with two UTF-8 marks, and a mark opening the first key.
        "\xef\xbb\xbf\xef\xbb\xbf[3x3]\n0=a\n1=b\n",
        "\n\xef\xbb\xbf[3x3]0=x\n[2x2]\n0=a\n",
    };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 gen(seed);
        const char* lines[] = {"[3x3]",  "[ 2X2 ]", "[FEWEST]", "0=a",     "1=b",
                               "2 = c ", "3=",      "01=z",     "K=v",     "; comment",
                               "",       "junk",    "=x",       "0=again", "[]"};
        const char* breaks[] = {"\n", "\r\n", "\r"};
        std::string s;
        for (int i = 0; i < 40; ++i) s += std::string(lines[gen() % 15]) + breaks[gen() % 3];
        texts.push_back(s);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        TempDir dir;
        WriteBytes(dir.File("murvo.adf"), texts[i]);
        IniFile full;
        full.Parse(texts[i]);
        PageSet pages;
        ASSERT_TRUE(LoadRecordData(dir.File("murvo.adf"), pages));
        for (PuzzleKind kind : {PuzzleKind::Cube3, PuzzleKind::Cube2}) {
            SCOPED_TRACE(FileSection(kind));
            EXPECT_EQ(pages.Page(kind).SolveLog, full.ReadList(FileSection(kind)));
            EXPECT_EQ(pages.Page(kind).SolveCount,
                      static_cast<int>(full.ReadList(FileSection(kind)).size()));
        }
    }
}
