#pragma once

#include <string>
#include <string_view>
#include <vector>

// murvo-cli export and import: a cube page's solves in the program's folder,
// to and from other timers' files.
namespace murvo::cli {

inline constexpr int kFileError = 1;    // a file of the program could not be read or written
inline constexpr int kBadInput = 2;     // wrong arguments or a file with a bad row
inline constexpr int kProgramRuns = 3;  // the program holds its lock

struct CommandError {
    int Status;
    std::string Message;
};

// export DIR PAGE --format cstimer|csv [--output FILE]
void RunExport(const std::vector<std::string_view>& args);
// import DIR PAGE FILE [--force] [--all-events]: a record file read only in
// part is replaced only with --force; the page's cube's other events
// (csTimer's blindfolded, fewest-moves, ... sessions) only with --all-events.
void RunImport(const std::vector<std::string_view>& args);
// records DIR: the record data file as the program's next start reads it
// (the solves a session left in its journal folded in), written to stdout.
void RunRecords(const std::vector<std::string_view>& args);

}  // namespace murvo::cli
