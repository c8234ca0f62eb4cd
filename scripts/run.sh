#!/usr/bin/env bash
# Builds Lamha (release) and opens the trainer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh run
cmake --preset release
cmake --build --preset release --target lamha
exec build/release/app/lamha
