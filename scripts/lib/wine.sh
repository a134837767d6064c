# Sourced by the scripts that run Windows programs: an Xvfb display and a Wine prefix under the
# build folder, both started here and stopped here (by PID), also when the caller fails.
# Wine facts this relies on (measured on Debian 12, Wine 8.0):
#  - `wine` is the command; a fresh prefix takes ~14 s and shows no prompt.
#  - Without a window manager every top-level DestroyWindow stalls 2 s unless the X11 driver's
#    Managed=N is set in the prefix.
#  - Without an X display CreateWindowEx fails and a program may wait forever: every run below
#    has a timeout.
#  - LC_ALL (not LANG) selects the ANSI code page, per process: zh_CN.UTF-8 gives 936,
#    en_US.UTF-8 gives 1252. Processes of different code pages share one session.
#  - Debian's Wine 8 looks for its own fonts (package fonts-wine) at "Z:\usr\share\wine\../fonts",
#    a "/" inside a Windows path, and never finds them; without Marlett it draws the title bar
#    buttons as "0 1 r". Fonts in the prefix's C:\windows\Fonts are found.

wine_root=${wine_root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
# TOVANEL_WINEPREFIX lets parallel runs keep apart (one wineserver per prefix).
export WINEPREFIX="${TOVANEL_WINEPREFIX:-$wine_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree="
_xvfb_pid=""
_wineserver_pid=""

# Marlett (the title bar buttons' glyphs) from fonts-wine into the prefix, also into a prefix made
# before the package was there. Only Marlett: Wine's other faces would change the look (and the
# sizes) of every dialog text the tests see.
wine_prefix_fonts() {
  local from=/usr/share/wine/fonts/marlett.ttf to="$WINEPREFIX/drive_c/windows/Fonts"
  [ -f "$from" ] && [ -d "$to" ] && [ ! -f "$to/marlett.ttf" ] || return 0
  cp "$from" "$to/marlett.ttf"
}

wine_prefix_ready() {
  if [ -f "$WINEPREFIX/.tovanel-ready" ]; then
    wine_prefix_fonts
    return 0
  fi
  echo "[wine] creating prefix $WINEPREFIX" >&2
  rm -rf "$WINEPREFIX"
  timeout 180 wineboot --init >/dev/null 2>&1 || true
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  local face="WenQuanYi Micro Hei"
  for name in SimSun "宋体" NSimSun "新宋体" "Microsoft YaHei" "微软雅黑"; do
    timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /d "$face" /f \
      >/dev/null 2>&1
  done
  timeout 60 wineserver -w || true
  wine_prefix_fonts
  touch "$WINEPREFIX/.tovanel-ready"
}

wine_session_start() {
  wine_prefix_ready
  if [ -z "${DISPLAY:-}" ] || [ "${TOVANEL_OWN_DISPLAY:-1}" = 1 ]; then
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    _xvfb_pid=$!
    for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
  fi
  wineserver -f -p >/dev/null 2>&1 &
  _wineserver_pid=$!
  trap wine_session_stop EXIT
}

wine_session_stop() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  [ -n "$_wineserver_pid" ] && kill "$_wineserver_pid" 2>/dev/null || true
  [ -n "$_xvfb_pid" ] && kill "$_xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  _wineserver_pid=""
  _xvfb_pid=""
}

# wine_run SECONDS PROGRAM [ARGS...]: runs a Windows program under the session with a timeout,
# in code page 936.
wine_run() {
  wine_run_in zh_CN.UTF-8 "$@"
}

# wine_run_in LOCALE SECONDS PROGRAM [ARGS...]: the same in the code page of another locale.
wine_run_in() {
  local locale=$1 secs=$2
  shift 2
  LC_ALL=$locale timeout --kill-after=10 "$secs" wine "$@"
}
