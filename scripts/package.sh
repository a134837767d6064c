#!/usr/bin/env bash
# Builds the portable zip and the installer from the Windows build:
#  - build/dist/tovanel-1.3-portable.zip: tovanel.exe, tovan.ico, the help page and the short
#    readme (CR LF, UTF-8 with BOM so Notepad on any Windows locale shows the Chinese part);
#  - build/dist/tovanel-1.3-setup.exe: the same files installed into Program Files (NSIS,
#    packaging/installer/tovanel.nsi).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
version=1.3
dist="$root/build/dist"
stage="$dist/tovanel-$version"
rm -rf "$stage" && mkdir -p "$stage/help"
cp "$bin/tovanel.exe" "$stage/"
cp "$bin/tovan.ico" "$stage/"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/packaging/readme.txt"; } >"$stage/readme.txt"
# The help page with whatever screenshots have been taken (the demo takes them).
cp "$root/packaging/help/index.html" "$stage/help/"
if compgen -G "$root/packaging/help/images/*.png" >/dev/null; then
  mkdir -p "$stage/help/images"
  cp "$root/packaging/help/images/"*.png "$stage/help/images/"
fi
(cd "$dist" && rm -f "tovanel-$version-portable.zip" && zip -qr "tovanel-$version-portable.zip" "tovanel-$version")
echo "$dist/tovanel-$version-portable.zip"

rm -f "$dist/tovanel-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
  -DOUTFILE="$dist/tovanel-$version-setup.exe" "$root/packaging/installer/tovanel.nsi" >&2
echo "$dist/tovanel-$version-setup.exe"
