#!/usr/bin/env bash
# Builds and runs every test twice: the developer build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run. The
# developer build also checks every source's format and lint, and the word counter and the count
# kept through edits are fuzzed for half a minute each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test
jobs=$(nproc)
for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  if [ "$preset" = dev ]; then
    echo "== clang-format and clang-tidy"
    bash scripts/lint.sh build/dev
  fi
  ctest --preset "$preset" --parallel "$jobs"
done

echo "== fuzzing the word counter and the count kept through edits, half a minute each"
bash tests/fuzz/run.sh 30
