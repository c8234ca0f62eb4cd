#!/usr/bin/env bash
# Fuzzes the word counter for a bounded time (seconds, default 60) from the seed corpus.
# New inputs go to a scratch folder; a crash leaves its input in the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz --target count_words_fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$root/build/fuzz/tests/fuzz/count_words_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -dict="$root/tests/fuzz/count_words.dict" "$scratch" "$root/tests/fuzz/corpus"
