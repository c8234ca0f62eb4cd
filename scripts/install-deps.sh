#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lamha need, and only those
# that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # the package and its checks
  dpkg-dev desktop-file-utils appstream
  # tests and benchmarks, and clang for the fuzzer
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the window: Qt 6 Widgets, its SVG support and its Arabic translation
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6 qt6-translations-l10n libgl-dev
  # fonts: Naskh faces for the reading text and the captions, a plain sans with Arabic for the numbers
  fonts-noto-core fonts-noto-ui-core fonts-hosny-amiri fonts-dejavu-core
  # a real X server and a pointer for the end-to-end test, and screenshots
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  # the accessibility bus and a client of it, as a screen reader would use
  dbus dbus-x11 at-spi2-core python3-pyatspi
  # the benchmark script's report
  python3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
