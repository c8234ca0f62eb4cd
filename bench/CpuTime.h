#pragma once

#include <sys/types.h>

#include <chrono>

namespace lamha::bench {

// The processor time a process has used so far, all its threads together, to the nanosecond
// (the scheduler's own account in /proc/<pid>/task/<tid>/schedstat, finer than getrusage's
// clock ticks). Zero when the process is gone.
auto cpuTimeOfProcess(pid_t process) -> std::chrono::nanoseconds;

} // namespace lamha::bench
