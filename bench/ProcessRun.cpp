#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <iostream>

// POSIX hands the environment on to posix_spawn only through this global, writable by its own
// definition; glibc declares it as well, but only for _GNU_SOURCE, so it is declared here.
// NOLINTNEXTLINE(readability-redundant-declaration,cppcoreguidelines-avoid-non-const-global-variables)
extern char** environ;

namespace lamha::bench {
namespace {

[[noreturn]] void fail(const std::string& program, const std::string& what)
{
    std::cerr << program << ": " << what << '\n';
    std::exit(EXIT_FAILURE);
}

} // namespace

auto runProcess(const std::vector<std::string>& arguments, const std::string& inputPath) -> ProcessRun
{
    const std::string& program = arguments.at(0);
    // posix_spawn takes writable arguments; copies spare casting the names' constness away.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argumentPointers;
    argumentPointers.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        argumentPointers.push_back(argument.data());
    }
    argumentPointers.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        fail(program, "no pipe for its output");
    }
    posix_spawn_file_actions_t actions{};
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);

    ProcessRun run;
    pid_t child = 0;
    run.started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argumentPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        fail(program, "cannot start");
    }
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        run.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        fail(program, "cannot wait for it");
    }
    run.ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(program, "ended with status " + std::to_string(status));
    }
    const auto toNanoseconds = [](const timeval& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    run.processorTime = toNanoseconds(usage.ru_utime) + toNanoseconds(usage.ru_stime);
    // glibc declares ru_maxrss in an anonymous union with a word of the kernel's size.
    run.peakResidentKibibytes = usage.ru_maxrss; // NOLINT(cppcoreguidelines-pro-type-union-access)
    return run;
}

} // namespace lamha::bench
