// Times the program's CountWords against the plainest one-pass loop that counts the same
// words, on the same UTF-16 text in memory: the article text of BenchText at sizes from a
// short passage to 64 MiB, and a text with a hyphen every few characters, the case where
// CountWords' blocks cannot be counted at once. Both counters must agree on every text
// first: a benchmark of a counter that counts wrong is void.
#include "BenchText.h"
#include "CountWords.h"
#include "PlainWordCount.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr std::size_t kKibibyte = std::size_t{1} << 10U;

// Hyphens inside words, between them and at line ends, several in every 64 characters.
auto hyphenatedText(std::size_t units) -> std::u16string
{
    std::u16string text;
    while (text.size() < units) {
        text += u"كتاب-جديد - قراءة-\r\nسريعة -- ";
    }
    return text;
}

enum class Text { Article, Hyphenated };

// The arguments are the text's size in KiB of UTF-16 (two bytes a character) and its kind.
template <auto Counter> void countWords(benchmark::State& state)
{
    const auto units = static_cast<std::size_t>(state.range(0)) * kKibibyte / sizeof(char16_t);
    const std::u16string text = static_cast<Text>(state.range(1)) == Text::Article ? lamha::bench::makeBenchText(units)
                                                                                   : hyphenatedText(units);
    const std::int32_t program = lamha::CountWords(text);
    const std::int32_t plain = lamha::bench::plainWordCount(text);
    if (program != plain) {
        std::cerr << "CountWords gives " << program << " words, the plain loop " << plain << '\n';
        std::abort();
    }
    std::int32_t words = 0;
    for (auto _ : state) {
        words = Counter(text);
        benchmark::DoNotOptimize(words);
    }
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.SetBytesProcessed(iterations * static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
    state.SetItemsProcessed(iterations * static_cast<std::int64_t>(text.size()));
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["words"] = static_cast<double>(words);
}

void texts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"KiB", "hyphenated"});
    for (const std::int64_t kibibytes : {4, 64, 1024, 8 * 1024, 64 * 1024}) {
        benchmark->Args({kibibytes, static_cast<std::int64_t>(Text::Article)});
    }
    benchmark->Args({1024, static_cast<std::int64_t>(Text::Hyphenated)});
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(countWords<lamha::CountWords>)->Name("CountWords")->Apply(texts);
BENCHMARK(countWords<lamha::bench::plainWordCount>)->Name("plain_loop")->Apply(texts);

} // namespace

BENCHMARK_MAIN();
