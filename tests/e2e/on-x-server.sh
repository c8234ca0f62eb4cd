#!/usr/bin/env bash
# Runs a test program on an X server of its own, big enough for the window at 1.75 times its
# pixels, with Qt's scale set as a user's setting sets it.
# Usage: on-x-server.sh SCALE PROGRAM [ARGUMENTS...]
set -euo pipefail
scale=$1
shift
here=$(dirname "$0")
x_screen=2048x1536
source "$here/x-server.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
QT_SCALE_FACTOR=$scale "$@"
