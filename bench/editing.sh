#!/usr/bin/env bash
# Runs the reading box's editing benchmarks (editing_bench) on an X server of its own (Xvfb,
# 2048 × 1536 at 96 dpi, started here) and prints their table, with each figure's range over
# the runs, Lamha against a bare QPlainTextEdit (or, for the pastes, against a window that only
# reads the clipboard) measured in the same run:
#  - keys typed at the end of 1 MiB and 8 MiB of short lines and of long ones, each from its
#    XTest press to the moment the count's pixels change on the X server;
#  - big pastes from another X client, while a _NET_WM_PING every 20 ms asks the window from
#    outside whether it answers: the longest a ping waited;
#  - the resident memory after an 8 MiB paste is replaced by one letter, and what an undo
#    brings back after the whole text is deleted.
# Each run starts with the machine's load average, from uptime. Nothing here is a test: a busy
# machine gives slow figures, never a failure.
# Usage: bash bench/editing.sh [--runs N] [--out FOLDER] [--display NUMBER] [--update-docs]
#   --runs N          run every benchmark N times (default 3)
#   --out FOLDER      keep the raw output there, editing.1.txt and so on (default: a new folder)
#   --display NUMBER  the X display to start the server on (default: the first free one)
#   --update-docs     write the table into docs/performance.md as well
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=3
out=""
display=""
update=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --update-docs) update=(--update docs/performance.md); shift ;;
    *) sed -n '/^# Usage/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 4 --target editing_bench clipboard_owner >/dev/null
bench=build/bench/bench

x_screen=2048x1536
x_display=$display
source tests/e2e/x-server.sh
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

files=()
for run in $(seq "$runs"); do
  raw="$out/editing.$run.txt"
  files+=("$raw")
  echo "uptime_load_before $(cut -d' ' -f1 /proc/loadavg)" >"$raw"
  for mode in typing pastes memory; do
    echo "run $run of $runs: $mode" >&2
    status=0
    "$bench/editing_bench" "$mode" >>"$raw" 2>"$work/err" || status=$?
    sed "s|^|! editing_bench $mode: |" "$work/err" >>"$raw"
    [ "$status" -eq 0 ] || echo "! editing_bench $mode ended with status $status" >>"$raw"
  done
done
python3 bench/editing-table.py "${files[@]}" "${update[@]}"
echo "raw output: $out" >&2
