#!/usr/bin/env bash
# Starts the program where it has no display to open its window on: it must say so in one
# line and end with status 1, not abort with the toolkit's advice. Then, on a real X server in
# a Wayland session with no compositor, it must fall back to X and open its window.
# Usage: no-display.sh PATH-TO-LAMHA
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/x-server.sh"
x_display=$DISPLAY

# An X display number with no server: no socket and no lock file.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# without_display NAME WANTED... -- VARIABLE=VALUE...: runs the program with only the given
# display variables set, and checks that it ends with status 1 and one line on standard error
# that holds every WANTED text, in order.
without_display() {
  local name=$1 status=0 line
  shift
  local wanted=()
  while [ "$1" != "--" ]; do
    wanted+=("$1")
    shift
  done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
    timeout 60 "$program" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
  [ ! -s "$work/out" ] || fail "$name: wrote to standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: $(wc -l <"$work/err") lines, not one: $(cat "$work/err")"
  line=$(head -n 1 "$work/err")
  local pattern="lamha: no display to open the window on"
  for text in "${wanted[@]}"; do pattern+="*$text"; done
  pattern+="*"
  # shellcheck disable=SC2053 # the pattern is a glob on purpose
  [[ "$line" == $pattern ]] || fail "$name: said \"$line\""
}

without_display "no display variable" "DISPLAY is not set" "WAYLAND_DISPLAY is not set" --
without_display "no X server at DISPLAY" "the X display \":$free\" in DISPLAY does not answer" \
  "WAYLAND_DISPLAY is not set" -- DISPLAY=":$free"
without_display "Wayland session without a compositor" \
  "the Wayland display \"lamha-nowhere\" in WAYLAND_DISPLAY does not answer" "DISPLAY is not set" -- \
  XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=lamha-nowhere
without_display "the user's choice of X, and no X server" "QT_QPA_PLATFORM=\"xcb\"" \
  "the X display \":$free\" in DISPLAY does not answer" -- QT_QPA_PLATFORM=xcb DISPLAY=":$free"

# A window system Qt has no plugin for, with an X server that answers: the line names the
# missing window system, and says nothing of the display.
without_display "a window system that does not exist" "QT_QPA_PLATFORM=\"offscreenx\"" \
  "no window system named \"offscreenx\"" "xcb" -- QT_QPA_PLATFORM=offscreenx DISPLAY="$x_display"
if grep -q "does not answer" "$work/err"; then
  fail "a window system that does not exist: blamed the display: $(cat "$work/err")"
fi
without_display "a missing window system before X, and no X server" "QT_QPA_PLATFORM=\"offscreenx;xcb\"" \
  "no window system named \"offscreenx\"" "the X display \":$free\" in DISPLAY does not answer" -- \
  QT_QPA_PLATFORM="offscreenx;xcb" DISPLAY=":$free"

# A Wayland session whose compositor is gone, with an X server: the window opens on X, and the
# attempt at Wayland leaves no note behind.
env -u QT_QPA_PLATFORM DISPLAY="$x_display" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=lamha-nowhere \
  XDG_RUNTIME_DIR="$work" "$program" 2>"$work/fallback.log" &
app=$!
if ! timeout 20 xdotool search --sync --onlyvisible --class lamha >/dev/null; then
  fail "no window on X in a Wayland session without a compositor: $(cat "$work/fallback.log")"
fi
if grep -q 'platform plugin' "$work/fallback.log"; then
  fail "notes on the window systems tried: $(cat "$work/fallback.log")"
fi

[ "$failures" -eq 0 ]
