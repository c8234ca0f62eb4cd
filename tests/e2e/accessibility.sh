#!/usr/bin/env bash
# Runs an accessibility script (accessibility.py unless another is named) on a scratch X server
# inside its own D-Bus session, where the accessibility bus starts on demand.
# Usage: accessibility.sh PATH-TO-LAMHA [SCRIPT]
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
script=$here/${2:-accessibility.py}
source "$here/x-server.sh"
# Python writes UTF-8 whatever the caller's locale: the Arabic names it prints stay readable.
dbus-run-session -- /usr/bin/python3 -X utf8 "$script" "$program"
