// Writes the benchmark's text to standard output, so that other word counters can be timed on
// exactly the same words: in UTF-8 for tools that read bytes, or in UTF-16 in the machine's
// byte order, as the program holds it. The arguments are the size in MiB of UTF-16 and the
// encoding. Usage: write_bench_text MIB [utf8 | utf16]
#include "BenchText.h"
#include "WholeNumber.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

auto main(int argc, char** argv) -> int
{
    constexpr std::size_t kMebibyte = std::size_t{1} << 20U;
    const auto mebibytes = argc > 1 ? lamha::bench::wholeNumber<std::size_t>(argv[1]) : std::nullopt;
    const std::string_view encoding = argc > 2 ? argv[2] : "utf8";
    if (!mebibytes || (encoding != "utf8" && encoding != "utf16")) {
        std::cerr << "usage: write_bench_text MIB [utf8 | utf16]\n";
        return 2;
    }
    const std::u16string text = lamha::bench::makeBenchText(*mebibytes * kMebibyte / sizeof(char16_t));
    if (encoding == "utf16") {
        const std::size_t written = std::fwrite(text.data(), sizeof(char16_t), text.size(), stdout);
        return written == text.size() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const std::string bytes = lamha::bench::toUtf8(text);
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? EXIT_SUCCESS : EXIT_FAILURE;
}
