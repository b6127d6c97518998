#include "storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/FilePaths.h"

namespace murvo {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool Absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

DataPlace ChooseDataPlace(std::string_view executablePath, const char* xdgDataHome,
                          const char* home) {
    const std::string exeFolder = FolderOf(executablePath);
    const bool holdsFiles =
        Exists(SettingsPath(executablePath)) || Exists(RecordDataPath(executablePath));
    if (holdsFiles || access(exeFolder.c_str(), W_OK) == 0)
        return {exeFolder, std::string(executablePath), true};

    std::string dataHome;
    if (Absolute(xdgDataHome))
        dataHome = WithoutTrailingSlashes(xdgDataHome);
    else if (Absolute(home))
        dataHome = WithoutTrailingSlashes(home) + "/.local/share";
    else
        return {{}, {}, false};
    const std::string folder = (dataHome == "/" ? "" : dataHome) + "/murvo";
    return {folder, folder + "/" + NameOf(executablePath), false};
}

DataPlace ChooseDataPlace(std::string_view executablePath) {
    const char* home = std::getenv("HOME");
    std::string fromPasswd;
    if (!Absolute(home)) {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
            found->pw_dir)
            fromPasswd = found->pw_dir;
        home = fromPasswd.c_str();
    }
    return ChooseDataPlace(executablePath, std::getenv("XDG_DATA_HOME"), home);
}

FileResult PrepareDataFolder(const DataPlace& place) {
    if (place.Portable) return FileResult::Success(place.Folder);
    if (place.Folder.empty())
        return FileResult::Failure(place.Folder, "ホームフォルダーが分かりません");
    // Each missing folder on the way is made private too (0700), as desktop
    // programs make their data folders.
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = place.Folder.find('/', slash + 1);
        const std::string part = place.Folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return FileResult::Failure(part, std::strerror(errno));
    }
    if (!IsFolder(place.Folder))
        return FileResult::Failure(place.Folder, "フォルダーではありません");
    return FileResult::Success(place.Folder);
}

std::string ProgramFilesFolder(std::string_view executablePath) {
    const std::string exeFolder = FolderOf(executablePath);
    if (Exists(exeFolder + "/Sample.wav")) return exeFolder;
    if (NameOf(exeFolder) == "bin") {
        const std::string shared = FolderOf(exeFolder) + "/share/murvo";
        if (IsFolder(shared)) return shared;
    }
    return exeFolder;
}

}  // namespace murvo
