#!/usr/bin/env bash
# Builds Lamha (release) and opens the trainer. The whole release build, not the program alone:
# the icons, the metainfo, the manual page and the changelog are then in place for
# cmake --install and cpack, which would otherwise stop at the first file missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh run
cmake --preset release
cmake --build --preset release
exec build/release/app/lamha
