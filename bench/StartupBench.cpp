// Times programs from their process start to their exit, and reads their peak resident
// memory, running them in turn so that all see the same machine. Prints "name value" lines:
// the median time and the largest peak of each, then the time ratio of the first to each of
// the others. Usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): posix_spawn wants it

namespace {

struct Run {
    double milliseconds = 0;
    long peakKibibytes = 0;
};

auto runOnce(const char* program) -> Run
{
    std::array<char*, 2> arguments = {const_cast<char*>(program), nullptr}; // NOLINT: the C interface
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", program, status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(ended - started).count(), usage.ru_maxrss};
}

auto median(std::vector<double> values) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    if (argc < 6 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::pair<const char*, const char*>> programs;
    for (int argument = 2; argument + 1 < argc; argument += 2) {
        programs.emplace_back(argv[argument], argv[argument + 1]);
    }
    std::vector<std::vector<double>> times(programs.size());
    std::vector<long> peaks(programs.size(), 0);
    for (const auto& [name, program] : programs) {
        runOnce(program); // once before counting, so all start with warm file caches
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t which = 0; which < programs.size(); ++which) {
            const Run result = runOnce(programs.at(which).second);
            times.at(which).push_back(result.milliseconds);
            peaks.at(which) = std::max(peaks.at(which), result.peakKibibytes);
        }
    }
    for (std::size_t which = 0; which < programs.size(); ++which) {
        std::printf("%s_start_to_exit_ms %.1f\n%s_peak_resident_mib %.1f\n", programs.at(which).first,
            median(times.at(which)), programs.at(which).first, static_cast<double>(peaks.at(which)) / 1024.0);
    }
    for (std::size_t which = 1; which < programs.size(); ++which) {
        std::printf("%s_to_%s_start_ratio %.2f\n", programs.front().first, programs.at(which).first,
            median(times.front()) / median(times.at(which)));
    }
    return 0;
}
