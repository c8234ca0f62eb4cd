#!/usr/bin/env bash
# Installs the program into a scratch tree and builds its Debian package, then checks both:
# the desktop entry and the AppStream metainfo pass their validators, the install tree and the
# package hold every file the desktop needs, and the package names what the program needs at
# run time; its licence is in Debian's copyright file, its description has a long description and its
# maintainer is the build's LAMHA_PACKAGE_MAINTAINER; the program carries no RUNPATH and no debug
# information, the manual page reads without warnings, and lintian finds nothing but what
# lintian-answered.txt answers. The home page and the screenshot's address are named where the
# build sets them and left out where it does not, checked in this build and in a scratch
# configuration that sets them. Usage: check-package.sh BUILD-DIRECTORY
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.lamha.Lamha

# appstreamcli's notes, besides what fails its validation. The one answered: the desktop id has
# capitals, as the reverse-DNS ids of most desktop programs do; renaming it would rename the
# installed files that users' desktops already know.
validate_metainfo() {
  local notes
  appstreamcli validate --no-net --pedantic "$1" >"$work/appstream.txt" \
    || { cat "$work/appstream.txt" >&2; echo "the metainfo does not validate" >&2; exit 1; }
  notes=$(grep -E '^[EWIP]: ' "$work/appstream.txt" | grep -v ' cid-contains-uppercase-letter ' || true)
  [ -z "$notes" ] || { echo "appstreamcli notes: $notes" >&2; exit 1; }
}

setting() {
  sed -n "s/^$2:STRING=//p" "$1/CMakeCache.txt"
}

# The addresses a build names, and only those: a home page and a screenshot where it sets them,
# no url, screenshot or Source field pointing anywhere where it does not.
check_addresses() {
  local metainfo=$1 copyright=$2 homepage=$3 screenshot=$4
  if [ -n "$homepage" ]; then
    grep -qxF "  <url type=\"homepage\">$homepage</url>" "$metainfo" \
      || { echo "the metainfo does not name the home page $homepage" >&2; exit 1; }
    grep -qxF "Source: $homepage" "$copyright" \
      || { echo "the copyright file does not name the home page $homepage" >&2; exit 1; }
  else
    ! grep -q '<url' "$metainfo" || { echo "the metainfo names a home page the build did not set" >&2; exit 1; }
    ! grep -q '^Source:' "$copyright" || { echo "the copyright file names a source the build did not set" >&2; exit 1; }
  fi
  if [ -n "$screenshot" ]; then
    # Software centres show the default screenshot, fetched from a secure address.
    grep -E '<image type="source" width="[0-9]+" height="[0-9]+">' "$metainfo" | grep -qF ">$screenshot</image>" \
      || { echo "the metainfo has no screenshot at $screenshot" >&2; exit 1; }
  else
    ! grep -q '<screenshot' "$metainfo" || { echo "the metainfo has a screenshot the build gave no address" >&2; exit 1; }
  fi
}

cmake --install "$build" --prefix "$work/tree" >/dev/null
desktop-file-validate "$work/tree/share/applications/$id.desktop"
validate_metainfo "$work/tree/share/metainfo/$id.metainfo.xml"
homepage=$(setting "$build" LAMHA_HOMEPAGE)
screenshot=$(setting "$build" LAMHA_SCREENSHOT_URL)
[ -n "$screenshot" ] || [ -z "$homepage" ] || screenshot=$homepage/screenshots/lamha-window.png
check_addresses "$work/tree/share/metainfo/$id.metainfo.xml" "$work/tree/share/doc/lamha/copyright" \
  "$homepage" "$screenshot"

# The same files from a build that names its addresses: configuring is enough to write them.
cmake -S "$source_dir" -B "$work/named" -G Ninja -DLAMHA_BUILD_TESTS=OFF -DLAMHA_BUILD_BENCHMARKS=OFF \
  -DLAMHA_HOMEPAGE=https://lamha.test/home >"$work/named.log" 2>&1 \
  || { cat "$work/named.log" >&2; exit 1; }
