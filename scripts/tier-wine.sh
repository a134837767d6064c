#!/usr/bin/env bash
# The Windows tests under Wine + Xvfb. Writes "passed failed" to OUT/wine.counts.
# Two runs of the test executable: everything in code page 936 (zh_CN.UTF-8), as on the target
# systems, and the suites named *Cp1252 in a process of their own in code page 1252
# (en_US.UTF-8), the Western system on which the Chinese labels must survive as well.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/test-output}
mkdir -p "$out"
source "$root/scripts/lib/wine.sh"
wine_session_start
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"

total_passed=0
total_failed=0
# wine_pass NAME LOCALE FILTER SKIPS_FAIL: one run; its log is OUT/NAME.log. With SKIPS_FAIL=1 a
# skipped test counts as failed (the run exists for that code page: a skip means it was not
# set).
wine_pass() {
  local name=$1 locale=$2 filter=$3 skips_fail=$4
  local xml="$out/$name-results.xml" log="$out/$name.log"
  rm -f "$xml"
  wine_run_in "$locale" 900 "$bin/tovanel_wintests.exe" --gtest_filter="$filter" \
    --gtest_output="xml:$(winepath -w "$xml" 2>/dev/null)" >"$log" 2>&1
  local rc=$? passed failures
  if [ -f "$xml" ]; then
    local head tests disabled skipped
    head=$(grep -m1 -o '<testsuites [^>]*' "$xml")
    tests=$(grep -o ' tests="[0-9]*"' <<<"$head" | grep -o '[0-9]*')
    failures=$(grep -o ' failures="[0-9]*"' <<<"$head" | grep -o '[0-9]*')
    disabled=$(grep -o ' disabled="[0-9]*"' <<<"$head" | grep -o '[0-9]*')
    skipped=$(grep -c '<skipped' "$xml")
    passed=$((tests - failures - ${disabled:-0} - skipped))
    [ "$rc" != 0 ] && [ "$failures" = 0 ] && failures=1
    if [ "$skips_fail" = 1 ] && [ "$skipped" != 0 ]; then
      echo "wine ($name): $skipped tests skipped in locale $locale"
      failures=$((failures + skipped))
    fi
    [ "$tests" = 0 ] && { echo "wine ($name): no tests matched $filter"; failures=$((failures + 1)); }
  else
    passed=0
    failures=1
    echo "wine ($name): the Windows test executable ended without results (exit $rc)"
  fi
  if [ "$failures" != 0 ]; then grep -E '\[  FAILED  \]|Failure|error' "$log" | head -n 40; fi
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failures))
}

wine_pass wine zh_CN.UTF-8 '-*Cp1252.*' 0
wine_pass wine-cp1252 en_US.UTF-8 '*Cp1252.*' 1
echo "$total_passed $total_failed" >"$out/wine.counts"
