#!/usr/bin/env bash
# Runs the journal's benchmarks and prints their figures against their targets: the size of a
# journal of 10,000 runs; with journals of 10,000 and 100,000 runs, what recording adds to Stop,
# what the progress window takes to open, to draw a frame, to export and to delete a run, the
# longest the window's thread kept a person waiting meanwhile (_NET_WM_PING through the X
# server), and the memory with it open against an empty journal; and the program's start-up to its first
# frame on a real X server (Xvfb, started here) against the same program built from the commit
# before the journal (BASE, by default the parent of the commit that brought the run's record),
# which the script builds in a scratch folder from git's copy of it. Takes a few minutes, most of them building BASE.
# Nothing here is a test: a slow machine gives slow figures, never a failure.
# Usage: bash bench/journal.sh [BASE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
base=${1:-$(git log --diff-filter=A --format=%H -- engine/RunRecord.h | tail -n 1)^}
bash scripts/install-deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel 4 --target journal_bench lamha_first_frame startup_bench >/dev/null
bench=build/bench/bench

source tests/e2e/x-server.sh
before="$work/before"
mkdir -p "$before"
git archive "$base" | tar -x -C "$before"
# The program as it was, ended by today's watcher of the first frame that shows passage 1, so
# that both starts end at the same moment.
for source in FrameWatcher.h FrameWatcher.cpp FirstFrameWithText.h FirstFrameWithText.cpp; do
  cp "bench/$source" "$before/bench/$source"
done
cp bench/LamhaFirstFrame.cpp "$before/bench/LamhaFirstFrameWatched.cpp"
cat >>"$before/bench/CMakeLists.txt" <<'CMAKE'
add_library(frame_watch_today STATIC FrameWatcher.cpp FirstFrameWithText.cpp)
target_link_libraries(frame_watch_today PUBLIC Qt6::Widgets lamha_build_flags)
qt_add_executable(lamha_first_frame_watched LamhaFirstFrameWatched.cpp)
target_link_libraries(lamha_first_frame_watched PRIVATE ui frame_watch_today)
CMAKE
echo "building the program as it was at $(git rev-parse --short "$base")" >&2
cmake -S "$before" --preset bench >/dev/null
cmake --build "$before/build/bench" --parallel 4 --target lamha_first_frame_watched >/dev/null

raw="$work/raw"
echo "the journal's size" >&2
"$bench/journal_bench" size 10000 >"$raw"
for runs in 0 10000 100000; do
  echo "Stop and the progress window with $runs runs, on the X server" >&2
  # Written once, a run a transaction as the trainer writes them: some minutes for 100,000.
  "$bench/journal_bench" fill "$work/journal-$runs.sqlite3" "$runs"
  "$bench/journal_bench" window "$runs" "$work/journal-$runs.sqlite3" 2>/dev/null | sed "s/\$/ $runs/" >>"$raw.runs"
  "$bench/journal_bench" settled "$runs" "$work/journal-$runs.sqlite3" 2>/dev/null | sed "s/\$/ $runs/" >>"$raw.runs"
done
awk '$3 == 10000 { print $1, $2 }' "$raw.runs" >>"$raw"
echo "start-up, on the X server" >&2
"$bench/startup_bench" 40 journal "$bench/lamha_first_frame" before "$before/build/bench/bench/lamha_first_frame_watched" \
  >>"$raw"

figure() { awk -v name="$1" '$1 == name { print $2 }' "$raw"; }
row() { printf '%-58s %10s %s\n' "$1" "$(figure "$2")" "$3"; }
growth=$(awk '$1 == "journal_start_to_frame_ms" { a = $2 } $1 == "before_start_to_frame_ms" { b = $2 } END { printf "%.1f", a - b }' "$raw")
printf '%-58s %10s %s\n' "figure" "value" "target"
row "journal file, 10,000 runs (MiB)" journal_file_mib "< 2"
row "Stop without a record, median of 100 (ms)" stop_without_record_median_ms_progress_closed ""
row "Stop with a record, median of 100 (ms)" stop_with_record_median_ms_progress_closed ""
row "what the record adds to Stop (ms)" stop_record_adds_median_ms_progress_closed "<= 5"
row "record written, on the journal's thread, median (ms)" record_written_median_ms_progress_closed "(off the window's thread)"
row "longest wait of the window's event loop meanwhile (ms)" event_loop_gap_while_writing_longest_ms_progress_closed ""
row "the same with the progress window open (ms)" event_loop_gap_while_writing_longest_ms_progress_open "(it shows each run)"
row "progress window, first opening (ms)" progress_first_opening_ms "<= 200"
row "progress window, later openings, median (ms)" progress_opening_median_ms "<= 200"
row "progress window, a frame while resized, median (ms)" progress_resized_frame_median_ms ""
row "start-up to the first frame with passage 1, with the journal (ms)" journal_start_to_frame_ms ""
row "start-up to the first frame with passage 1, before it (ms)" before_start_to_frame_ms ""
printf '%-58s %10s %s\n' "start-up growth (ms)" "$growth" "<= 5"

# The progress window at each size: "figure runs value".
at() { awk -v name="$1" -v runs="$2" '$1 == name && $3 == runs { print $2 }' "$raw.runs"; }
printf '\n%-52s %10s %10s %10s %s\n' "progress window" "empty" "10,000" "100,000" "target at 100,000"
wide() { printf '%-52s %10s %10s %10s %s\n' "$1" "$(at "$2" 0)" "$(at "$2" 10000)" "$(at "$2" 100000)" "$3"; }
wide "first opening at once after start-up (ms)" progress_first_opening_ms "<= 200"
wide "first opening once start-up has settled (ms)" progress_first_opening_settled_ms "<= 200"
wide "later openings, median (ms)" progress_opening_median_ms "<= 200"
wide "longest wait of the window's thread, first opening (ms)" progress_first_opening_longest_wait_ms "< 50"
wide "the same, once start-up has settled (ms)" progress_first_opening_settled_longest_wait_ms "< 50"
wide "the same, later openings (ms)" progress_later_openings_longest_wait_ms "< 50"
wide "a frame while resized, median (ms)" progress_resized_frame_median_ms ""
wide "a frame while resized, longest (ms)" progress_resized_frame_longest_ms ""
wide "longest wait while resizing (ms)" progress_resizing_longest_wait_ms "< 50"
wide "longest wait over 100 Stops, window open (ms)" stops_longest_wait_ms_progress_open "< 50"
wide "export, chosen to told (ms)" export_ms "(off the window's thread)"
wide "longest wait while exporting (ms)" export_longest_wait_ms "< 50"
wide "deleting one run, confirmed to shown (ms)" delete_one_run_ms "(off the window's thread)"
wide "longest wait while deleting (ms)" delete_one_run_longest_wait_ms "< 50"
wide "resident memory, window open (MiB)" resident_mib_progress_open "<= 2x empty"
