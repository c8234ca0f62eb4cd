# Sourced by the tests and benchmarks that use a real X server: makes a scratch folder ($work),
# starts Xvfb on a free display (or on $x_display) of 1024 x 768 (or $x_screen) at 96 dots per inch, points DISPLAY at it and the program's data
# folder into the scratch folder, and on exit stops the
# program under test ($app, if any), the server, and removes the folder. Also brings the waits
# those tests share: each for a condition, with a deadline, never for a fixed time.
work=$(mktemp -d)
cleanup() {
  local status=$?
  # What the server said is shown when the test fails: a server that went away says why there.
  if [ "$status" -ne 0 ] && [ -s "$work/xvfb.log" ]; then
    echo "Xvfb said:" >&2
    cat "$work/xvfb.log" >&2
  fi
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# No reset when the last client leaves: a server resetting drops the connections it has just
# accepted, so a program starting as a helper of the accessibility bus hangs up would find no
# display.
# shellcheck disable=SC2086 # no display given is no argument
Xvfb ${x_display:+":$x_display"} -displayfd 3 -screen 0 "${x_screen:-1024x768}x24" -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# A loaded machine may take seconds to start the server; the wait ends as soon as it is there.
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "Xvfb gave no display within 30 seconds:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"
# The program keeps its journal of results in the scratch folder, never in the user's own.
export XDG_DATA_HOME="$work/data"
# What the caller may have set for Qt must not move or resize the window under test: the
# tests find its controls in the window's own pixels.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI \
  QT_SCALE_FACTOR_ROUNDING_POLICY QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME

# Microseconds since the epoch; bash writes the locale's decimal separator in EPOCHREALTIME.
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# await WHAT SECONDS COMMAND...: runs COMMAND until it succeeds, or fails the test naming
# WHAT once SECONDS have gone by. What COMMAND prints on its successful run is passed on.
await() {
  local what=$1 deadline=$(($(now_us) + $2 * 1000000))
  shift 2
  until "$@"; do
    if [ "$(now_us)" -gt "$deadline" ]; then
      echo "gave up waiting for $what" >&2
      return 1
    fi
    sleep 0.05
  done
}

# window_titled TEXT: prints the shown window of the program under test whose title holds TEXT,
# if there is one. It reads _NET_WM_NAME, which is UTF-8 whatever the program's locale, and
# not WM_NAME, where in the POSIX locale Qt puts the title's UTF-8 bytes as Latin-1; and it
# compares bytes, so that neither the caller's locale nor xprop's changes the answer.
window_titled() {
  local wanted id
  wanted=$(printf '%s' "$1" | od -An -v -tu1 | bytes)
  for id in $(xdotool search --onlyvisible --class lamha 2>/dev/null); do
    if [[ "$(xprop -id "$id" -notype -f _NET_WM_NAME 8c ' $0+' _NET_WM_NAME 2>/dev/null | bytes)" == *"$wanted"* ]]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# The decimal numbers in the input on one line, each with a space on either side, so that one
# run of bytes is found inside another only at a byte's boundary.
bytes() { echo " $(tr -cs '0-9' ' ' | xargs) "; }

# Keys typed with xdotool go to the window with the X input focus.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
is_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_gone() { ! is_shown "$1"; }
has_ended() { ! kill -0 "$1" 2>/dev/null; }
