// The import of other timers' files, end to end: murvo-cli import of a
// csTimer backup, a csTimer CSV and a Twisty Timer backup of 100 000 and
// 1 000 000 solves into an empty program folder, each in a process of its
// own. Prints the wall time, the processor time (user and system; on a busy
// machine the wall time also holds the waits for the disk's syncs) and the
// peak memory of each next to the file's size; the goals are under 2 s for
// 100 000 solves and under 20 s for a million.
//
//   bench_import [path/to/murvo-cli] [solves...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef MURVO_CLI_PATH
#define MURVO_CLI_PATH "murvo-cli"
#endif

namespace {

namespace fs = std::filesystem;

struct Solve {
    long long raw;  // ms
    int penalty;    // 0, 2000 or -1
    std::string scramble;
    long long date;  // Unix seconds
};

std::vector<Solve> MakeSolves(std::size_t n) {
    std::mt19937 rng(12345);
    const char* faces[] = {"R", "L", "U", "D", "F", "B"};
    const char* turns[] = {"", "'", "2"};
    std::vector<Solve> out;
    out.reserve(n);
    long long date = 1600000000;
    for (std::size_t i = 0; i < n; ++i) {
        Solve s;
        s.raw = 7000 + static_cast<long long>(rng() % 20000);
        const unsigned r = rng() % 100;
        s.penalty = r < 3 ? -1 : r < 8 ? 2000 : 0;
        int last = -1;
        for (int m = 0; m < 20; ++m) {
            int f = static_cast<int>(rng() % 6);
            while (f == last) f = static_cast<int>(rng() % 6);
            last = f;
            if (m) s.scramble += ' ';
            s.scramble += faces[f];
            s.scramble += turns[rng() % 3];
        }
        date += 20 + static_cast<long long>(rng() % 60);
        s.date = date;
        out.push_back(std::move(s));
    }
    return out;
}

// export.js: JSON.stringify of the sessions, then the properties.
std::string CsTimerBackup(const std::vector<Solve>& solves) {
    std::string out = "{\"session1\":[";
    for (std::size_t i = 0; i < solves.size(); ++i) {
        const Solve& s = solves[i];
        if (i) out += ',';
        out += "[[" + std::to_string(s.penalty) + "," + std::to_string(s.raw) + "],\"" +
               s.scramble + "\",\"\"," + std::to_string(s.date) + "]";
    }
    out +=
        "],\"properties\":{\"sessionData\":\"{\\\"1\\\":{\\\"name\\\":1,\\\"opt\\\":{}}}\","
        "\"sessionN\":1}}";
    return out;
}

std::string Shown(long long ms) {
    char buf[32];
    const long long cs = ms / 10;
    if (cs >= 6000)
        std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", cs / 6000, cs / 100 % 60, cs % 100);
    else
        std::snprintf(buf, sizeof buf, "%lld.%02lld", cs / 100, cs % 100);
    return buf;
}

// stats.js exportCSV: the shown time, the raw time in P.1, CRLF between rows.
std::string CsTimerCsv(const std::vector<Solve>& solves) {
    std::string out = "No.;Time;Comment;Scramble;Date;P.1";
    for (std::size_t i = 0; i < solves.size(); ++i) {
        const Solve& s = solves[i];
        const std::string time = s.penalty < 0   ? "DNF(" + Shown(s.raw) + ")"
                                 : s.penalty > 0 ? Shown(s.raw + s.penalty) + "+"
                                                 : Shown(s.raw);
        char date[32];
        const std::time_t t = static_cast<std::time_t>(s.date);
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &tm);
        out += "\r\n" + std::to_string(i + 1) + ";" + time + ";;" + s.scramble + ";" + date + ";" +
               Shown(s.raw);
    }
    return out;
}

// MainActivity.ExportSolves (backup): every field in quotes, ';' between.
std::string TwistyBackup(const std::vector<Solve>& solves) {
    std::string out = "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";
    for (const Solve& s : solves) {
        const long long time = s.raw + (s.penalty > 0 ? 2000 : 0);
        const int penalty = s.penalty < 0 ? 2 : s.penalty > 0 ? 1 : 0;
        out += "\"333\";\"Normal\";\"" + std::to_string(time) + "\";\"" +
               std::to_string(s.date * 1000) + "\";\"" + s.scramble + "\";\"" +
               std::to_string(penalty) + "\";\"\"\n";
    }
    return out;
}

struct Run {
    bool ok = false;
    double seconds = 0;     // wall clock
    double cpuSeconds = 0;  // user and system: what a busy machine's waits leave out
    long peakKb = 0;
};

Run Import(const std::string& cli, const fs::path& folder, const fs::path& file) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execl(cli.c_str(), cli.c_str(), "import", folder.c_str(), "3", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakKb = usage.ru_maxrss;
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cli = argc > 1 ? argv[1] : MURVO_CLI_PATH;
    std::vector<std::size_t> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::strtoull(argv[i], nullptr, 10));
    if (counts.empty()) counts = {100000, 1000000};

    char pattern[] = "/tmp/murvo-import-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    std::printf(
        "murvo-cli import into an empty 3x3x3 page (goals: 100 000 under 2 s, "
        "1 000 000 under 20 s)\n");
    std::printf("%-16s %9s %9s %9s %9s %10s\n", "file", "solves", "file MB", "seconds", "cpu s",
                "peak MB");
    bool allOk = true;
    for (const std::size_t n : counts) {
        const std::vector<Solve> solves = MakeSolves(n);
        const struct {
            const char* name;
            std::string (*write)(const std::vector<Solve>&);
        } formats[] = {{"csTimer backup", CsTimerBackup},
                       {"csTimer CSV", CsTimerCsv},
                       {"Twisty Timer", TwistyBackup}};
        for (const auto& f : formats) {
            const fs::path folder = work / "dist";
            fs::remove_all(folder);
            fs::create_directories(folder);
            const fs::path file = work / "solves.txt";
            {
                const std::string text = f.write(solves);
                std::ofstream(file, std::ios::binary) << text;
            }
            const Run r = Import(cli, folder, file);
            allOk = allOk && r.ok;
            std::printf("%-16s %9zu %9.1f %9.2f %9.2f %10.1f%s\n", f.name, n,
                        static_cast<double>(fs::file_size(file)) / 1e6, r.seconds, r.cpuSeconds,
                        static_cast<double>(r.peakKb) / 1024.0, r.ok ? "" : "  (failed)");
            std::fflush(stdout);
        }
    }
    fs::remove_all(work);
    return allOk ? 0 : 1;
}
