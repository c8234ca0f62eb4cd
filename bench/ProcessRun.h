#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lamha::bench {

// One run of a program, started with posix_spawn and waited for with wait4: when it was
// started and when it had ended, as the steady clock (CLOCK_MONOTONIC, the same in every
// process) gives them, the processor time and peak memory the kernel counted for it, and what
// it wrote to standard output.
struct ProcessRun {
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point ended;
    std::chrono::nanoseconds processorTime{0}; // user and system, all its threads
    long peakResidentKibibytes = 0;
    std::string output;
};

// Runs the program (arguments[0], a path) with the given arguments and this environment, its
// standard input read from inputPath, its standard output kept, and waits for it to end.
// Ends this process with a message when the program cannot start or fails: a benchmark of a
// failing program measures nothing.
auto runProcess(const std::vector<std::string>& arguments, const std::string& inputPath = "/dev/null") -> ProcessRun;

} // namespace lamha::bench
