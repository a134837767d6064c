#!/usr/bin/env bash
# The figures that matter, measured under Wine on this machine and printed as a table:
#  - hotkey press to the click the browser logs (median of 20), pages of 200 and 5,000 links
#    with the match last, their ratio, and the calls across processes the test browser served
#    per turn (from the "calls N" line it logs at each click);
#  - start of tovanel.exe to its hotkeys registered (the tray icon is added before them), beside
#    the start of a trivial console program as Wine's own floor;
#  - private memory, handles, GDI and USER objects after start and after 1,000 page turns;
#  - size of tovanel.exe and the DLLs it imports;
#  - the page turn alone, in process (scripts/bench-scan.sh): calls, times and ratios at 200 and
#    5,000 links beside the scan and the plain way, and where a turn's time goes, by phase.
# Not a test: it prints figures. Builds first unless TOVANEL_WIN_BIN points at a build.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -z "${TOVANEL_WIN_BIN:-}" ]; then
  bash scripts/setup.sh && bash scripts/build.sh >build/bench-build.log 2>&1 || exit 1
fi
wine_root="$root"
source scripts/lib/wine.sh
E2E_WORK="$root/build/bench"
source scripts/lib/e2e.sh
wine_session_start
trap 'e2e_stop_all >/dev/null 2>&1; wine_session_stop' EXIT
turns=${BENCH_TURNS:-1000}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Two pages that link to each other with "下一页" as the last of COUNT links.
ping_pong_pages() {  # count
  local dir="$E2E_WORK/pages-$1"
  mkdir -p "$dir"
  for pair in "a b" "b a"; do
    read -r self other <<<"$pair"
    {
      printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>page %s</title></head><body>\n' "$self"
      awk -v n="$1" 'BEGIN { for (i = 1; i < n; i++) printf "<a href=\"item%d.html\">Link %d</a>\n", i, i }'
      printf '<a href="%s.html">下一页</a></body></html>\n' "$other"
    } >"$dir/$self.html"
  done
  echo "$dir"
}

start_pair() {  # count
  local dir
  dir=$(ping_pong_pages "$1")
  e2e_program_folder "$E2E_WORK/prog" hk1=F8 hk2=F7 hk3=Ctrl+Q ie=0
  e2e_browser iexplore.exe 0 "$E2E_WORK/browser.log" "$dir/a.html"
  e2e_wait_log "$E2E_WORK/browser.log" navigate 20
  e2e_start_tovanel "$E2E_WORK/prog" 119 0
  e2e_focus "page"
}

