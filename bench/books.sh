#!/usr/bin/env bash
# Opening books, in two parts: the books module alone (book_bench: a 10 MiB Windows-1256 text and
# a 20 MiB EPUB from their files to their text and pages, each in a child process, against ICU
# alone decoding the same bytes), then the same two books opened in the running trainer on a
# real X server (Xvfb, started here), RUNS times each in a program of its own (opening_bench):
# from the file given to the window, as a drop gives it, to the line that names the book on the
# screen; the longest a _NET_WM_PING from outside waited meanwhile; the memory before, at the
# peak and after. Prints the medians with their targets. Nothing here is a test: a slow machine
# gives slow figures, never a failure.
# Usage: bash bench/books.sh [RUNS]   (5 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-5}
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 4 --target book_bench opening_bench >/dev/null
bench=build/bench/bench

source tests/e2e/x-server.sh
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
echo "load before: $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "the books module alone, $runs runs" >&2
"$bench/book_bench" "$work/books" "$runs" >"$work/module"
printf 'صحبة الكتاب خير صحبة، والقراءة غذاء العقل.\n' >"$work/books/small.txt"
for book in book-1256.txt book.epub; do
  echo "opening $book in the trainer, $runs runs" >&2
  for _ in $(seq "$runs"); do
    # A journal of its own each time: the book is new to it, as a first opening is.
    rm -rf "$XDG_DATA_HOME"
    "$bench/opening_bench" "$work/books/small.txt" "$work/books/$book" 2>/dev/null >>"$work/$book.raw"
  done
done
echo "load after: $(cut -d ' ' -f 1-3 /proc/loadavg)"

median() { awk -v name="$2" '$1 == name { print $2 }' "$1" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
module() { awk -v name="$1" '$1 == name { print $2 }' "$work/module"; }
printf '\n%-44s %12s %12s\n' "the books module, median" "time (ms)" "peak (MiB)"
for figure in process_alone text_open_book text_open_and_pages text_icu_alone epub_open_book epub_open_and_pages \
  epub_icu_alone_on_its_pages; do
  printf '%-44s %12s %12s\n' "$figure" "$(module "${figure}_ms")" "$(module "${figure}_peak_rss_mib")"
done
printf '\n%-44s %12s %12s %s\n' "in the trainer, median of $runs" "10 MiB text" "20 MiB EPUB" "target"
row() { printf '%-44s %12s %12s %s\n' "$1" "$(median "$work/book-1256.txt.raw" "$2")" "$(median "$work/book.epub.raw" "$2")" "$3"; }
row "given to the window to its line shown (ms)" opening_to_shown_ms ""
row "longest wait of the window meanwhile (ms)" longest_ping_wait_ms "< 50"
row "resident before (MiB)" resident_before_mib ""
row "peak while opening (MiB)" peak_resident_mib ""
row "resident after (MiB)" resident_after_mib ""
