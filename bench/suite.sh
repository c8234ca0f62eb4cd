#!/usr/bin/env bash
# Runs the whole benchmark suite, the word counter (bench/count-words.sh) and the window
# (bench/window.sh), each as many times as asked, keeps their raw output in one folder and
# prints their tables, every figure as its range over the runs. With --update-docs it writes
# the tables into docs/performance.md, in the places marked there for them, together with what
# machine the runs had, so that the document takes a fresh run's figures without being
# edited by hand. About 40 minutes a run with the defaults.
# Usage: bash bench/suite.sh [--runs N] [--out FOLDER] [--update-docs] [WINDOW_OPTIONS...]
#   --runs N        each script runs N times (default 3)
#   --out FOLDER    the raw output goes there (default: a new folder, named at the end)
#   --update-docs   write the tables into docs/performance.md
#   WINDOW_OPTIONS  passed on to bench/window.sh (--scales, --memory-seconds, --display)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=3
out=""
update=false
window_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --update-docs) update=true; shift ;;
    *) window_options+=("$1"); shift ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d)
mkdir -p "$out"

started=$(date +%s)
bash bench/count-words.sh --runs "$runs" --out "$out" >"$out/count-words-tables.md"
words_done=$(date +%s)
bash bench/window.sh --runs "$runs" --out "$out" "${window_options[@]}" >"$out/window-tables.md"
ended=$(date +%s)

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
{
  echo "| the run | |"
  echo "|---|---|"
  echo "| date | $(date -u +%Y-%m-%d) |"
  echo "| machine | $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(uname -r) |"
  echo "| Qt | $qt |"
  echo "| runs | $runs of each script; word counter $(((words_done - started) / 60)) min, window $(((ended - words_done) / 60)) min in all |"
  echo "| load average before each window run | $(for run in $(seq "$runs"); do sed -n 's/^uptime_load_before //p' "$out/window.$run.txt"; done | xargs) |"
} >"$out/run.md"

cat "$out/run.md" "$out/count-words-tables.md" "$out/window-tables.md"
if $update; then
  words=() windows=()
  for run in $(seq "$runs"); do
    words+=("$out/count-words.$run.txt")
    windows+=("$out/window.$run.txt")
  done
  python3 bench/count-words-table.py "${words[@]}" --update docs/performance.md
  python3 bench/window-table.py "${windows[@]}" --update docs/performance.md
  python3 - "$out/run.md" docs/performance.md <<'PY'
import re, sys
block, document = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]
text = open(document, encoding="utf-8").read()
pattern = re.compile(r"(<!-- figures: suite-run -->\n).*?(<!-- end of figures -->)", re.S)
if not pattern.search(text):
    sys.exit(f"{document} has no place for the figures suite-run")
open(document, "w", encoding="utf-8").write(pattern.sub(lambda m: m.group(1) + block + m.group(2), text))
PY
  echo "docs/performance.md now holds these figures" >&2
fi
echo "raw output: $out" >&2
