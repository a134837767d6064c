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
# wine_pass NAME LOCALE FILTER: one run of the Windows tests in a locale (which sets the ANSI code
# page); its log is OUT/NAME.log. A test that did not run is not a pass: skipped tests (a missing
# locale, say) and disabled ones count as failures, each named, and so does a filter that matched
# nothing.
wine_pass() {
  local name=$1 locale=$2 filter=$3
  local xml="$out/$name-results.xml" log="$out/$name.log"
  rm -f "$xml"
  wine_run_in "$locale" 900 "$bin/tovanel_wintests.exe" --gtest_filter="$filter" \
    --gtest_output="xml:$(winepath -w "$xml" 2>/dev/null)" >"$log" 2>&1
  local rc=$? passed failures
  count() {
    local n
    n=$(grep -m1 -o '<testsuites [^>]*' "$xml" | grep -o " $1=\"[0-9]*\"" | grep -o '[0-9]*')
    echo "${n:-0}"
  }
  if [ -f "$xml" ]; then
    local tests disabled skipped
    tests=$(count tests)
    failures=$(($(count failures) + $(count errors)))
    disabled=$(count disabled)
    skipped=$(grep -c '<skipped' "$xml")
    passed=$((tests - failures - disabled - skipped))
    [ "$rc" != 0 ] && [ "$failures" = 0 ] && failures=1
    grep -o '<testcase name="[^"]*" [^>]*' "$xml" | grep -E 'result="skipped"|status="notrun"' |
      sed -E "s/.*name=\"([^\"]*)\".*classname=\"([^\"]*)\".*/wine ($name): did not run (counted as failed): \\2.\\1/"
    failures=$((failures + disabled + skipped))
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

wine_pass wine zh_CN.UTF-8 '-*Cp1252.*'
wine_pass wine-cp1252 en_US.UTF-8 '*Cp1252.*'
echo "$total_passed $total_failed" >"$out/wine.counts"
