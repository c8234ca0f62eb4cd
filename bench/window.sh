#!/usr/bin/env bash
# Runs the window benchmarks and prints their figures: the timers' accuracy on a real X server
# (Xvfb, started here), idle and then with every core kept busy, and the big pastes on the
# offscreen platform. Takes about seven minutes. Usage: bash bench/window.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target window_bench >/dev/null
bench=build/release/bench/window_bench
source tests/e2e/x-server.sh

echo "== timers, idle machine"
"$bench" timing | grep -v XDG_RUNTIME

echo "== timers, every core busy"
busy=()
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
"$bench" timing | grep -v XDG_RUNTIME
kill "${busy[@]}"

echo "== big pastes (offscreen)"
QT_QPA_PLATFORM=offscreen "$bench" paste | grep -v XDG_RUNTIME