# Median of 20 presses: time from the key event to the click line in the browser's log; then
# the median of the calls served between one click and the next (the test browser logs
# "calls N", the calls served so far, at each click): one whole turn, references given back
# included.
press_to_click() {  # count
  start_pair "$1"
  local samples=()
  for i in $(seq 1 20); do
    local before t0
    before=$(e2e_count "$E2E_WORK/browser.log" '^click')
    t0=$(now_ms)
    xdotool key F8
    while [ "$(e2e_count "$E2E_WORK/browser.log" '^click')" = "$before" ]; do
      sleep 0.005
      [ $(($(now_ms) - t0)) -gt 20000 ] && break
    done
    samples+=($(($(now_ms) - t0)))
    e2e_wait_log "$E2E_WORK/browser.log" "navigate" 5 >/dev/null
    sleep 0.3
  done
  local calls
  calls=$(awk '/^calls / { if (seen) print $2 - last; last = $2; seen = 1 }' "$E2E_WORK/browser.log" |
    sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "?")}')
  echo "$(printf '%s\n' "${samples[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') $calls"
  e2e_stop_all >/dev/null 2>&1
}

echo "Tovanel figures ($(nproc) cores, $(uname -m), $(wine --version))"
echo
printf '%-58s %s\n' "figure" "value"
read -r press200 calls200 <<<"$(press_to_click 200)"
read -r press5000 calls5000 <<<"$(press_to_click 5000)"
printf '%-58s %s ms   (goal <= 100)\n' "hotkey press to click logged, 200 links (median of 20)" "$press200"
printf '%-58s %s ms\n' "hotkey press to click logged, 5,000 links (median of 20)" "$press5000"
printf '%-58s %s   (goal <= 1.5)\n' "  ratio 5,000 / 200 links" "$(awk -v a="$press5000" -v b="$press200" 'BEGIN {printf "%.2f", a / b}')"
printf '%-58s %s and %s   (goal <= 15, constant)\n' "calls served per turn, 200 and 5,000 links (median)" "$calls200" "$calls5000"

# Start-up: the probe polls for the hotkey while tovanel.exe starts.
e2e_program_folder "$E2E_WORK/prog" hk1=F8 hk2=F7 hk3=Ctrl+Q ie=0
starts=()
floors=()
for i in 1 2 3 4 5; do
  LC_ALL=zh_CN.UTF-8 wine "$e2e_bin/e2ectl.exe" taken 119 0 20000 >/dev/null 2>&1 &
  probe=$!
  sleep 1
  t0=$(now_ms)
  (cd "$E2E_WORK/prog" && LC_ALL=zh_CN.UTF-8 wine ./tovanel.exe >/dev/null 2>&1) &
  wait "$probe"
  starts+=($(($(now_ms) - t0)))
  ctl close TfrmTurnPage >/dev/null; ctl gone TfrmTurnPage 10000 >/dev/null
  t0=$(now_ms)
  LC_ALL=zh_CN.UTF-8 wine "$e2e_bin/e2ectl.exe" visible NoSuchWindowClass >/dev/null 2>&1
  floors+=($(($(now_ms) - t0)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf '%-58s %s ms\n' "start of tovanel.exe to hotkeys ready (median of 5)" "$(median "${starts[@]}")"
printf '%-58s %s ms\n' "  for scale: start and end of a trivial Wine program" "$(median "${floors[@]}")"

# Wine answers 0 for the process memory counters and GetGuiResources, so memory is read on the
# Linux side (the resident private pages of the process that runs tovanel.exe) and the USER
# objects are counted as the windows the process owns.
linux_pid() {
  for pid in $(pgrep -f 'tovanel\.exe'); do
    [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == *wine* ]] && { echo "$pid"; return; }
  done
}
process_figures() {
  local pid
  pid=$(linux_pid)
  printf '%s KB private, %s windows' "$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status")" \
    "$(ctl windows TfrmTurnPage)"
}

# Memory and objects after start and after many turns.
start_pair 200
sleep 1
figures0=$(process_figures)
# One press per turn, each after the previous click was logged, so no press is lost.
for i in $(seq 1 "$turns"); do
  before=$(e2e_count "$E2E_WORK/browser.log" '^click')
  xdotool key F8
  for _ in $(seq 1 400); do
    [ "$(e2e_count "$E2E_WORK/browser.log" '^click')" != "$before" ] && break
    sleep 0.025
  done
done
sleep 2
done_turns=$(e2e_count "$E2E_WORK/browser.log" '^click')
figures1=$(process_figures)
printf '%-58s %s\n' "tovanel.exe after start" "$figures0"
printf '%-58s %s\n' "tovanel.exe after $done_turns page turns" "$figures1"
e2e_stop_all >/dev/null 2>&1

exe="$e2e_bin/tovanel.exe"
printf '%-58s %s KB\n' "size of tovanel.exe" $(($(stat -c %s "$exe") / 1024))
printf '%-58s %s\n' "DLLs imported" \
  "$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name/ {print $3}' | sort | tr '\n' ' ')"

# The turn alone, in process: the program's turn beside the scan and the straightforward way,
# and its phases (its own session).
wine_session_stop
trap - EXIT
echo
scan=$(bash scripts/bench-scan.sh 200 5000 3)
echo "$scan"
turn200=$(echo "$scan" | awk '$1 == "200" && $2 == "links" && NF == 9 {print $NF}')
[ -n "$turn200" ] && printf '\n%-58s %s ms\n' \
  "hotkey press to the turn's start, 200 links (the rest)" \
  "$(awk -v a="$press200" -v b="$turn200" 'BEGIN {printf "%.0f", a - b}')"
