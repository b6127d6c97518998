#include "storage/ScrambleFile.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "storage/ErrorText.h"
#include "storage/IniFile.h"

namespace murvo {

namespace {

std::string PuzzleName(PuzzleKind kind) {
    const std::string n = std::to_string(CubeOrder(kind));
    return n + "x" + n + "x" + n;
}

// Why a file picked in a dialog is not taken, judged from stat alone so that
// a pipe is never opened; empty when it is a regular file of sensible size.
// A missing file passes: the caller decides what that means.
std::string RefusalOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) return ErrorText(EISDIR);
    if (!S_ISREG(st.st_mode)) return "通常のファイルではありません";
    if (static_cast<unsigned long long>(st.st_size) > kMaxScrambleFileBytes)
        return "スクランブルファイルとしては大きすぎます（" + std::to_string(st.st_size) +
               " バイト）";
    return {};
}

// Whether the INI layer keeps every line of the text: blank lines, comments,
// sections and keys. A report or any other text has lines it would drop.
bool EveryLineIsIni(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            line = line.substr(first);
            const bool comment = line[0] == ';' || line[0] == '#';
            const bool section = line[0] == '[' && line.find(']') != std::string_view::npos;
            const bool key = line.find('=') != std::string_view::npos && line[0] != '=';
            if (!comment && !section && !key) return false;
        }
        start = end + 1;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea);
    const auto cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace

ScrambleLoad LoadScrambleFile(const std::string& path, PuzzleKind kind) {
    ScrambleLoad load;
    load.Result = FileResult::Success(path);
    if (std::string why = RefusalOf(path); !why.empty()) {
        load.Result = FileResult::ReadFailure(path, std::move(why));
        return load;
    }
    FileBytes file = ReadWholeFile(path);
    if (file.Status != ReadStatus::Read) {
        load.Result = FileResult::ReadFailure(
            path, file.Status == ReadStatus::Missing ? ErrorText(ENOENT) : file.Reason);
        return load;
    }
    IniFile ini;
    ini.Parse(file.Bytes());
    const std::string section = FileSection(kind);
    load.HasSection = ini.HasSection(section);
    load.Scramble = {ini.ReadString(section, "NAME", ""), ini.ReadString(section, "SCRAMBLE", "")};
    return load;
}

std::string NoSectionMessage(const std::string& path, PuzzleKind kind) {
    return "ファイル「" + path + "」には" + PuzzleName(kind) + "のスクランブルがありません。";
}

FileResult SaveScrambleFile(const std::string& path, PuzzleKind kind, std::string_view userName,
                            std::string_view scramble, const std::vector<std::string>& reserved) {
    for (const std::string& own : reserved)
        if (SameFile(path, own))
            return FileResult::Failure(path, "Ralvenixが使うファイルには保存できません");
    if (std::string why = RefusalOf(path); !why.empty())
        return FileResult::Failure(path, std::move(why));
    FileBytes file = ReadWholeFile(path);
    if (file.Status == ReadStatus::Unreadable) return FileResult::Failure(path, file.Reason);
    if (!EveryLineIsIni(file.Bytes()))
        return FileResult::Failure(
            path, "スクランブルファイルではありません（INI形式でない行があります）");
    IniFile ini;
    ini.Parse(file.Bytes());
    const std::string section = FileSection(kind);
    for (const std::string& key : ini.Keys(section))
        if (strcasecmp(key.c_str(), "NAME") != 0 && strcasecmp(key.c_str(), "SCRAMBLE") != 0)
            return FileResult::Failure(path, "スクランブルファイルではありません（[" + section +
                                                 "] に " + key + " があります）");
    ini.WriteString(section, "NAME", userName);
    ini.WriteString(section, "SCRAMBLE", scramble);
    return ini.Save(path);
}

ScrambleDialogSpec ScrambleDialogFor(PuzzleKind kind) {
    const std::string n = std::to_string(CubeOrder(kind));
    const std::string cube = n + "x" + n + "x" + n;
    const std::string ext = "s" + n + "x";
    const std::string data = n + "x" + n;
    const std::string all = "|すべてのファイル (*.*)|*.*";
    return {ext, cube + "スクランブル (*." + ext + ")|*." + ext + all,
            cube + "スクランブル (*." + ext + ";*." + data + ")|*." + ext + ";*." + data + all};
}

}  // namespace murvo
