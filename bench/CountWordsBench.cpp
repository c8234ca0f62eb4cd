#include "BenchText.h"
#include "CountWords.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20U;

// The argument is the text's size in MiB of UTF-16.
void countWordsInArabicText(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * kMebibyte;
    const std::u16string text = lamha::bench::makeBenchText(bytes / sizeof(char16_t));
    std::int32_t words = 0;
    while (state.KeepRunning()) {
        words = lamha::CountWords(text);
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
    state.counters["words"] = static_cast<double>(words);
}

BENCHMARK(countWordsInArabicText)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
