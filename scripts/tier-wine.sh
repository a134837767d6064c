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
# A test that did not run is not a pass: skipped tests (a missing locale, say) and disabled ones
# count as failures, each named.
count() {
  local n
  n=$(grep -m1 -o '<testsuites [^>]*' "$xml" | grep -o " $1=\"[0-9]*\"" | grep -o '[0-9]*')
  echo "${n:-0}"
}
if [ -f "$xml" ]; then
  tests=$(count tests)
  failures=$(($(count failures) + $(count errors)))
  disabled=$(count disabled)
  skipped=$(grep -c '<skipped' "$xml")
  passed=$((tests - failures - disabled - skipped))
  [ "$rc" != 0 ] && [ "$failures" = 0 ] && failures=1
  grep -o '<testcase name="[^"]*" [^>]*' "$xml" | grep -E 'result="skipped"|status="notrun"' |
    sed -E 's/.*name="([^"]*)".*classname="([^"]*)".*/wine: did not run (counted as failed): \2.\1/'
  failures=$((failures + disabled + skipped))
else
  passed=0
  failures=1
  echo "wine: the Windows test executable ended without results (exit $rc)"
fi
if [ "$failures" != 0 ]; then grep -E '\[  FAILED  \]|Failure|error' "$out/wine.log" | head -n 40; fi
echo "$passed $failures" >"$out/wine.counts"
