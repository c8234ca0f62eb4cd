#pragma once

#include <sys/types.h>

#include <chrono>

namespace lamha::bench {

// The processor time a process has used so far, all its threads together, those that have
// ended included, to the nanosecond (the kernel's process clock, finer than the clock ticks of
// /proc/<pid>/stat). Zero when the process is gone or its clock cannot be read.
auto cpuTimeOfProcess(pid_t process) -> std::chrono::nanoseconds;

} // namespace lamha::bench
