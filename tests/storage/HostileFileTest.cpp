// Files that other hands, crashes and odd folders leave behind: every record
// they hold still loads, a save keeps it, and nothing blocks or runs away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "storage/IniFile.h"
#include "storage/RecordData.h"
#include "storage/SafeFile.h"
#include "storage/SettingsFile.h"
#include "storage/TempDir.h"

using namespace murvo;

namespace {

// A record file with two cube pages, the Fewest page and a section of
// another program's.
const std::string kFirstPart =
    "[3x3]\nFASTEST=10.00\nMEASURED=B10.00 W12.00\n0=10.00 : R U\n1=12.00 : F\n";
const std::string kSecondPart =
    "[2x2]\nFASTEST=03.00\n0=03.00 : R\n"
    "[FEWEST]\nSCRAMBLE=R U F\nMEASURED=解法 F R\n[OTHER]\nKEEP=1\n";

std::string Cp932(const std::string& utf8);  // below

std::string Utf16(const std::string& ascii, bool bigEndian) {
    // The fixtures' only non-ASCII text is 解法 (U+89E3 U+6CD5).
    std::u16string units;
    for (std::size_t i = 0; i < ascii.size();) {
        if (ascii.compare(i, 6, "解法") == 0) {
            units += u"解法";
            i += 6;
        } else {
            units += static_cast<char16_t>(static_cast<unsigned char>(ascii[i++]));
        }
    }
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::string Cp932(const std::string& utf8) {
    std::string out = utf8;
    const auto at = out.find("解法");
    if (at != std::string::npos) out.replace(at, 6, "\x89\xF0\x96\x40");
    return out;
}

void ExpectEveryRecord(const PageSet& pages) {
    const PuzzlePage& p3 = pages.Page(PuzzleKind::Cube3);
    EXPECT_EQ(p3.Fastest, "10.00");
    EXPECT_EQ(p3.MeasuredList, "B10.00 W12.00 ");
    EXPECT_EQ(p3.SolveLog, (std::vector<std::string>{"10.00 : R U", "12.00 : F"}));
    const PuzzlePage& p2 = pages.Page(PuzzleKind::Cube2);
    EXPECT_EQ(p2.Fastest, "03.00");
    EXPECT_EQ(p2.SolveLog, (std::vector<std::string>{"03.00 : R"}));
    EXPECT_EQ(pages.Page(PuzzleKind::Fewest).ScrambleText, "R U F");
    EXPECT_EQ(pages.Page(PuzzleKind::Fewest).SolutionText, "解法 F R ");
}

// No NUL anywhere and no control character inside a section name.
void ExpectCleanText(const std::string& bytes) {
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    std::size_t line = 0;
    while (line < bytes.size()) {
        std::size_t end = bytes.find('\n', line);
        if (end == std::string::npos) end = bytes.size();
        const std::string text = bytes.substr(line, end - line);
        if (!text.empty() && text.front() == '[') {
            EXPECT_EQ(text.back(), ']') << text;
            for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << text;
        }
        line = end + 1;
    }
}

// Runs body in a child process; false when it has not ended within the
// time (it is then killed), so a blocking call fails the test instead of
// hanging it. The child's exit status 0 means its checks held.
bool EndsWellWithin(std::chrono::milliseconds limit, const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(StorageHostileRecordFile, EveryRecordLoadsAndSurvivesASave) {
    const std::string nulBlock(4096, '\0');
    struct Case {
        const char* name;  // what the fixture shows
        std::string bytes;
        bool damaged;  // the load says that saving would write less
    };
    const Case cases[] = {
        {"clean.adf", Cp932(kFirstPart + kSecondPart), false},
        {"nul-block.adf", Cp932(kFirstPart + nulBlock + kSecondPart), true},
        {"nul-inside-a-line.adf",
         Cp932(kFirstPart + "[2x2]\nFASTEST=03" + nulBlock + ".00\n" +
               kSecondPart.substr(kSecondPart.find("0=03"))),
         true},
        {"bom-first-section.adf", "\xEF\xBB\xBF" + Cp932(kFirstPart + kSecondPart), false},
        {"bom-utf8-text.adf", "\xEF\xBB\xBF" + kFirstPart + kSecondPart, false},
        {"utf16le.adf", Utf16(kFirstPart + kSecondPart, false), false},
        {"utf16be-crlf.adf", Utf16(kFirstPart + "\r\n" + kSecondPart, true), false},
        {"header-without-bracket.adf",
         Cp932(kFirstPart + "[2x2\n" + kSecondPart.substr(kSecondPart.find('\n') + 1)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("murvo.adf");
        WriteBytes(path, c.bytes);

        PageSet loaded;
        const FileResult read = LoadRecordData(path, loaded);
        EXPECT_TRUE(read.Ok);
        EXPECT_EQ(read.Damaged, c.damaged);
        {
            SCOPED_TRACE("as read");
            ExpectEveryRecord(loaded);
        }

        ASSERT_TRUE(SaveRecordData(path, loaded));
        const std::string saved = ReadBytes(path);
        ExpectCleanText(saved);
        PageSet again;
        EXPECT_FALSE(LoadRecordData(path, again).Damaged);
        SCOPED_TRACE("after a save");
        ExpectEveryRecord(again);
        IniFile ini;
        ini.Load(path);
        EXPECT_EQ(ini.ReadInteger("OTHER", "KEEP", 0), 1);
    }
}

TEST(StorageHostileSettingsFile, KeysAfterNulBytesBomOrUtf16AreRead) {
    const std::string text = "[3x3]\nRECORD=7\n[DATA]\nNAME=解法\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain.ini", Cp932(text)},
        {"nul-block.ini", Cp932("[2x2]\nRECORD=3\n" + std::string(512, '\0') + text)},
        {"bom.ini", "\xEF\xBB\xBF" + Cp932(text)},
        {"utf16le.ini", Utf16(text, false)},
        {"header-without-bracket.ini", Cp932("[3x3\nRECORD=7\n[DATA]\nNAME=解法\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("murvo.ini"), c.bytes);
        const Settings s = ReadSettings(dir.File("murvo.ini"));
        EXPECT_EQ(s.Cube(PuzzleKind::Cube3).AverageCount, 7);
        EXPECT_EQ(s.Display.UserName, "解法");
        // A write keeps every key and leaves clean text.
        ASSERT_TRUE(WriteTargetTime(dir.File("murvo.ini"), PuzzleKind::Cube4, "01:00.00"));
        ExpectCleanText(ReadBytes(dir.File("murvo.ini")));
        const Settings after = ReadSettings(dir.File("murvo.ini"));
        EXPECT_EQ(after.Cube(PuzzleKind::Cube3).AverageCount, 7);
        EXPECT_EQ(after.Display.UserName, "解法");
    }
}

TEST(StorageHostileSettingsFile, ScrambleLengthsAreClampedToTheDialogsRange) {
    struct Case {
        const char* value;
        int length;
    };
    const Case cases[] = {
        {"25", 25}, {"0", 0},         {"99", 99},         {"100", 99}, {"2000000", 99},
        {"-1", 0},  {"$FFFFFFFF", 0}, {"2147483647", 99}, {"x", 25},   {"-2147483648", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        WriteBytes(dir.File("m.ini"), std::string("[3x3]\nSCRAMBLE=") + c.value + "\n");
        EXPECT_EQ(ReadSettings(dir.File("m.ini")).Cube(PuzzleKind::Cube3).ScrambleLength, c.length);
    }
}

TEST(StorageHostileFiles, ANamedPipeInPlaceOfAFileNeverBlocks) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("murvo.adf").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.File("murvo.ini").c_str(), 0600), 0);
    const std::string adf = dir.File("murvo.adf"), ini = dir.File("murvo.ini");
    EXPECT_TRUE(EndsWellWithin(std::chrono::seconds(5), [&] {
        return ReadWholeFile(adf).Status == ReadStatus::Unreadable;
    })) << "reading a named pipe";
    EXPECT_TRUE(EndsWellWithin(std::chrono::seconds(5), [&] {
        PageSet pages;
        const FileResult r = LoadRecordData(adf, pages);
        return !r.Ok && r.Reading;
    })) << "loading the record data";
    EXPECT_TRUE(EndsWellWithin(std::chrono::seconds(5), [&] {
        return ReadSettings(ini).Cube(PuzzleKind::Cube3).AverageCount == 5;
    })) << "reading the settings";
    EXPECT_TRUE(EndsWellWithin(std::chrono::seconds(5), [&] {
        // Refused: what is there cannot be read, so it is not replaced.
        return !WriteTargetTime(ini, PuzzleKind::Cube3, "00:30.00").Ok;
    })) << "rewriting a setting";
}

TEST(StorageHostileFiles, AFileFarTooLargeIsNotRead) {
    TempDir dir;
    const std::string path = dir.File("murvo.adf");
    WriteBytes(path, "[3x3]\nFASTEST=10.00\n");
    // Sparse: the size is there, the disk space not.
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
    const FileBytes f = ReadWholeFile(path);
    EXPECT_EQ(f.Status, ReadStatus::Unreadable);
    EXPECT_FALSE(f.Reason.empty());
    EXPECT_EQ(f.Size, 0u);
    PageSet pages;
    const FileResult loaded = LoadRecordData(path, pages);
    EXPECT_FALSE(loaded.Ok);
    EXPECT_FALSE(SaveRecordData(path, pages).Ok);  // not replaced unread
}
