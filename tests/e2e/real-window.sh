#!/usr/bin/env bash
# Starts the real program on a real X server, as a user would, and uses it with a real pointer
# and keyboard: picks a speed with a mouse click, stops with Enter, reads the result off the
# screen, then leaves with Esc through the farewell box. Takes a screenshot of the result.
# Usage: real-window.sh PATH-TO-LAMHA PATH-TO-CONTROL-PLACES SCREENSHOT.png
set -euo pipefail
program=$1
control_places=$2
screenshot=$3
here=$(dirname "$0")
source "$here/x-server.sh"
source "$here/real-program.sh"

# The speed of 30 ms a step.
place "Option1(5)"
start "${LAMHA_LOG:-$work/lamha.log}"
before=$yellow

choose_speed "Option1(5)"
xdotool key Return # the focus went to Stop with the click

# The result blinks ten times, 300 ms a time, when it appears, then stands: it has stood once
# every capture for a whole second shows it.
shown_since=""
result_stands() {
  count_yellow
  if [ "$yellow" -le $((before * 4)) ]; then
    shown_since=""
    return 1
  fi
  [ -n "$shown_since" ] || shown_since=$(now_us)
  [ $(($(now_us) - shown_since)) -ge 1000000 ]
}
status=0
await "a speed result on the screen" 15 result_stands || status=$?
cp "$work/shot.png" "$screenshot"
echo "result pixels: before $before, after $yellow"
if [ "$status" -ne 0 ]; then
  echo "no speed result on the screen" >&2
  exit 1
fi

xdotool key Escape
answer_farewell
await_exit
echo "exit status: $status"
[ "$status" -eq 0 ]
