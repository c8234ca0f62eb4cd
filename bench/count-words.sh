#!/usr/bin/env bash
# Times CountWords on 1 MiB and 64 MiB of Arabic text against `wc -w` on the same text in UTF-8,
# and prints both figures and their ratio. Run from anywhere: bash bench/count-words.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --target count_words_bench write_bench_text >/dev/null
bin=build/bench/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/count_words_bench" --benchmark_format=json --benchmark_min_time=1 \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >"$work/result.json"

printf '%-8s %16s %16s %8s %12s\n' "size" "CountWords MB/s" "wc -w MB/s" "ratio" "words"
for size in 1 64; do
  "$bin/write_bench_text" "$size" >"$work/text.txt"
  utf16_bytes=$((size * 1048576))
  utf8_bytes=$(stat -c %s "$work/text.txt")
  # Best of five, wc reading from the page cache.
  best=""
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    words_wc=$(LC_ALL=C.UTF-8 wc -w <"$work/text.txt")
    end=$(date +%s%N)
    elapsed=$((end - start))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  python3 - "$work/result.json" "$size" "$utf16_bytes" "$utf8_bytes" "$best" "$words_wc" <<'PY'
import json, sys
result, size, utf16_bytes, utf8_bytes, wc_ns, wc_words = sys.argv[1:]
runs = json.load(open(result))["benchmarks"]
run = next(r for r in runs if r["name"] == f"countWordsInArabicText/{size}_median")
ours = run["bytes_per_second"] / 1e6
wc = int(utf8_bytes) / (int(wc_ns) / 1e9) / 1e6
# Both rates are in megabytes of their own input; the ratio compares the time per text.
ours_seconds = int(utf16_bytes) / run["bytes_per_second"]
wc_seconds = int(wc_ns) / 1e9
print(f"{size:>4} MiB {ours:16.0f} {wc:16.0f} {wc_seconds / ours_seconds:7.1f}x "
      f"{int(run['words']):>6} (wc: {wc_words})")
PY
done
