#!/usr/bin/env bash
# Installs the Debian packages that Lamha needs, and only those that are missing. Uses sudo
# when not run as root.
#   install-deps.sh run      what building and running the program needs (scripts/run.sh)
#   install-deps.sh package  that, and what building its Debian package needs (cpack -G DEB)
#   install-deps.sh test     that, and what the tests, the package's checks, the benchmarks
#                            and the fuzzer need (scripts/test.sh, bench/*.sh)
set -euo pipefail

run_packages=(
  # compiler and build
  g++ cmake ninja-build
  # the window: Qt 6 Widgets, its SVG support and its Arabic translation
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6 qt6-translations-l10n libgl-dev
  # the progress window's chart (Qt Charts' CMake files need Qt OpenGL's)
  qt6-charts-dev libqt6opengl6-dev
  # the X protocol's library, through which a paste reads another program's clipboard, and
  # Xlib's name of the display Qt opened
  libxcb1-dev libx11-dev
  # the journal of results
  libsqlite3-dev
  # books from files: ICU for their encodings, libzip for EPUB, Word and OpenDocument archives,
  # libxml2 for their XML and for HTML
  libicu-dev libzip-dev libxml2-dev
  # fonts: Naskh faces for the reading text and the captions, a plain sans with Arabic for the numbers
  fonts-noto-core fonts-noto-ui-core fonts-hosny-amiri fonts-dejavu-core
)
package_packages=(
  # CPack's Debian generator: dpkg-shlibdeps names the libraries, file tells it which files are programs
  dpkg-dev file
)
test_packages=(
  pkg-config
  # the package's checks: its desktop entry, its metainfo, lintian, and the manual page read by man
  desktop-file-utils appstream lintian man-db
  # tests and benchmarks, and clang for the fuzzer
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the sources' format and checks
  clang-format clang-tidy
  # a real X server and a pointer for the end-to-end test, and screenshots; keys sent through
  # the server (XTest) for the benchmarks
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxtst-dev
  # the accessibility bus and a client of it, as a screen reader would use
  dbus dbus-x11 at-spi2-core python3-pyatspi
  # the benchmark script's report
  python3
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 run|package|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo starts apt-get with a clean environment: the front end is passed on the command line.
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
