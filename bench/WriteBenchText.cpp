// Writes the benchmark's text in UTF-8 to standard output, so that other word counters can be
// timed on exactly the same words. The argument is the size in MiB of UTF-16.
#include "BenchText.h"

#include <cstdio>
#include <cstdlib>
#include <string>

auto main(int argc, char** argv) -> int
{
    constexpr std::size_t kMebibyte = std::size_t{1} << 20U;
    const std::size_t mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const std::string bytes = lamha::bench::toUtf8(lamha::bench::makeBenchText(mebibytes * kMebibyte / 2));
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? EXIT_SUCCESS : EXIT_FAILURE;
}
