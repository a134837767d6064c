#!/usr/bin/env bash
# Builds the portable zip: tovanel.exe, tovan.ico and the short readme (CR LF, UTF-8 with BOM so
# Notepad on any Windows locale shows the Chinese part).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
stage="$root/build/dist/tovanel-1.3"
rm -rf "$stage" && mkdir -p "$stage"
cp "$bin/tovanel.exe" "$stage/"
cp "$bin/tovan.ico" "$stage/"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/packaging/readme.txt"; } >"$stage/readme.txt"
(cd "$root/build/dist" && rm -f tovanel-1.3-portable.zip && zip -qr tovanel-1.3-portable.zip tovanel-1.3)
echo "$root/build/dist/tovanel-1.3-portable.zip"
