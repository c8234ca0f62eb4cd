#!/usr/bin/env bash
# Starts the real program on a real X server, as a user would, and uses it with a real pointer
# and keyboard: picks a speed with a mouse click, stops with Enter, reads the result off the
# screen, then leaves with Esc through the farewell box. Takes a screenshot of the result.
# Usage: real-window.sh PATH-TO-LAMHA SCREENSHOT.png
set -euo pipefail
program=$1
screenshot=$2
source "$(dirname "$0")/x-server.sh"

"$program" 2>"${LAMHA_LOG:-$work/lamha.log}" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class lamha | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"

# Yellow pixels in the result's place: one digit before a stop, two lines after it.
yellow_in_result() {
  import -window root "$work/shot.png"
  # Left of the method button, which stands beside the result's first line.
  convert "$work/shot.png" -crop "140x90+$((X + 226))+$((Y + 450))" +repage \
    -fuzz 20% -fill black +opaque "#FFFF00" -fill white -opaque "#FFFF00" -format "%[fx:round(mean*w*h)]" info:
}
before=$(yellow_in_result)

# Speed option 5 (30 ms a step): its round indicator, 7 pixels in from the left of the option.
xdotool mousemove $((X + 24 + 16 + 7)) $((Y + 280 + 144 + 8)) click 1
sleep 2.5
xdotool key Return  # the focus went to Stop with the click
sleep 3.5           # ten blinks of 300 ms, then the result stands
after=$(yellow_in_result)
cp "$work/shot.png" "$screenshot"
echo "result pixels: before $before, after $after"
if [ "$after" -le $((before * 4)) ]; then
  echo "no speed result on the screen" >&2
  exit 1
fi

xdotool key Escape
farewell=$(timeout 10 xdotool search --sync --onlyvisible --name "إلى اللقاء" | head -n 1)
echo "farewell box: $farewell"
sleep 0.5
xdotool key Return
status=0
wait "$app" || status=$?
app=""
echo "exit status: $status"
[ "$status" -eq 0 ]
