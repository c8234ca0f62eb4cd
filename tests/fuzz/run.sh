#!/usr/bin/env bash
# Fuzzes the word counter, then the count kept through edits, each for a bounded time (seconds,
# default 60) from its seed corpus; then the cutting of books into pages, the books' decoders,
# their HTML reader and their archives' readers, a few seconds each (at most 5), from seeds made
# by the books tests' script. New inputs go to a scratch folder; a crash leaves its input in the
# current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
book_seconds=$((seconds < 5 ? seconds : 5))
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz --target count_words_fuzz apply_edit_fuzz book_pages_fuzz book_decoding_fuzz \
  book_markup_fuzz book_archive_fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/count_words" "$scratch/apply_edit" "$scratch/book_pages" "$scratch/book_decoding" \
  "$scratch/book_markup" "$scratch/book_archive" "$scratch/seeds" "$scratch/markup-seeds" "$scratch/archive-seeds"
fuzzer="$root/build/fuzz/tests/fuzz"
"$fuzzer/count_words_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -dict="$root/tests/fuzz/count_words.dict" "$scratch/count_words" "$root/tests/fuzz/corpus"
"$fuzzer/apply_edit_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$scratch/apply_edit" "$root/tests/fuzz/edit-corpus"

# The books' seeds: the passage in every encoding and format, and the hostile files.
python3 "$root/tests/books/make-fixtures.py" "$scratch/seeds" "$root/assets/passages/passage2.txt"
rm -f "$scratch/seeds/bad.bomb.docx" "$scratch/seeds/made"
cp "$scratch"/seeds/*.html "$scratch"/seeds/*.htm "$scratch"/seeds/*.xhtml "$scratch/markup-seeds/"
# An archive's reader takes a selector byte and the XML of a part.
for part in "$scratch"/seeds/*.xhtml; do
  { printf '\0'; cat "$part"; } >"$scratch/archive-seeds/$(basename "$part")"
done
"$fuzzer/book_pages_fuzz" -max_total_time="$book_seconds" -max_len=8192 -print_final_stats=1 \
  "$scratch/book_pages" "$root/tests/fuzz/corpus"
"$fuzzer/book_decoding_fuzz" -max_total_time="$book_seconds" -max_len=4096 -print_final_stats=1 \
  "$scratch/book_decoding" "$scratch/seeds"
"$fuzzer/book_markup_fuzz" -max_total_time="$book_seconds" -max_len=8192 -print_final_stats=1 \
  "$scratch/book_markup" "$scratch/markup-seeds"
"$fuzzer/book_archive_fuzz" -max_total_time="$book_seconds" -max_len=8192 -print_final_stats=1 \
  "$scratch/book_archive" "$scratch/archive-seeds"
