#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says and passes
# the checks of .clang-tidy, warnings included. Needs a configured build whose compile
# commands name the sources (default: the developer build). Usage: lint.sh [BUILD-DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/dev}")
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# The sources the build compiles (the fuzz target is built by its own preset, with clang).
mapfile -t compiled < <(python3 - "$build/compile_commands.json" "$root" <<'PYTHON'
import json, os, sys
database, root = sys.argv[1], sys.argv[2]
files = {os.path.realpath(entry["file"]) for entry in json.load(open(database))}
for path in sorted(files):
    if path.startswith(root + os.sep) and not path.startswith(os.path.join(root, "build") + os.sep):
        print(path)
PYTHON
)
echo "clang-tidy: ${#compiled[@]} files"
# clang-tidy counts on standard error the warnings it found in system headers and did not show;
# everything else it says there (a source missing from the build, a crash) is kept.
tidy() {
  clang-tidy -p "$build" --quiet --warnings-as-errors='*' "$1" 2> >(grep -Ev '^[0-9]+ warnings? generated\.$' >&2)
}
export -f tidy
export build
printf '%s\0' "${compiled[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy "$1"' tidy
