#!/usr/bin/env bash
# Installs the program into a scratch tree and builds its Debian package, then checks both:
# the desktop entry and the AppStream metainfo pass their validators, the install tree and the
# package hold every file the desktop needs, and the package names what the program needs at
# run time. Usage: check-package.sh BUILD-DIRECTORY
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.lamha.Lamha

cmake --install "$build" --prefix "$work/tree" >/dev/null
desktop-file-validate "$work/tree/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/tree/share/metainfo/$id.metainfo.xml"
# Software centres show the default screenshot, fetched from a secure address.
grep -Eq '<image type="source" width="[0-9]+" height="[0-9]+">https://[^<]+\.png</image>' \
  "$work/tree/share/metainfo/$id.metainfo.xml" || { echo "the metainfo has no screenshot" >&2; exit 1; }

expected=(
  bin/lamha
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -s "$work/tree/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The icons are real pictures of their own sizes.
for size in 16 256; do
  identify -format '%wx%h\n' "$work/tree/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -qx "${size}x${size}"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
package=$(ls "$work"/package/lamha_*.deb)
contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for file in "${expected[@]}"; do
  grep -qx "./usr/$file" <<<"$contents" || { echo "not in the package: $file" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n fonts-hosny-amiri fonts-noto-core fonts-noto-ui-core; do
  grep -q "\b$needed\b" <<<"$depends" || { echo "the package does not depend on $needed" >&2; exit 1; }
done
echo "package $(basename "$package"): ${#expected[@]} files, depends on: $depends"
