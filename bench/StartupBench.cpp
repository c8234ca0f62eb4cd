// Times programs from their process start to their exit, and reads their peak resident
// memory, running them in turn so that all see the same machine. Prints "name value" lines:
// the median time and the largest peak of each, then the time ratio of the first to each of
// the others. Usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]
#include "Figures.h"
#include "WholeNumber.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// POSIX hands the environment on to posix_spawn only through this global, writable by its own
// definition; glibc declares it as well, but only for _GNU_SOURCE, so it is declared here.
// NOLINTNEXTLINE(readability-redundant-declaration,cppcoreguidelines-avoid-non-const-global-variables)
extern char** environ;

namespace {

struct Run {
    double milliseconds = 0;
    long peakKibibytes = 0;
};

auto runOnce(const char* program) -> Run
{
    // posix_spawn takes writable arguments; a copy spares casting the name's constness away.
    std::string name(program);
    const std::array<char*, 2> arguments = {name.data(), nullptr};
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments.data(), environ) != 0) {
        std::cerr << "cannot start " << program << '\n';
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::cerr << "cannot wait for " << program << '\n';
        std::exit(1);
    }
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << program << " ended with status " << status << '\n';
        std::exit(1);
    }
    // glibc declares ru_maxrss in an anonymous union with a word of the kernel's size.
    const long peak = usage.ru_maxrss; // NOLINT(cppcoreguidelines-pro-type-union-access)
    return {std::chrono::duration<double, std::milli>(ended - started).count(), peak};
}

auto median(std::vector<double> values) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const auto runsAsked = argc > 1 ? lamha::bench::wholeNumber<int>(argv[1]) : std::nullopt;
    if (argc < 6 || argc % 2 != 0 || !runsAsked) {
        std::cerr << "usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]\n";
        return 2;
    }
    const int runs = std::max(1, *runsAsked);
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
        const std::string name = programs.at(which).first;
        lamha::bench::printFigure(name + "_start_to_exit_ms", median(times.at(which)), 1);
        lamha::bench::printFigure(name + "_peak_resident_mib", static_cast<double>(peaks.at(which)) / 1024.0, 1);
    }
    for (std::size_t which = 1; which < programs.size(); ++which) {
        const std::string pair = std::string(programs.front().first) + "_to_" + programs.at(which).first;
        lamha::bench::printFigure(pair + "_start_ratio", median(times.front()) / median(times.at(which)), 2);
    }
    return 0;
}
