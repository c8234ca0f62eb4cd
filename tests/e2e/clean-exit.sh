#!/usr/bin/env bash
# Starts the real program on a real X server and closes it in every way a user can: the exit
# button, Esc, the title bar, during a run, and with a message box open. Each time the
# farewell box must come up, the process must end with status 0, and (in a sanitizer build)
# nothing may be reported, leaks included.
# Usage: clean-exit.sh PATH-TO-LAMHA PATH-TO-CLOSE-REQUEST PATH-TO-CONTROL-PLACES
set -euo pipefail
program=$1
close_request=$2
control_places=$3
here=$(dirname "$0")
source "$here/x-server.sh"
source "$here/real-program.sh"

# The exit button, the about button and the fastest speed.
place Command2 Command4 "Option1(8)"

finish() {
  await_exit
  if [ "$status" -ne 0 ] || grep -qE "Sanitizer|runtime error" "$work/$1.log"; then
    echo "$1: exit status $status" >&2
    cat "$work/$1.log" >&2
    exit 1
  fi
  echo "$1: farewell shown, exit status 0"
}

start "$work/exit-button.log"
click Command2
answer_farewell
finish exit-button

start "$work/escape.log"
xdotool key Escape
answer_farewell
finish escape

start "$work/title-bar.log"
"$close_request" "$window"
answer_farewell
finish title-bar

start "$work/during-a-run.log"
choose_speed "Option1(8)"
"$close_request" "$window"
answer_farewell
finish during-a-run

start "$work/message-box-open.log"
click Command4
box=$(await "the about box" 10 window_titled "نبذة عن البرنامج")
"$close_request" "$window" # the window waits for its box, as a modal box asks
"$close_request" "$box"    # the box's own title bar closes it
# The program answers the two requests in turn: once the box is gone, the window has had its
# own and must still be open, with no farewell box; a run started afterwards shows the window
# has handled everything queued before it.
await "the about box to close" 10 is_gone "$box"
choose_speed "Option1(8)"
if ! kill -0 "$app" 2>/dev/null || ! is_shown "$window" || window_titled "إلى اللقاء" >/dev/null; then
  echo "message-box-open: the window gave way to a close request while its about box was open" >&2
  exit 1
fi
"$close_request" "$window"
answer_farewell
finish message-box-open
