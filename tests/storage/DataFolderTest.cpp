#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "TempDir.h"
#include "storage/DataFolder.h"

using namespace murvo;

namespace {

enum class Folder { Writable, ReadOnly };

struct PlaceCase {
    const char* name;
    Folder folder;
    const char* exeName;
    const char* present;              // a file beside the executable, or null
    std::optional<std::string> xdg;   // XDG_DATA_HOME, "@" replaced by the test's folder
    std::optional<std::string> home;  // HOME, likewise
    std::string wantFolder;           // "@exe" for the executable's folder, "" for none
};

std::optional<std::string> Expand(const std::optional<std::string>& text, const std::string& root) {
    if (!text) return std::nullopt;
    std::string s = *text;
    if (const auto at = s.find('@'); at != std::string::npos) s.replace(at, 1, root);
    return s;
}

void CheckPlaces(const std::vector<PlaceCase>& cases) {
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string bin = dir.File("bin");
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        const std::string exe = bin + "/" + c.exeName;
        WriteBytes(exe, "");
        if (c.present) WriteBytes(bin + "/" + c.present, "[DATA]\n");
        if (c.folder == Folder::ReadOnly) ASSERT_EQ(chmod(bin.c_str(), 0555), 0);

        const auto xdg = Expand(c.xdg, dir.Path());
        const auto home = Expand(c.home, dir.Path());
        const DataPlace place =
            ChooseDataPlace(exe, xdg ? xdg->c_str() : nullptr, home ? home->c_str() : nullptr);

        if (c.wantFolder == "@exe") {
            EXPECT_TRUE(place.Portable);
            EXPECT_EQ(place.Folder, bin);
            EXPECT_EQ(place.FilesBase, exe);
        } else if (c.wantFolder.empty()) {
            EXPECT_FALSE(place.Portable);
            EXPECT_EQ(place.Folder, "");
        } else {
            const std::string want = *Expand(c.wantFolder, dir.Path());
            EXPECT_FALSE(place.Portable);
            EXPECT_EQ(place.Folder, want);
            EXPECT_EQ(place.FilesBase, want + "/" + c.exeName);
        }
    }
}

}  // namespace

TEST(StorageDataPlace, AWritableFolderIsPortableWhateverTheEnvironment) {
    CheckPlaces({
        {"writable, empty", Folder::Writable, "murvo", nullptr, "@/xdg", "@/home", "@exe"},
        {"writable, no home", Folder::Writable, "murvo", nullptr, std::nullopt, std::nullopt,
         "@exe"},
        {"writable, files present", Folder::Writable, "murvo", "murvo.adf", "@/xdg", "@/home",
         "@exe"},
    });
}

TEST(StorageDataPlace, AReadOnlyFolderSendsTheDataToTheUsersDataFolder) {
    if (PermissionsAreIgnored()) GTEST_SKIP() << "running as root: every folder is writable";
    CheckPlaces({
        {"read-only, XDG_DATA_HOME set", Folder::ReadOnly, "murvo", nullptr, "@/xdg", "@/home",
         "@/xdg/murvo"},
        {"read-only, XDG_DATA_HOME with a trailing slash", Folder::ReadOnly, "murvo", nullptr,
         "@/xdg/", "@/home", "@/xdg/murvo"},
        {"read-only, XDG_DATA_HOME unset", Folder::ReadOnly, "murvo", nullptr, std::nullopt,
         "@/home", "@/home/.local/share/murvo"},
        {"read-only, XDG_DATA_HOME empty", Folder::ReadOnly, "murvo", nullptr, "", "@/home",
         "@/home/.local/share/murvo"},
        {"read-only, XDG_DATA_HOME relative is ignored", Folder::ReadOnly, "murvo", nullptr,
         "xdg/data", "@/home", "@/home/.local/share/murvo"},
        {"read-only, the file names follow the executable", Folder::ReadOnly, "Murvo.exe",
         "murvo.ini", "@/xdg", "@/home", "@/xdg/murvo"},
        {"read-only, neither home nor XDG_DATA_HOME", Folder::ReadOnly, "murvo", nullptr,
         std::nullopt, std::nullopt, ""},
        {"read-only, relative home", Folder::ReadOnly, "murvo", nullptr, std::nullopt, "home", ""},
        // Records already beside the program stay where the user keeps them.
        {"read-only with settings", Folder::ReadOnly, "murvo", "murvo.ini", "@/xdg", "@/home",
         "@exe"},
        {"read-only with record data", Folder::ReadOnly, "murvo", "murvo.adf", "@/xdg", "@/home",
         "@exe"},
        {"read-only with a renamed program's settings", Folder::ReadOnly, "Murvo.exe", "Murvo.ini",
         std::nullopt, "@/home", "@exe"},
    });
}

TEST(StorageDataPlace, TheUsersDataFolderIsMadePrivateWithEveryFolderAbove) {
    TempDir dir;
    const DataPlace place{dir.File("home/.local/share/murvo"),
                          dir.File("home/.local/share/murvo/murvo"), false};
    ASSERT_TRUE(PrepareDataFolder(place)) << PrepareDataFolder(place).Message();
    for (const char* made :
         {"home", "home/.local", "home/.local/share", "home/.local/share/murvo"}) {
        struct stat st {};
        ASSERT_EQ(stat(dir.File(made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    // Again: the folder is there, nothing to do.
    EXPECT_TRUE(PrepareDataFolder(place));

    // A file where the folder should be.
    const DataPlace blocked{dir.File("file/murvo"), dir.File("file/murvo/murvo"), false};
    WriteBytes(dir.File("file"), "");
    EXPECT_FALSE(PrepareDataFolder(blocked));
    const DataPlace taken{dir.File("taken"), dir.File("taken/murvo"), false};
    WriteBytes(dir.File("taken"), "");
    EXPECT_FALSE(PrepareDataFolder(taken));
    // No home to put it in.
    EXPECT_FALSE(PrepareDataFolder(DataPlace{{}, {}, false}));
}

TEST(StorageDataPlace, TheShippedFilesLieBesideTheProgramOrInItsPrefixsShareFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // made under the test's folder
        const char* exe;
        const char* want;
    } cases[] = {
        {"portable folder with its sound", {"dist/Sample.wav"}, "dist/murvo", "dist"},
        {"installed", {"usr/share/murvo/Sample.wav"}, "usr/bin/murvo", "usr/share/murvo"},
        {"a bin folder that holds the sound",
         {"usr/bin/Sample.wav", "usr/share/murvo/Sample.wav"},
         "usr/bin/murvo",
         "usr/bin"},
        {"a bin folder without a share folder", {"usr/bin/other"}, "usr/bin/murvo", "usr/bin"},
        {"share folder beside a folder not named bin",
         {"opt/share/murvo/Sample.wav"},
         "opt/murvo-bin/murvo",
         "opt/murvo-bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const std::string& f : c.files) {
            std::filesystem::create_directories(std::filesystem::path(dir.File(f)).parent_path());
            WriteBytes(dir.File(f), "");
        }
        std::filesystem::create_directories(std::filesystem::path(dir.File(c.exe)).parent_path());
        EXPECT_EQ(ProgramFilesFolder(dir.File(c.exe)), dir.File(c.want));
    }
}
