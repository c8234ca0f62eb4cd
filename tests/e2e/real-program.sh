# Sourced, after x-server.sh, by the tests that drive the real program on the scratch X server
# with xdotool. Needs $program (the program) and $control_places (the tool that tells where
# the window's controls are, in its own pixels).

# place NAME...: reads where the named controls are, into place_left[NAME], place_top,
# place_width, place_height and click_x, click_y (the point a user clicks). Always reads the
# result, the method button, which stands beside the result's first line, and the stopwatch's
# seconds, which the waits below look at.
declare -A place_left place_top place_width place_height click_x click_y
place() {
  local name left top width height x y
  set -- Label8 Command3 "Label2(0)" "$@"
  while read -r name left top width height x y; do
    place_left[$name]=$left place_top[$name]=$top place_width[$name]=$width place_height[$name]=$height
    click_x[$name]=$x click_y[$name]=$y
  done < <("$control_places" "$@" 2>"$work/places.log")
  for name in "$@"; do
    [ -n "${click_x[$name]:-}" ] || { echo "no place for $name" >&2; cat "$work/places.log" >&2; exit 1; }
  done
}

click() { xdotool mousemove $((X + ${click_x[$1]})) $((Y + ${click_y[$1]})) click 1; }

# region NAME: the control's rectangle on the screen, as ImageMagick's crop geometry.
region() { echo "${place_width[$1]}x${place_height[$1]}+$((X + ${place_left[$1]}))+$((Y + ${place_top[$1]}))"; }

# count_yellow: sets $yellow to the yellow pixels where the result shows, and keeps the screen
# in $work/shot.png. The result grows both ways about the centre of its label: "0" before a
# stop, the number over its words after it, two lines of the label's height, as far on either
# side as the method button stands on its right.
count_yellow() {
  local crop centre half
  centre=$((${place_left[Label8]} + ${place_width[Label8]} / 2))
  half=$((${place_left[Command3]} - centre))
  crop="$((2 * half))x$((2 * ${place_height[Label8]}))"
  crop+="+$((X + centre - half))+$((Y + ${place_top[Label8]}))"
  import -window root "$work/shot.png"
  yellow=$(convert "$work/shot.png" -crop "$crop" +repage \
    -fuzz 20% -fill black +opaque "#FFFF00" -fill white -opaque "#FFFF00" -format "%[fx:round(mean*w*h)]" info:)
}
zero_drawn() { count_yellow && [ "$yellow" -gt 0 ]; }

# start LOG: starts the program and waits until its window has the focus, where keys reach it,
# and its first frame is on the screen; sets $app, $window and the window's place on the
# screen, $X and $Y.
start() {
  "$program" 2>"$1" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --class lamha | head -n 1)
  await "the window to take the focus" 10 has_focus "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  await "the window to draw its result's 0" 10 zero_drawn
}

# A digest of what the screen shows in a crop geometry.
screen_digest() { import -window root -crop "$1" +repage rgb:- | md5sum; }
seconds_moved() { [ "$(screen_digest "$(region 'Label2(0)')")" != "$seconds_shown" ]; }

# choose_speed NAME: clicks a speed option and waits for the stopwatch to count its first
# second, through the start of the run, which sets it to 0.
choose_speed() {
  seconds_shown=$(screen_digest "$(region 'Label2(0)')")
  click "$1"
  await "the run to start" 10 seconds_moved
  seconds_shown=$(screen_digest "$(region 'Label2(0)')")
  await "the stopwatch's first second" 10 seconds_moved
}

# Waits for the farewell box and answers it with Enter, once it has the focus.
answer_farewell() {
  local box
  box=$(await "the farewell box" 10 window_titled "إلى اللقاء")
  await "the farewell box to take the focus" 10 has_focus "$box"
  xdotool key Return
}

# Waits for the program to end; sets $status to its exit status.
await_exit() {
  await "the program to end" 20 has_ended "$app"
  status=0
  wait "$app" || status=$?
  app=""
}
