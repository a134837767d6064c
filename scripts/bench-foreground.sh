#!/usr/bin/env bash
# Times how long tovanel.exe keeps a turn key after the browser loses the front, with the turn
# keys only for the browser in front: the test browser and another program (Wine's notepad)
# take turns in front, and e2ectl times from each switch until F8 can be registered by another
# program. Prints each switch and the median. A benchmark, not a test: nothing here passes or
# fails.
#
#   bash scripts/bench-foreground.sh [SWITCHES]     (default 20)
#
# Uses the Windows build in build/windows (TOVANEL_WIN_BIN to choose another) and the Wine
# prefix of scripts/lib/wine.sh (TOVANEL_WINEPREFIX to choose another).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
switches=${1:-20}
bin="${TOVANEL_WIN_BIN:-$root/build/windows}"
for exe in tovanel.exe testbrowser.exe e2ectl.exe; do
  [ -f "$bin/$exe" ] || { echo "missing $bin/$exe: build the windows preset first" >&2; exit 1; }
done
export E2E_WORK
E2E_WORK=$(mktemp -d)
source "$root/scripts/lib/wine.sh"
source "$root/scripts/lib/e2e.sh"
cleanup() {
  e2e_stop_all
  wine_session_stop
  rm -rf "$E2E_WORK"
}
wine_session_start
trap cleanup EXIT

e2e_program_folder "$E2E_WORK/prog" hk1=F8 hk2=F7 hk3=Ctrl+Q fgonly=1
e2e_browser iexplore.exe 0 "$E2E_WORK/browser.log" "$root/tests/data/pages/story/chapter2.html"
e2e_wait_log "$E2E_WORK/browser.log" 'navigate .*chapter2' 30 || { echo "browser did not load" >&2; exit 1; }
LC_ALL=zh_CN.UTF-8 wine notepad >/dev/null 2>&1 &
_e2e_pids+=($!)
ctl wait Notepad 30000 >/dev/null || { echo "notepad did not start" >&2; exit 1; }
ctl front IEFrame >/dev/null
e2e_start_tovanel "$E2E_WORK/prog" 119 0 || exit 1
# The output goes to a file: Wine's helper processes may hold a pipe open until the session ends.
LC_ALL=zh_CN.UTF-8 timeout 300 wine "$bin/e2ectl.exe" fgswitch IEFrame Notepad 119 0 "$switches" \
  >"$E2E_WORK/out.txt" 2>&1 </dev/null || echo "the benchmark ended with exit code $?" >&2
grep -vE '^[0-9a-f]{4}:(fixme|err|warn):' "$E2E_WORK/out.txt" | tr -d '\r'
