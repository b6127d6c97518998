#include "storage/ScrambleFile.h"

#include "storage/IniFile.h"

namespace murvo {

SavedScramble ReadScrambleFile(const std::string& path, PuzzleKind kind) {
    IniFile ini;
    ini.Load(path);
    const std::string section = FileSection(kind);
    return {ini.ReadString(section, "NAME", ""), ini.ReadString(section, "SCRAMBLE", "")};
}

FileResult WriteScrambleFile(const std::string& path, PuzzleKind kind, std::string_view userName,
                             std::string_view scramble) {
    FileBytes file = ReadWholeFile(path);
    if (file.Status == ReadStatus::Unreadable) return FileResult::Failure(path, file.Reason);
    IniFile ini;
    ini.Parse(file.Bytes());
    const std::string section = FileSection(kind);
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
