#!/usr/bin/env bash
# Runs accessibility.py on a scratch X server inside its own D-Bus session, where the
# accessibility bus starts on demand. Usage: accessibility.sh PATH-TO-LAMHA
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-server.sh"
# Python writes UTF-8 whatever the caller's locale: the Arabic names it prints stay readable.
dbus-run-session -- /usr/bin/python3 -X utf8 "$here/accessibility.py" "$program"
