// murvo-cli: nets, scrambles (random-move and random-state), reminder texts
// and solve exports from the logic library, the decoding of a recorded
// stack-timer signal, and the program's data folder, for scripts, checks and
// backups.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/HistoryCommands.h"
#include "cube/Notation.h"
#include "cube/Random.h"
#include "cube/RandomState.h"
#include "cube/ScrambleGenerator.h"
#include "jscc/Reminder.h"
#include "model/FaceletState.h"
#include "stackmat/StackmatRecording.h"
#include "storage/Cp932.h"
#include "storage/DataFolder.h"
#include "storage/FilePaths.h"
#include "storage/SafeFile.h"
#include "storage/WaveInput.h"

namespace {

constexpr int kUsageError = 2;

struct UsageError {
    std::string message;
};

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int ParseOrder(std::string_view text) {
    const auto order = ParseInt(text);
    if (!order || *order < 2 || *order > 5)
        throw UsageError{"wrong order \"" + std::string(text) + "\": use 2, 3, 4 or 5"};
    return *order;
}

int ParseBounded(std::string_view what, std::string_view text, int low, int high) {
    const auto value = ParseInt(text);
    if (!value || *value < low || *value > high)
        throw UsageError{"wrong " + std::string(what) + " \"" + std::string(text) + "\": use " +
                         std::to_string(low) + " to " + std::to_string(high)};
    return *value;
}

int DefaultLength(int order) { return order == 4 ? 40 : order == 5 ? 60 : 25; }

// net ORDER SCRAMBLE [--no-slices]
void RunNet(const std::vector<std::string_view>& args) {
    std::vector<std::string_view> plain;
    murvo::SliceRule slices = murvo::SliceRule::Expand;
    for (std::string_view a : args) {
        if (a == "--no-slices") {
            slices = murvo::SliceRule::Ignore;
        } else if (a.starts_with("--")) {
            throw UsageError{"unknown option \"" + std::string(a) + "\" for net"};
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() != 2) throw UsageError{"usage: murvo-cli net ORDER SCRAMBLE [--no-slices]"};
    murvo::FaceletState state(ParseOrder(plain[0]));
    murvo::ApplyScramble(state, plain[1], slices);
    std::string digits;
    for (uint8_t c : state.Cells()) digits += static_cast<char>('0' + c);
    std::puts(digits.c_str());
}

// scramble ORDER [--length N | --random-state] [--count K]
void RunScramble(const std::vector<std::string_view>& args) {
    constexpr const char* kUsage =
        "usage: murvo-cli scramble ORDER [--length N | --random-state] [--count K]";
    if (args.empty()) throw UsageError{kUsage};
    const int order = ParseOrder(args[0]);
    std::optional<int> length;
    int count = 1;
    bool randomState = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--random-state") {
            randomState = true;
            continue;
        }
        if (args[i] != "--length" && args[i] != "--count")
            throw UsageError{"unknown option \"" + std::string(args[i]) + "\" for scramble"};
        if (i + 1 == args.size()) throw UsageError{std::string(args[i]) + " needs a value"};
        if (args[i] == "--length") length = ParseBounded("length", args[i + 1], 0, 99);
        if (args[i] == "--count") count = ParseBounded("count", args[i + 1], 0, 1000000);
        ++i;
    }
    if (randomState && length) throw UsageError{"--random-state takes no --length"};
    if (randomState && !murvo::HasRandomState(order))
        throw UsageError{"random-state scrambles are for orders 2 and 3"};
    if (randomState) {
        murvo::RandomSource random = murvo::RandomSource::FromClock();
        for (int k = 0; k < count; ++k)
            std::puts(murvo::MakeRandomStateScramble(order, random).Text.c_str());
        return;
    }
    for (int k = 0; k < count; ++k)
        std::puts(murvo::GenerateScramble(order, length.value_or(DefaultLength(order))).c_str());
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80                   ? 1
                   : (c >= 0xC2 && c <= 0xDF) ? 2
                   : (c >= 0xE0 && c <= 0xEF) ? 3
                   : (c >= 0xF0 && c <= 0xF4) ? 4
                                              : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// reminder [FILE]: the scrambles an import of the text would take.
void RunReminder(const std::vector<std::string_view>& args) {
    if (args.size() > 1) throw UsageError{"usage: murvo-cli reminder [FILE]"};
    std::string bytes;
    if (args.empty()) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
            bytes.append(buffer, n);
    } else {
        const std::string path(args[0]);
        const murvo::FileBytes file = murvo::ReadWholeFile(path);
        if (file.Status == murvo::ReadStatus::Missing)
            throw UsageError{"no such file \"" + path + "\""};
        if (file.Status != murvo::ReadStatus::Read)
            throw UsageError{"cannot read \"" + path + "\": " + file.Reason};
        bytes.assign(file.Bytes());
    }
    // Reminders are Shift_JIS; a text already in UTF-8 is taken as it is.
    const std::string text = IsValidUtf8(bytes) ? bytes : murvo::Cp932ToUtf8(bytes);
    for (const std::string& scramble : murvo::ParseReminderText(text)) {
        std::fwrite(scramble.data(), 1, scramble.size(), stdout);
        std::fputc('\n', stdout);
    }
}

