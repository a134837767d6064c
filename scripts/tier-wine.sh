#!/usr/bin/env bash
# The Windows tests under Wine + Xvfb. Writes "passed failed" to OUT/wine.counts.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/test-output}
mkdir -p "$out"
source "$root/scripts/lib/wine.sh"
wine_session_start
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
xml="$out/wine-results.xml"
rm -f "$xml"
wine_run 900 "$bin/tovanel_wintests.exe" --gtest_output="xml:$(winepath -w "$xml" 2>/dev/null)" \
  >"$out/wine.log" 2>&1
rc=$?
if [ -f "$xml" ]; then
  tests=$(grep -m1 -o '<testsuites [^>]*' "$xml" | grep -o ' tests="[0-9]*"' | grep -o '[0-9]*')
  failures=$(grep -m1 -o '<testsuites [^>]*' "$xml" | grep -o ' failures="[0-9]*"' | grep -o '[0-9]*')
  disabled=$(grep -m1 -o '<testsuites [^>]*' "$xml" | grep -o ' disabled="[0-9]*"' | grep -o '[0-9]*')
  skipped=$(grep -c '<skipped' "$xml")
  passed=$((tests - failures - ${disabled:-0} - skipped))
  [ "$rc" != 0 ] && [ "$failures" = 0 ] && failures=1
else
  passed=0
  failures=1
  echo "wine: the Windows test executable ended without results (exit $rc)"
fi
if [ "$failures" != 0 ]; then grep -E '\[  FAILED  \]|Failure|error' "$out/wine.log" | head -n 40; fi
echo "$passed $failures" >"$out/wine.counts"
