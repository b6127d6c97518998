// The settings dialog's rules: where its choosers start, and OK's question
// and write, with scripted answers and a settings file in a fresh folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "setup/SetupRules.h"
#include "storage/TempDir.h"
#include "support/FakePorts.h"

using namespace murvo;
using murvo::testing::ScriptedDialogs;

namespace {

const std::string kQuestion = std::string(kConfirmCaption) + "|" + kConfirmText;

// A settings file with X = 5 on every page and a key the dialog never shows.
const char* kFile = "[KORVEDAN]\nDEV=1\n[4x4]\nTARGETAVERAGE=01:40.00\n";

struct OkCase {
    const char* name;
    AverageCounts counted;  // 3x3x3, 2x2x2, 4x4x4, 5x5x5 as the pages count now
    int newX4;              // X typed on the 4x4x4 tab
    std::deque<Answer> answers;
    bool asked;
    OkOutcome::Kind outcome;
    std::vector<PuzzleKind> cleared;
};

class SetupOk : public ::testing::TestWithParam<OkCase> {};

}  // namespace

TEST_P(SetupOk, AsksOnlyForAChangedXAndClearsOnlyWhatWasConfirmedAndWritten) {
    const OkCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    WriteBytes(path, kFile);
    Settings edited = ReadSettings(path);
    edited.Cube(PuzzleKind::Cube4).AverageCount = c.newX4;
    edited.Cube(PuzzleKind::Cube3).Colours.Colours[0] = 0x123456;
    ScriptedDialogs dialogs;
    dialogs.answers = c.answers;
    // The records go first: the settings file still holds the old X then.
    std::vector<PuzzleKind> cleared;
    const auto clear = [&](const std::vector<PuzzleKind>& kinds) {
        EXPECT_EQ(ReadBytes(path), kFile);
        cleared = kinds;
        return true;
    };

    const OkOutcome out = ConfirmAndWrite(edited, c.counted, dialogs, path, clear);

    EXPECT_EQ(cleared, c.cleared);
    EXPECT_EQ(dialogs.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(dialogs.questions[0], kQuestion);
    }
    EXPECT_EQ(out.Outcome, c.outcome);
    EXPECT_EQ(out.PagesToClear, c.cleared);
    const Settings after = ReadSettings(path);
    if (c.outcome == OkOutcome::Kind::Written) {
        EXPECT_EQ(after.Cube(PuzzleKind::Cube4).AverageCount, c.newX4);
        EXPECT_EQ(after.Cube(PuzzleKind::Cube3).Colours.Colours[0], 0x123456u);
        // Keys the dialog does not edit stay.
        EXPECT_EQ(after.Display.DevMode, 1);
        EXPECT_EQ(after.Cube(PuzzleKind::Cube4).TargetAverage, "01:40.00");
    } else {
        EXPECT_EQ(ReadBytes(path), kFile);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupOk,
    ::testing::Values(
        OkCase{"OnlyAColour", {5, 5, 5, 5}, 5, {}, false, OkOutcome::Kind::Written, {}},
        OkCase{"XConfirmed",
               {5, 5, 5, 5},
               12,
               {Answer::Ok},
               true,
               OkOutcome::Kind::Written,
               {PuzzleKind::Cube4}},
        OkCase{"XRefused", {5, 5, 5, 5}, 12, {Answer::Cancel}, true, OkOutcome::Kind::Refused, {}},
        // The page counts with 7 (the file was edited by hand since): the
        // dialog's 5 is a change for that page, not for the others.
        OkCase{"ComparedWithThePageNotTheFile",
               {5, 5, 7, 5},
               5,
               {Answer::Ok},
               true,
               OkOutcome::Kind::Written,
               {PuzzleKind::Cube4}},
        OkCase{
            "ComparedWithThePageRefused", {5, 5, 7, 5}, 5, {}, true, OkOutcome::Kind::Refused, {}},
        OkCase{"SeveralPagesInPageOrder",
               {5, 9, 12, 5},
               7,
               {Answer::Ok},
               true,
               OkOutcome::Kind::Written,
               {PuzzleKind::Cube2, PuzzleKind::Cube4}}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be written: the dialog stays open and names
// it, and the records stay, the confirmed X change with them.
TEST(SetupOkFailure, RefusedWriteClearsNothingAndNamesTheFile) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "SKIPPED: root ignores the read-only folder";
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    WriteBytes(path, kFile);
    Settings edited = ReadSettings(path);
    edited.Cube(PuzzleKind::Cube4).AverageCount = 12;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Ok};

    bool cleared = false;
    const OkOutcome out =
        ConfirmAndWrite(edited, {5, 5, 5, 5}, dialogs, path, [&](const std::vector<PuzzleKind>&) {
            cleared = true;
            return true;
        });

    EXPECT_FALSE(cleared);
    EXPECT_EQ(out.Outcome, OkOutcome::Kind::WriteFailed);
    EXPECT_TRUE(out.PagesToClear.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(path), std::string::npos);
    EXPECT_EQ(ReadBytes(path), kFile);
}

// Records that could not be written stop the OK before the settings change.
TEST(SetupOkFailure, RecordsThatCannotBeWrittenKeepTheOldSettings) {
    TempDir dir;
    const std::string path = dir.File("murvo.ini");
    WriteBytes(path, kFile);
    Settings edited = ReadSettings(path);
    edited.Cube(PuzzleKind::Cube4).AverageCount = 12;
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Ok};
    const OkOutcome out = ConfirmAndWrite(edited, {5, 5, 5, 5}, dialogs, path,
                                          [](const std::vector<PuzzleKind>&) { return false; });
    EXPECT_EQ(out.Outcome, OkOutcome::Kind::WriteFailed);
    EXPECT_EQ(ReadBytes(path), kFile);
}

TEST(SetupChoosers, SoundPickerStartsBesideTheProgramAtTheFileOrWhereItWasLeft) {
    TempDir dir;
    WriteBytes(dir.File("go.wav"), "RIFF");
    const struct {
        std::string field, start;
    } rows[] = {
        {"", dir.Path()},
        {dir.File("go.wav"), dir.File("go.wav")},
        {dir.File("gone.wav"), ""},
        {dir.Path(), ""},  // a folder is no file to preselect
    };
    for (const auto& r : rows) {
        const FileDialogSpec spec = SoundDialogSpec(r.field, dir.Path());
        EXPECT_EQ(spec.StartDir, r.start) << r.field;
        EXPECT_EQ(spec.Title, "サウンドを指定");
        EXPECT_EQ(spec.DefaultExt, "wav");
    }
}

TEST(SetupChoosers, FolderChooserStartsInAFolderThatIsThere) {
    TempDir dir;
    const std::string exeDir = dir.File("bin");
    const struct {
        std::string field, start;
    } rows[] = {
        {"", exeDir},
        {dir.Path(), dir.Path()},
        {dir.File("missing"), exeDir},
        {"C:\\Users\\cube", exeDir},
        {"C:/Users", exeDir},
    };
    for (const auto& r : rows) EXPECT_EQ(FolderChooserStart(r.field, exeDir), r.start) << r.field;
}