validate_metainfo "$work/named/assets/$id.metainfo.xml"
check_addresses "$work/named/assets/$id.metainfo.xml" "$work/named/copyright" \
  https://lamha.test/home https://lamha.test/home/screenshots/lamha-window.png
cmake "$work/named" -DLAMHA_SCREENSHOT_URL=https://pictures.test/lamha.png >"$work/named.log" 2>&1 \
  || { cat "$work/named.log" >&2; exit 1; }
check_addresses "$work/named/assets/$id.metainfo.xml" "$work/named/copyright" \
  https://lamha.test/home https://pictures.test/lamha.png

# The installed program finds its libraries where the system keeps them.
! readelf -d "$work/tree/bin/lamha" | grep -Eq 'RPATH|RUNPATH' \
  || { echo "the installed program carries a search path: $(readelf -d "$work/tree/bin/lamha" | grep -E 'RPATH|RUNPATH')" >&2; exit 1; }

# The manual page, as man shows it in a UTF-8 terminal, without a warning from groff.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$work/tree/share/man/man1/lamha.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || { echo "the manual page has warnings: $man_warnings" >&2; exit 1; }
zcat "$work/tree/share/man/man1/lamha.1.gz" | grep -q 'journal.sqlite3' \
  || { echo "the manual page does not name the journal" >&2; exit 1; }
expected=(
  bin/lamha
  share/doc/lamha/copyright
  share/doc/lamha/changelog.gz
  share/man/man1/lamha.1.gz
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
# The copyright file is Debian's machine-readable one, and names the licence the package ships.
copyright=$work/tree/share/doc/lamha/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || { echo "the copyright file is not in Debian's copyright format 1.0" >&2; exit 1; }
grep -qx 'Files: \*' "$copyright" && grep -qx 'License: GPL-3+' "$copyright" \
  && grep -q '/usr/share/common-licenses/GPL-3' "$copyright" \
  || { echo "the copyright file does not give every file the GPL, version 3 or later" >&2; exit 1; }
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$work/tree/share/metainfo/$id.metainfo.xml" \
  || { echo "the metainfo names another licence" >&2; exit 1; }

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
# A summary line, then a long description of at least a line.
description=$(dpkg-deb -f "$package" Description)
[ "$(sed -n 1p <<<"$description")" = "Arabic speed-reading trainer" ] \
  && [ "$(sed 1d <<<"$description" | grep -c '[[:alnum:]]')" -ge 1 ] \
  || { echo "the package's description has no long part: $description" >&2; exit 1; }
maintainer=$(setting "$build" LAMHA_PACKAGE_MAINTAINER)
[ -n "$maintainer" ] && [ "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer" ] \
  || { echo "the package's maintainer is not LAMHA_PACKAGE_MAINTAINER ($maintainer)" >&2; exit 1; }
# Debian's changelog, in its format, its first entry this version.
zcat "$work/tree/share/doc/lamha/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$package" Version)" ] \
  || { echo "the changelog's first entry is not the package's version" >&2; exit 1; }
# The package's program has no debug information, whatever the build type.
dpkg-deb -x "$package" "$work/unpacked"
! file "$work/unpacked/usr/bin/lamha" | grep -q 'not stripped' || { echo "the package's program is not stripped" >&2; exit 1; }
# lintian fails on any error or warning; the informational tags it shows besides are answered,
# one by one, in lintian-answered.txt.
lintian --display-info --fail-on error,warning --suppress-tags-from-file "$here/lintian-answered.txt" "$package" \
  | tee "$work/lintian.txt"
[ ! -s "$work/lintian.txt" ] || { echo "lintian has more to say than lintian-answered.txt answers" >&2; exit 1; }
echo "package $(basename "$package"): ${#expected[@]} files, depends on: $depends; maintainer: $maintainer"
