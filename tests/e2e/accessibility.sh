#!/usr/bin/env bash
# Runs accessibility.py on a scratch X server inside its own D-Bus session, where the
# accessibility bus starts on demand. Usage: accessibility.sh PATH-TO-LAMHA
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM
dbus-run-session -- /usr/bin/python3 "$here/accessibility.py" "$program"
