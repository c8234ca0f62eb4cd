#include "CpuTime.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace lamha::bench {

auto cpuTimeOfProcess(pid_t process) -> std::chrono::nanoseconds
{
    std::chrono::nanoseconds total{0};
    std::error_code error;
    const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(process) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedule(task.path() / "schedstat");
        long long running = 0; // the first field: time spent on a processor, in nanoseconds
        if (schedule >> running) {
            total += std::chrono::nanoseconds(running);
        }
    }
    return total;
}

} // namespace lamha::bench
