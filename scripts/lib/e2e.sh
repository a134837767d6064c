# Sourced by the end-to-end tier and the demo: drives tovanel.exe and the test browser as a user
# would, under the Wine session of scripts/lib/wine.sh. Windows are probed with e2ectl.exe from
# inside Wine; keys are real X key events from xdotool.

e2e_bin="${TOVANEL_WIN_BIN:-$wine_root/build/windows}"
e2e_pages="$wine_root/tests/data/pages"
e2e_work="${E2E_WORK:-$wine_root/build/e2e}"
_e2e_pids=()

ctl() { LC_ALL=zh_CN.UTF-8 timeout 30 wine "$e2e_bin/e2ectl.exe" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# A fresh program folder with tovanel.exe and a tovan.ini built from "key=value" arguments
# (UTF-8 here, stored in GBK like a Chinese Windows would have it).
e2e_program_folder() {
  local dir="$1"
  shift
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$e2e_bin/tovanel.exe" "$dir/"
  { printf '[config]\r\n'; for kv in "$@"; do printf '%s\r\n' "$kv"; done; } |
    iconv -f UTF-8 -t GBK >"$dir/tovan.ini"
}

# e2e_browser EXE_NAME LAYOUT LOG PAGE...: starts the test browser (copied under EXE_NAME when
# a browser kind is recognised by its executable's name) and waits for its window. What it says
# goes to LOG.err: a line it could not write to its log is reported there (and ends it).
e2e_browser() {
  local exe="$1" layout="$2" log="$3"
  shift 3
  local dir="$e2e_work/browsers"
  mkdir -p "$dir"
  cp "$e2e_bin/testbrowser.exe" "$dir/$exe"
  : >"$log"
  : >"$log.err"
  LC_ALL=zh_CN.UTF-8 wine "$dir/$exe" --layout "$layout" --log "$(winepath -w "$log")" "$@" \
    >/dev/null 2>"$log.err" &
  _e2e_pids+=($!)
}

# The locale tovanel.exe runs in, which sets its ANSI code page: zh_CN.UTF-8 gives 936, as on
# the target systems; a scenario may set another (en_US.UTF-8 gives 1252).
e2e_tovanel_locale=zh_CN.UTF-8
_e2e_tovanel_pid=""

# e2e_log_lost LOG: true (and says so) when the browser writing LOG could not write a line of it;
# every verdict read from that log is then void.
e2e_log_lost() {
  local said
  said=$(grep -m1 'testbrowser: event log:' "$1.err" 2>/dev/null) || return 1
  echo "the browser's log lost a line: $said"
}

# e2e_start_tovanel DIR [VK MODS]: starts tovanel.exe from its program folder and waits until
# its tool window has been created (it stays hidden: the program starts in the tray) and, when
# given, checks that the hotkey VK+MODS is registered.
# The window exists before the settings are loaded and the hotkeys registered, and probing a
# hotkey registers it for a moment: a probe in that time could take the key from tovanel.exe.
# So the probe waits for the lamp's name, which the window's first update sets after all that.
e2e_start_tovanel() {
  (cd "$1" && LC_ALL=$e2e_tovanel_locale wine ./tovanel.exe >/dev/null 2>&1) &
  _e2e_tovanel_pid=$!
  _e2e_pids+=($!)
  ctl wait TfrmTurnPage 60000 || {
    echo "no tool window after 60 s"
    e2e_tovanel_state  # not in $(...): only this shell can wait for its child
    return 1
  }
  ctl named TfrmTurnPage 激活与暂停热键 60000 || { echo "the tool window was not completed in 60 s"; return 1; }
  [ $# -lt 3 ] || ctl taken "$2" "$3" 60000 || { echo "hotkey $2 not registered after 60 s"; return 1; }
}

# Says whether the tovanel.exe of the last e2e_start_tovanel still runs, or how it ended: what
# tells a start that hangs from one that gave up (a second instance ends at once).
e2e_tovanel_state() {
  if kill -0 "$_e2e_tovanel_pid" 2>/dev/null; then
    echo "tovanel.exe is still running"
  else
    wait "$_e2e_tovanel_pid"
    echo "tovanel.exe ended with exit code $?"
  fi
}

# e2e_tovanel_exited [SECONDS]: waits until the tovanel.exe of the last e2e_start_tovanel has
# ended (its files are then written and closed); true when it ended with exit code 0.
e2e_tovanel_exited() {
  local end=$((SECONDS + ${1:-10}))
  while kill -0 "$_e2e_tovanel_pid" 2>/dev/null; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
  wait "$_e2e_tovanel_pid"
}

# e2e_exit_tovanel [SECONDS]: closes the tool window, as Exit in the tray menu does, and waits
# until the process last started by e2e_start_tovanel has ended with exit code 0.
e2e_exit_tovanel() {
  ctl close TfrmTurnPage >/dev/null
  e2e_tovanel_exited "${1:-15}"
}

# Gives X focus to a mapped Wine window: hotkeys reach Wine only while one of its windows has
# the X focus.
e2e_focus() {
  local id
  id=$(xdotool search --onlyvisible --name "${1:-.}" 2>/dev/null | head -n1)
  [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null
  return 0
}

e2e_key() { xdotool key --clearmodifiers "$1"; }

# e2e_wait_log LOG PATTERN [SECONDS]: waits for a line matching PATTERN in the browser's log.
# Fails at once when the log lost a line.
e2e_wait_log() {
  local log="$1" pattern="$2" secs="${3:-10}"
  local end=$((SECONDS + secs))
  while [ $SECONDS -lt $end ]; do
    grep -qE "$pattern" "$log" 2>/dev/null && return 0
    e2e_log_lost "$log" && return 1
    sleep 0.2
  done
  return 1
}

# Counts log lines that match, to tell "nothing happened" from "something happened". Prints
# "lost" instead of a number when the log lost a line, so that no comparison can pass.
e2e_count() {
  if e2e_log_lost "$1" >/dev/null; then echo lost; return; fi
  grep -cE "$2" "$1" 2>/dev/null || true
}

# Ends what this session started: tovanel.exe asked to close, then the processes started here by
# their ids, then whatever is left in this session's own Wine prefix (its wineserver, never
# another prefix's), waiting until that wineserver has gone.
e2e_stop_all() {
  ctl close TfrmTurnPage >/dev/null 2>&1 || true
  ctl gone TfrmTurnPage 5000 >/dev/null 2>&1 || true
  for p in "${_e2e_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  _e2e_pids=()
  timeout 10 wineserver -k >/dev/null 2>&1 || true
  timeout 10 wineserver -w >/dev/null 2>&1 || true
}
