#!/usr/bin/env bash
# Runs the window benchmarks and prints one table of their figures against their targets and
# references: the timers on a real X server (Xvfb, started here) idle and with every core kept
# busy, the processor time of a scroll tick against a plain text box moved over the picture,
# a pixel check of captures mid-scroll, big pastes (offscreen and on the X server), and the
# start-up time and peak memory against a minimal Qt program and against the window's texts
# alone. Takes about eight minutes.
# Nothing here is a test: a slow machine gives slow figures, never a failure.
# Usage: bash bench/window.sh [RAW_OUTPUT_FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench \
  --target window_bench lamha_first_frame minimal_first_frame texts_first_frame startup_bench >/dev/null
bench=build/bench/bench
raw=${1:-$(mktemp)}
: >"$raw"
source tests/e2e/x-server.sh
busy=()
# The busy loops go with the server, even when a benchmark fails halfway.
trap 'kill "${busy[@]}" 2>/dev/null || true; cleanup' EXIT
run() { "$@" 2>/dev/null | grep -v XDG_RUNTIME >>"$raw"; }

echo "timers, idle machine" >&2
run "$bench/window_bench" timing
echo "timers, every core busy" >&2
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
"$bench/window_bench" timing 2>/dev/null | grep -v XDG_RUNTIME | sed 's/^/loaded_/' >>"$raw"
kill "${busy[@]}"
busy=()
echo "processor time per tick" >&2
run "$bench/window_bench" cost "$server"
echo "captures mid-scroll" >&2
run "$bench/window_bench" pixels
echo "big pastes, on the X server and offscreen" >&2
run "$bench/window_bench" paste
QT_QPA_PLATFORM=offscreen "$bench/window_bench" paste 2>/dev/null | grep -v XDG_RUNTIME | sed 's/^/offscreen_/' >>"$raw"
echo "start-up" >&2
run "$bench/startup_bench" 20 lamha "$bench/lamha_first_frame" minimal "$bench/minimal_first_frame" \
  texts "$bench/texts_first_frame"

python3 bench/window-table.py "$raw"
