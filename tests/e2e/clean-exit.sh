#!/usr/bin/env bash
# Starts the real program on a real X server and closes it in every way a user can: the exit
# button, Esc, the title bar, during a run, and with a message box open. Each time the
# farewell box must come up, the process must end with status 0, and (in a sanitizer build)
# nothing may be reported, leaks included.
# Usage: clean-exit.sh PATH-TO-LAMHA PATH-TO-CLOSE-REQUEST
set -euo pipefail
program=$1
close_request=$2
source "$(dirname "$0")/x-server.sh"

start() {
  "$program" 2>"$work/$1.log" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --class lamha | head -n 1)
  sleep 0.8
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.4; }
answer_farewell() {
  timeout 10 xdotool search --sync --onlyvisible --name "إلى اللقاء" >/dev/null
  sleep 0.3
  xdotool key Return
}
finish() {
  status=0
  wait "$app" || status=$?
  app=""
  if [ "$status" -ne 0 ] || grep -qE "Sanitizer|runtime error" "$work/$1.log"; then
    echo "$1: exit status $status" >&2
    cat "$work/$1.log" >&2
    exit 1
  fi
  echo "$1: farewell shown, exit status 0"
}

start exit-button
click 676 528            # the exit button
answer_farewell
finish exit-button

start escape
xdotool key Escape
answer_farewell
finish escape

start title-bar
"$close_request" "$window"
answer_farewell
finish title-bar

start during-a-run
click 47 456             # speed option 8, the fastest
sleep 1.5
"$close_request" "$window"
answer_farewell
finish during-a-run

start message-box-open
click 428 412            # the about box
box=$(timeout 10 xdotool search --sync --onlyvisible --name "نبذة عن البرنامج" | head -n 1)
"$close_request" "$window"  # the window waits for its box, as a modal box asks
sleep 0.5
kill -0 "$app"
"$close_request" "$box"     # the box's own title bar closes it
sleep 0.5
"$close_request" "$window"
answer_farewell
finish message-box-open
