/*
 * Looks a field up in the kernel's status text, line by line, and converts its figure.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace lamha::bench {
namespace {

constexpr double kKibibytesPerMebibyte = 1024.0;

} // namespace

auto statusKibibytes(const char* field) -> double
{
    std::ifstream status("/proc/self/status");
    // The colon makes the whole name match, not just the start of a longer one.
    const std::string key = std::string(field) + ':';
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) {
            std::istringstream figure(line.substr(key.size()));
            double kibibytes = 0;
            // Extraction skips the padding and stops before the unit: "VmRSS:  2048 kB" gives
            // 2048, which is 2 MiB.
            figure >> kibibytes;
            return kibibytes;
        }
    }
    return 0;
}

auto statusMebibytes(const char* field) -> double
{
    return statusKibibytes(field) / kKibibytesPerMebibyte;
}

} // namespace lamha::bench
