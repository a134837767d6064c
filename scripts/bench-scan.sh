#!/usr/bin/env bash
# Times a page turn with the test browser in another process under Wine, on a page of few links
# and on one of many, the match last: the program's turn (markup read once, candidates checked),
# the same turn made to scan every link, and the straightforward way of reading links (item(),
# then "outerText" looked up by name, for every link), side by side in one run, with the calls
# the test browser served for each, their ratios and where the program's turn spends its time.
# A benchmark, not a test: nothing here passes or fails.
#
#   bash scripts/bench-scan.sh [SMALL] [LARGE] [ROUNDS]     (defaults: 200 and 5000 links, 3 rounds)
#
# Uses the Windows build in build/windows (TOVANEL_WIN_BIN to choose another) and the Wine
# prefix of scripts/lib/wine.sh (TOVANEL_WINEPREFIX to choose another).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
small=${1:-200}
large=${2:-5000}
rounds=${3:-3}
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
for exe in bench_scan_win.exe testbrowser.exe; do
  [ -f "$bin/$exe" ] || { echo "missing $bin/$exe: build the windows preset first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each page's last link is "下一页" to next.html: naming the page next.html makes every click
# reload the same page, so each round reads it afresh.
for links in "$small" "$large"; do
  mkdir -p "$work/$links"
  bash "$root/tests/data/pages/make_many_links.sh" "$links" 下一页 >"$work/$links/next.html"
done

source "$root/scripts/lib/wine.sh"
wine_session_start
small_page=$(winepath -w "$work/$small/next.html" 2>/dev/null)
large_page=$(winepath -w "$work/$large/next.html" 2>/dev/null)
# The output goes to a file: Wine's helper processes may hold a pipe open until the session ends.
wine_run $((300 + large * rounds / 40)) "$bin/bench_scan_win.exe" "$small_page" "$large_page" \
  "$rounds" >"$work/out.txt" 2>&1 </dev/null || echo "the benchmark ended with exit code $?" >&2
wine_session_stop
# Wine's own messages start with a thread id and "fixme:"/"err:"; the figures do not.
grep -v -E '^[0-9a-f]{4}:(fixme|err|warn)' "$work/out.txt" || true
