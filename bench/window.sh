#!/usr/bin/env bash
# Runs the window benchmarks on an X server of their own (Xvfb, 2048 × 1536 at 96 dpi, started
# here, so that the window fits at every scale) and prints the tables of their figures against
# their targets and references, with each figure's range over the runs:
#  - the timers, idle at every scale and with every core busy at scale 1: each speed's page,
#    the lateness of its ticks when they arrive and when their step is on the screen, the
#    drift over fifty continuous pages at 5 ms, and the stopwatch;
#  - the processor time of a scroll tick, the program's and the X server's, against boxes moved
#    over the picture, each named for what it draws: a see-through and an opaque QTextEdit with
#    the passage, a box that fills its background, a box that draws nothing; at every scale;
#  - a pixel check of captures taken mid-scroll, at every scale;
#  - with each benchmark, the machine's load average just before it;
#  - pastes from another X client and keys typed through the X server (XTest), with the count
#    checked after every step, against a bare QPlainTextEdit;
#  - the peak memory at start, after a long continuous run and after an 8 MiB paste;
#  - the start-up to the first frame that shows the first passage, and the tear-down, against
#    a minimal Qt program and the window's texts alone.
# Every benchmark's standard error and exit status go into the raw output, as "! " lines.
# A run takes about 35 minutes with the defaults. Nothing here is a test: a slow machine gives
# slow figures, never a failure.
# Usage: bash bench/window.sh [--runs N] [--out FOLDER] [--scales "1 1.25 1.5 1.75 2"]
#                             [--memory-seconds SECONDS] [--display NUMBER]
#   --runs N            run the whole suite N times (default 1)
#   --out FOLDER        keep the raw output there, window.1.txt and so on (default: a new folder)
#   --scales LIST       the QT_SCALE_FACTOR values to time and cost (default 1 1.25 1.5 1.75 2)
#   --memory-seconds S  the continuous run before the memory is read again (default 600)
#   --display NUMBER    the X display to start the server on (default: the first free one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=1
out=""
scales="1 1.25 1.5 1.75 2"
memory_seconds=600
display=""
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --scales) scales=$2; shift 2 ;;
    --memory-seconds) memory_seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    *) sed -n '/^# Usage/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 4 --target window_bench clipboard_owner lamha_first_frame \
  minimal_first_frame texts_first_frame startup_bench >/dev/null
bench=build/bench/bench

x_screen=2048x1536
x_display=$display
source tests/e2e/x-server.sh
busy=()
# The busy loops go with the server, even when a benchmark fails halfway.
finish() {
  local status=$?
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  (exit "$status")
  cleanup
}
trap finish EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# bench PREFIX COMMAND...: runs one benchmark; its figures go into the raw output with PREFIX
# before their names, and whatever it writes on standard error, and a failure, as "! " lines.
raw=""
bench() {
  local prefix=$1 status=0
  shift
  # The machine's load with each figure: the one-minute average just before the benchmark.
  echo "${prefix}load_before_$2 $(cut -d' ' -f1 /proc/loadavg)" >>"$raw"
  "$@" >"$work/out" 2>"$work/err" || status=$?
  sed "s/^/$prefix/" "$work/out" >>"$raw"
  sed "s|^|! ${prefix}$(basename "$1") $2: |" "$work/err" >>"$raw"
  [ "$status" -eq 0 ] || echo "! ${prefix}$(basename "$1") $2 ended with status $status" >>"$raw"
}

for run in $(seq "$runs"); do
  raw="$out/window.$run.txt"
  : >"$raw"
  echo "uptime_load_before $(cut -d' ' -f1 /proc/loadavg)" >>"$raw"
  for scale in $scales; do
    echo "run $run of $runs, scale $scale: timers, cost of a tick, captures" >&2
    export QT_SCALE_FACTOR=$scale
    bench "scale${scale}_" "$bench/window_bench" speeds
    bench "scale${scale}_" "$bench/window_bench" drift
    bench "scale${scale}_" "$bench/window_bench" cost "$server"
    bench "scale${scale}_" "$bench/window_bench" pixels
    unset QT_SCALE_FACTOR
  done
  echo "run $run of $runs: the stopwatch" >&2
  bench "scale1_" "$bench/window_bench" stopwatch

  echo "run $run of $runs: timers with every core busy" >&2
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    busy+=($!)
  done
  bench "busy_" "$bench/window_bench" speeds
  bench "busy_" "$bench/window_bench" drift
  bench "busy_" "$bench/window_bench" stopwatch
  kill "${busy[@]}"
  busy=()

  echo "run $run of $runs: pastes and keys through the X server" >&2
  bench "" "$bench/window_bench" paste "$server"
  echo "run $run of $runs: memory over $memory_seconds s of a continuous run and a paste" >&2
  bench "" "$bench/window_bench" memory "$memory_seconds"
  echo "run $run of $runs: start-up" >&2
  bench "" "$bench/startup_bench" 20 lamha "$bench/lamha_first_frame" minimal "$bench/minimal_first_frame" \
    texts "$bench/texts_first_frame"
done

files=()
for run in $(seq "$runs"); do files+=("$out/window.$run.txt"); done
python3 bench/window-table.py "${files[@]}"
echo "raw output: $out" >&2
