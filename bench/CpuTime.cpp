/*
 * Reads another process's processor time in two steps: its pid gives a clock, and the clock gives
 * the time.
 */
#include "CpuTime.h"

#include <ctime>

namespace lamha::bench {

auto cpuTimeOfProcess(pid_t process) -> std::chrono::nanoseconds
{
    clockid_t clock{};
    timespec used{};
    // The order matters: clock names the process's clock only once the first call has returned 0.
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::chrono::nanoseconds{0};
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

} // namespace lamha::bench
