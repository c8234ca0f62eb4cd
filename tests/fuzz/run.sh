#!/usr/bin/env bash
# Fuzzes the word counter, then the count kept through edits, each for a bounded time (seconds,
# default 60) from its seed corpus. New inputs go to a scratch folder; a crash leaves its input
# in the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz --target count_words_fuzz apply_edit_fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/count_words" "$scratch/apply_edit"
"$root/build/fuzz/tests/fuzz/count_words_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -dict="$root/tests/fuzz/count_words.dict" "$scratch/count_words" "$root/tests/fuzz/corpus"
"$root/build/fuzz/tests/fuzz/apply_edit_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$scratch/apply_edit" "$root/tests/fuzz/edit-corpus"
