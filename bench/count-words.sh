#!/usr/bin/env bash
# Times the program's word counter two ways and prints one table of the figures:
#  - in memory, CountWords against the plainest one-pass loop that counts the same words
#    (bench/PlainWordCount.cpp), on the same UTF-16 text, from 4 KiB to 64 MiB, and on a text
#    with a hyphen every few characters;
#  - as processes, CountWords (count_words_input, which reads a UTF-16 file and counts it)
#    against `wc -w` on the same text in UTF-8, each started directly by process_timer and
#    timed from posix_spawn to wait4, less the same program's time on an empty input.
# Nothing here is a test: a slow machine gives slow figures, never a failure.
# Usage: bash bench/count-words.sh [--runs N] [--out FOLDER]
#   --runs N      run everything N times (default 1); the table gives each figure's range
#   --out FOLDER  keep the raw output there, one file a run (default: a new scratch folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=1
out=""
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--out FOLDER]" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 4 \
  --target count_words_bench write_bench_text count_words_input process_timer >/dev/null
bin=build/bench/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty"

for run in $(seq "$runs"); do
  raw="$out/count-words.$run.txt"
  : >"$raw"
  echo "word counter, run $run of $runs: in memory" >&2
  status=0
  "$bin/count_words_bench" --benchmark_format=json --benchmark_min_time=0.5 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true >"$work/memory.json" 2>"$work/memory.err" || status=$?
  sed 's/^/! count_words_bench: /' "$work/memory.err" >>"$raw"
  [ "$status" -eq 0 ] || echo "! count_words_bench ended with status $status" >>"$raw"
  python3 - "$work/memory.json" >>"$raw" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["benchmarks"]:
    if result.get("aggregate_name") != "median":
        continue
    counter, size, kind = result["run_name"].split("/")
    kibibytes = int(size.split(":")[1])
    tag = f"{kibibytes // 1024}MiB" if kibibytes >= 1024 else f"{kibibytes}KiB"
    tag += "_hyphenated" if kind.endswith(":1") else ""
    name = "countwords" if counter == "CountWords" else "plain"
    assert result["time_unit"] == "us"
    print(f"memory_{name}_{tag}_us {result['real_time']:.3f}")
    print(f"memory_{name}_{tag}_words {result['words']:.0f}")
    print(f"{tag}_characters {result['characters']:.0f}")
PY
  for size in 1 8 64; do
    echo "word counter, run $run of $runs: processes on $size MiB" >&2
    "$bin/write_bench_text" "$size" utf16 >"$work/text.utf16"
    "$bin/write_bench_text" "$size" utf8 >"$work/text.utf8"
    echo "utf16_${size}MiB_bytes $(stat -c %s "$work/text.utf16")" >>"$raw"
    echo "utf8_${size}MiB_bytes $(stat -c %s "$work/text.utf8")" >>"$raw"
    # wc counts Arabic letters as parts of words only in a UTF-8 locale: in the C locale a
    # byte above 127 is no printable character, and Arabic words are not counted at all.
    for counter in countwords wc; do
      if [ "$counter" = countwords ]; then
        command=("$bin/count_words_input") text="$work/text.utf16"
      else
        command=(/usr/bin/wc -w) text="$work/text.utf8"
      fi
      status=0
      LC_ALL=C.UTF-8 "$bin/process_timer" 21 "process_${counter}_${size}MiB" "$text" "$work/empty" "${command[@]}" \
        >>"$raw" 2>"$work/process.err" || status=$?
      sed 's/^/! process_timer: /' "$work/process.err" >>"$raw"
      [ "$status" -eq 0 ] || echo "! process_timer ${counter} ${size} MiB ended with status $status" >>"$raw"
    done
  done
done

files=()
for run in $(seq "$runs"); do files+=("$out/count-words.$run.txt"); done
python3 bench/count-words-table.py "${files[@]}"
echo "raw output: $out" >&2
