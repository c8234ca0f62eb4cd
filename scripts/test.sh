#!/usr/bin/env bash
# Builds and runs every test twice: the developer build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run. The
# developer build also checks every source's format and lint, and the word counter and the count
# kept through edits are fuzzed for half a minute each, the books' pages, decoders and readers
# for a few seconds each.
#
# Each stage writes everything it prints to its own log under build/logs/ and the terminal gets
# one line per stage: the thousands of lines of the builds, the tests and libFuzzer would bury the
# one that failed. A failed stage's last lines are printed under it, with its log's path. The
# stages a failed one leads to are skipped, the others still run, and the script ends with a line
# per stage and the count of passed and failed ones; its exit status is 1 when any failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
logs=build/logs
mkdir -p "$logs"
jobs=$(nproc)

packages() { bash scripts/install-deps.sh test; }
build() {
  cmake --preset "$1"
  cmake --build --preset "$1" --parallel "$jobs"
}
lint() { bash scripts/lint.sh build/dev; }
tests() { ctest --preset "$1" --parallel "$jobs"; }
fuzz() { bash tests/fuzz/run.sh 30; }

# What a stage's log says of it in a few words, for its line.
brief() {
  case $1 in
    lint) sed -n 's/^\(clang-[a-z]*: [0-9]* files\)$/\1/p' "$2" | paste -sd ';' | sed 's/;/; /' ;;
    *tests) grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$2" | tail -n 1 ;;
    fuzzing) grep -Eo '^Done [0-9]+ runs in [0-9]+ second' "$2" | sed 's/^Done \([0-9]*\) runs.*/\1 runs/' | paste -sd ',' | sed 's/,/, /g' ;;
    *) ;;
  esac
}

summary=()
passed=0 failed=0 skipped=0
declare -A outcome

# stage NAME NEEDS COMMAND...: runs COMMAND with its output in NAME's log, unless a stage it
# needs (NEEDS, space-separated, or -) did not pass.
stage() {
  local name=$1 needs=$2 log line status start
  shift 2
  log=$logs/${name// /-}.log
  for need in ${needs//-/}; do
    if [ "${outcome[${need//_/ }]:-}" != passed ]; then
      outcome[$name]=skipped
      line=$(printf '%-8s %-12s %8s  (%s did not pass)' skipped "$name" "" "${need//_/ }")
      echo "$line"
      summary+=("$line")
      skipped=$((skipped + 1))
      return 0
    fi
  done
  echo "...      $name (log: $log)"
  start=$SECONDS
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  local took=$((SECONDS - start))
  local duration
  duration=$(printf '%dm %02ds' $((took / 60)) $((took % 60)))
  if [ "$status" -eq 0 ]; then
    outcome[$name]=passed
    passed=$((passed + 1))
    line=$(printf '%-8s %-12s %8s  %s' passed "$name" "$duration" "$(brief "$name" "$log")" | sed 's/ *$//')
    echo "$line"
  else
    outcome[$name]=failed
    failed=$((failed + 1))
    line=$(printf '%-8s %-12s %8s  exit status %d, log: %s' FAILED "$name" "$duration" "$status" "$log")
    echo "$line"
    echo "---- the last lines of $log:"
    tail -n 60 "$log"
    echo "----"
  fi
  summary+=("$line")
}

stage packages - packages
stage "dev build" packages build dev
stage lint dev_build lint
stage "dev tests" dev_build tests dev
stage "asan build" packages build asan
stage "asan tests" asan_build tests asan
stage fuzzing packages fuzz

echo
echo "== summary (logs in $logs/)"
printf '%s\n' "${summary[@]}"
result="$passed passed, $failed failed"
[ "$skipped" -eq 0 ] || result+=", $skipped skipped"
echo "$result"
[ "$failed" -eq 0 ]
