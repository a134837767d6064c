#!/usr/bin/env bash
# The program's main job, as a user meets it, under Wine: the test browser shows a serialised
# story, tovanel.exe runs from a fresh program folder with its hotkeys bound in tovan.ini, and
# real key presses turn the pages. Prints the page before and after each key, checks each step,
# saves a screenshot, and exits 0 only when every step did what it says.
# Uses its own Xvfb display; set TOVANEL_OWN_DISPLAY=0 to use the current $DISPLAY instead.
set -uo pipefail
root=${TOVANEL_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
bash scripts/setup.sh || exit 1
bash scripts/build.sh >build/demo-build.log 2>&1 || { tail -n 40 build/demo-build.log; exit 1; }

wine_root="$root"
source scripts/lib/wine.sh
E2E_WORK="$root/build/demo"
source scripts/lib/e2e.sh
wine_session_start
trap 'e2e_stop_all >/dev/null 2>&1; wine_session_stop' EXIT

steps_ok=0
steps_bad=0
page() { ctl title IEFrame; }
step() {  # description, expected title fragment
  local got
  for _ in $(seq 1 50); do
    got=$(page)
    [[ "$got" == *"$2"* ]] && break
    sleep 0.2
  done
  if [[ "$got" == *"$2"* ]]; then
    printf '  ok    %-34s now showing: %s\n' "$1" "$got"
    steps_ok=$((steps_ok + 1))
  else
    printf '  FAIL  %-34s expected "%s", showing: %s\n' "$1" "$2" "$got"
    steps_bad=$((steps_bad + 1))
  fi
}
bad() {
  echo "  FAIL  $*"
  steps_bad=$((steps_bad + 1))
}
key() { e2e_focus "$1"; e2e_key "$2"; }
echo "Tovanel demo: hotkeys F8 = next page, F7 = previous page, Ctrl+Q = pause/activate"
story="$root/tests/data/pages/story"
e2e_program_folder "$E2E_WORK/prog" hk1=F8 hk2=F7 hk3=Ctrl+Q ie=0
e2e_browser iexplore.exe 0 "$E2E_WORK/browser.log" "$story/chapter1.html"
e2e_wait_log "$E2E_WORK/browser.log" 'navigate' 20 || { echo "the test browser did not start"; exit 1; }
e2e_start_tovanel "$E2E_WORK/prog" 119 0 || { echo "tovanel.exe did not start"; exit 1; }
echo "browser shows: $(page)"
key 第一章 F8 && step "F8 (next page, label 下一页)" 第二章
key 第二章 F8 && step "F8 again" 第三章
key 第三章 F7 && step "F7 (previous page, label 上一页)" 第二章
# Pausing lets go of the turn keys and activating takes them again: each is seen from outside
# as F8 becoming free and taken. The F8 pressed while paused has had its chance once the F8
# pressed after activating has turned the page: its own turn would have come first.
clicks=$(e2e_count "$E2E_WORK/browser.log" '^click')
key 第二章 ctrl+q
# The lamp changes once the keys are let go or taken again; the probe waits for it, since it
# holds the key for a moment and could take it from tovanel.exe as it registers it.
ctl glyph TfrmTurnPage 激活与暂停热键 1 10000 && ctl free 119 0 10000 && step "Ctrl+Q pauses (F8 let go)" 第二章 || bad "Ctrl+Q did not pause"
key 第二章 F8
key 第二章 ctrl+q
ctl glyph TfrmTurnPage 激活与暂停热键 0 10000 && ctl taken 119 0 10000 || bad "Ctrl+Q did not activate again"
key 第二章 F8 && step "Ctrl+Q activates, F8 turns again" 第三章
if [ "$(e2e_count "$E2E_WORK/browser.log" '^click')" = $((clicks + 1)) ]; then
  printf '  ok    %-34s clicked once, after activating\n' "F8 while paused was ignored"
  steps_ok=$((steps_ok + 1))
else
  bad "a link was clicked while paused"
fi

# The English serial with Latin labels, matched without regard to case.
e2e_stop_all >/dev/null 2>&1
english="$root/tests/data/pages/english"
e2e_program_folder "$E2E_WORK/prog" hk1=F8 hk2=F7 hk3=Ctrl+Q ie=0 cb1=next cb2=previous fixed=1
e2e_browser iexplore.exe 0 "$E2E_WORK/browser.log" "$english/page1.html"
e2e_wait_log "$E2E_WORK/browser.log" 'navigate' 20 || { echo "the test browser did not start"; exit 1; }
e2e_start_tovanel "$E2E_WORK/prog" 119 0 || { echo "tovanel.exe did not start"; exit 1; }
echo "browser shows: $(page)"
key Lighthouse F8 && step "F8 (label next matches Next)" "page 2"
key Lighthouse F7 && step "F7 (label previous)" "page 1"

# A second start shows the running instance's tool window; take a picture of both windows.
(cd "$E2E_WORK/prog" && LC_ALL=zh_CN.UTF-8 timeout 60 wine ./tovanel.exe >/dev/null 2>&1)
ctl visible TfrmTurnPage || bad "the second start did not show the tool window"
# Both windows paint now, before the picture is taken.
ctl drawn TfrmTurnPage
ctl drawn IEFrame
shot="$root/build/demo/screenshot.png"
import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "screenshot: $shot"

# Pictures for the help page, cut out of the display: the page turn, the tool window, its basic
# and About pages, and the link panel after a drop. They go to build/demo/help-images, or where
# TOVANEL_HELP_SHOTS says (packaging/help/images refreshes the shipped ones). A picture that
# cannot be taken is reported and leaves the demo's verdict alone.
help_shots="${TOVANEL_HELP_SHOTS:-$root/build/demo/help-images}"
mkdir -p "$help_shots"
window_shot() {  # name
  local left top right bottom
  read -r left top right bottom _ < <(ctl rect TfrmTurnPage) || return 1
  ctl drawn TfrmTurnPage >/dev/null
  import -display "$DISPLAY" -window root \
    -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$help_shots/$1.png" 2>/dev/null
}
# until_shown CONTROL_TEXT: waits until a control with that text is visible in the tool window.
until_shown() { for _ in $(seq 1 50); do ctl control TfrmTurnPage "$1" >/dev/null 2>&1 && return 0; sleep 0.2; done; return 1; }
shots_missed=()
convert "$shot" -crop 1280x720+0+0 +repage -resize 640x360 "$help_shots/turn-page.png" 2>/dev/null ||
  shots_missed+=(turn-page)
window_shot window || shots_missed+=(window)
if ctl click TfrmTurnPage 软件详细设置 && until_shown 启用框架; then
  window_shot basic-page || shots_missed+=(basic-page)
  if ctl click TfrmTurnPage 关于软件 && until_shown 点击访问作者空间，右键更换成自己喜欢的图片; then
    window_shot about-page || shots_missed+=(about-page)
  else
    shots_missed+=(about-page)
  fi
  ctl click TfrmTurnPage 软件详细设置 && until_shown 链接拖到这里! >/dev/null
else
  shots_missed+=(basic-page about-page)
fi
selection="$E2E_WORK/selection.html"
python3 - "$selection" "file:///$(winepath -w "$english/page1.html" | tr '\\' '/')" <<'PY'
import sys
path, source = sys.argv[1], sys.argv[2]
fragment = ('<p><a href="page1.html">Chapter one</a> <a href="page2.html">Chapter two</a> '
            '<a href="page3.html">Chapter three</a></p>').encode()
pre, post = b"<html><body><!--StartFragment-->", b"<!--EndFragment--></body></html>"
head = ("Version:0.9\r\nStartHTML:%010d\r\nEndHTML:%010d\r\nStartFragment:%010d\r\n"
        "EndFragment:%010d\r\nSourceURL:%s\r\n")
size = len(head % (0, 0, 0, 0, source))
start = size + len(pre)
open(path, "wb").write((head % (size, start + len(fragment) + len(post), start,
                                start + len(fragment), source)).encode() + pre + fragment + post)
PY
if ctl drag TfrmTurnPage 40 3 --html "$(winepath -w "$selection")" >/dev/null; then
  for _ in $(seq 1 50); do ctl panel-links TfrmTurnPage | grep -q 'Chapter three' && break; sleep 0.2; done
  window_shot links || shots_missed+=(links)
else
  shots_missed+=(links)
fi
echo "help page pictures: $help_shots${shots_missed[*]:+ (not taken: ${shots_missed[*]})}"
echo "$steps_ok steps ok, $steps_bad failed"
[ "$steps_bad" = 0 ]
