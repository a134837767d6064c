#!/usr/bin/env bash
# Times one page turn on a page of many links whose match is the last one, with the test browser
# in another process under Wine: the program's adapters and the straightforward way of reading
# links (item(), then "outerText" looked up by name, for every link), side by side in one run.
# Prints both figures and their ratio. A benchmark, not a test: nothing here passes or fails.
#
#   bash scripts/bench-scan.sh [LINKS] [ROUNDS]      (defaults: 5000 links, 3 rounds)
#
# Uses the Windows build in build/windows (TOVANEL_WIN_BIN to choose another) and the Wine
# prefix of scripts/lib/wine.sh (TOVANEL_WINEPREFIX to choose another).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
links=${1:-5000}
rounds=${2:-3}
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
for exe in bench_scan_win.exe testbrowser.exe; do
  [ -f "$bin/$exe" ] || { echo "missing $bin/$exe: build the windows preset first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The page's last link is "下一页" to next.html: naming the page next.html makes every click
# reload the same page, so each round scans it afresh.
bash "$root/tests/data/pages/make_many_links.sh" "$links" 下一页 >"$work/next.html"

source "$root/scripts/lib/wine.sh"
wine_session_start
page=$(winepath -w "$work/next.html" 2>/dev/null)
wine_run $((120 + links * rounds / 50)) "$bin/bench_scan_win.exe" "$page" "$rounds" \
  >"$work/out.txt" 2>&1 </dev/null || echo "the benchmark ended with exit code $?" >&2
# Wine's own messages start with a thread id and "fixme:"/"err:"; the figures do not.
grep -v -E '^[0-9a-f]{4}:(fixme|err|warn)' "$work/out.txt" || true
wine_session_stop