// stackmat FILE.wav: one line per change of the timer's state, "SECONDS NAME MS":
// a status heard (a start is "running", a stop "stopped" with its time, a reset
// "idle"), and "lost" with the last time heard when no packet came for a second.
// The first status heard after a loss is printed again: the signal is back.
// The file is read a piece at a time.
void RunStackmat(const std::vector<std::string_view>& args) {
    if (args.size() != 1) throw UsageError{"usage: murvo-cli stackmat FILE.wav"};
    const std::string path(args[0]);
    murvo::WaveReader wave = murvo::OpenWaveFile(path);
    if (!wave.Ok()) throw UsageError{path + ": " + wave.Reason()};
    if (!murvo::IsRecordingFormat(wave.Format()))
        throw UsageError{path + ": its format (" + std::to_string(wave.Format().sampleRate) +
                         " Hz, " + std::to_string(wave.Format().channels) +
                         " channels) is not one of a sound card: 8 to 192 kHz, 1 to 16 channels"};
    murvo::RecordingDecoder decoder(wave.Format());
    std::optional<murvo::StackmatReading> heard;  // while connected
    uint32_t lastMs = 0;
    const auto print = [](uint64_t atMs, std::string_view name, uint32_t ms) {
        std::printf("%llu.%03llu %.*s %u\n", static_cast<unsigned long long>(atMs / 1000),
                    static_cast<unsigned long long>(atMs % 1000), int(name.size()), name.data(),
                    static_cast<unsigned>(ms));
    };
    const auto show = [&](const std::vector<murvo::StackmatChange>& changes) {
        for (const murvo::StackmatChange& c : changes) {
            if (!c.reading.connected) {
                if (heard) print(c.atMs, "lost", lastMs);
                heard.reset();
            } else {
                if (!heard || heard->status != c.reading.status)
                    print(c.atMs, murvo::StatusName(c.reading.status), c.reading.timeMs);
                heard = c.reading;
                lastMs = c.reading.timeMs;
            }
        }
    };
    for (auto samples = wave.Next(); !samples.empty(); samples = wave.Next())
        show(decoder.Feed(samples));
    if (!wave.Ok()) throw UsageError{path + ": " + wave.Reason()};
    show(decoder.Finish());
}

// where: the folder the program beside this command keeps its data in, by the
// same rule as the program (the command lies in the program's folder).
void RunWhere(const std::vector<std::string_view>& args) {
    if (!args.empty()) throw UsageError{"usage: murvo-cli where"};
    const std::string self = murvo::RunningExecutablePath();
    if (self.empty()) throw murvo::cli::CommandError{1, "cannot find the command's own file"};
    const murvo::DataPlace place =
        murvo::ChooseDataPlace(self.substr(0, self.rfind('/')) + "/murvo");
    if (place.Folder.empty()) throw murvo::cli::CommandError{1, "no home folder for the data"};
    std::printf("%s\n", place.Folder.c_str());
}

void Run(const std::vector<std::string_view>& args) {
    const std::vector<std::string_view> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (!args.empty() && args[0] == "net") return RunNet(rest);
    if (!args.empty() && args[0] == "scramble") return RunScramble(rest);
    if (!args.empty() && args[0] == "reminder") return RunReminder(rest);
    if (!args.empty() && args[0] == "stackmat") return RunStackmat(rest);
    if (!args.empty() && args[0] == "export") return murvo::cli::RunExport(rest);
    if (!args.empty() && args[0] == "import") return murvo::cli::RunImport(rest);
    if (!args.empty() && args[0] == "records") return murvo::cli::RunRecords(rest);
    if (!args.empty() && args[0] == "where") return RunWhere(rest);
    throw UsageError{
        "usage: murvo-cli net ORDER SCRAMBLE [--no-slices] | "
        "murvo-cli scramble ORDER [--length N | --random-state] [--count K] | "
        "murvo-cli reminder [FILE] | "
        "murvo-cli stackmat FILE.wav | "
        "murvo-cli export DIR PAGE --format cstimer|csv [--output FILE] | "
        "murvo-cli import DIR PAGE FILE [--force] [--all-events] | murvo-cli records DIR | "
        "murvo-cli where"};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "murvo-cli: %s\n", e.message.c_str());
        return kUsageError;
    } catch (const murvo::cli::CommandError& e) {
        std::fprintf(stderr, "murvo-cli: %s\n", e.Message.c_str());
        return e.Status;
    }
    return 0;
}
