# The end-to-end scenarios. Each prints what it checks and ends with a failing line when it
# fails (the last line is shown in the tier's summary).

source "$(dirname "${BASH_SOURCE[0]}")/e2e_installer.sh"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_integration.sh"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_turn_options.sh"

story="$e2e_pages/story"
english="$e2e_pages/english"
hotkeys=(hk1=F8 hk2=F7 hk3=Ctrl+Q)
f8="119 0"  # VK_F8 without modifiers: registered once tovanel.exe has loaded its settings
browser_log="$E2E_WORK/browser.log"

# Scenarios run in a subshell of their own, so a failure ends just that scenario.
fail() {
  echo "$*"
  exit 1
}

# A program folder with the hotkeys bound, a browser of layout 0 on the story, tovanel started.
story_setup() {  # extra ini lines...
  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" "$@"
  e2e_browser iexplore.exe 0 "$browser_log" "$story/chapter2.html"
  e2e_wait_log "$browser_log" 'navigate .*chapter2' 30 || fail "browser did not load"
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "tovanel.exe did not start"
}

press() { e2e_focus "$1"; e2e_key "$2"; }

scenario_chinese_next_and_previous() {
  story_setup
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3\.html' 30 || fail "next hotkey: no click on chapter3"
  e2e_wait_log "$browser_log" 'navigate .*chapter3\.html' 30 || fail "no navigation"
  press 第三章 F7
  e2e_wait_log "$browser_log" 'click .*chapter2\.html' 30 || fail "previous hotkey: no click on chapter2"
}

scenario_latin_labels_ignore_case() {
  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" cb1=NEXT cb2=previous
  e2e_browser iexplore.exe 0 "$browser_log" "$english/page2.html"
  e2e_wait_log "$browser_log" 'navigate .*page2' 30 || fail "browser did not load"
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "tovanel.exe did not start"
  press Lighthouse F8
  e2e_wait_log "$browser_log" 'click .*page3\.html' 30 || fail "NEXT did not match Next"
  press Lighthouse F7
  e2e_wait_log "$browser_log" 'click .*page2\.html' 30 || fail "previous did not match Previous"
}

# Pausing lets go of the turn keys (F8 is then free for other programs), activating takes them
# again. The lamp's picture changes once the keys have been let go or registered again: only
# then is the key probed, since the probe holds the key for a moment and could otherwise take it
# from tovanel.exe as it registers it.
pause() {
  press "$1" ctrl+q
  ctl glyph TfrmTurnPage 激活与暂停热键 1 30000 || fail "the lamp did not show the pause"
  ctl free $f8 30000 || fail "F8 still held after pausing"
}
activate() {
  press "$1" ctrl+q
  ctl glyph TfrmTurnPage 激活与暂停热键 0 30000 || fail "the lamp did not show the activation"
  ctl taken $f8 30000 || fail "F8 not held again after activating"
}

scenario_pause_blocks_and_releases() {
  story_setup
  pause 第二章
  press 第二章 F8
  # The F8 while paused has had its chance once an F8 pressed after it has turned: a turn of
  # its own would stand before that one in the log (keys and clicks keep their order).
  activate 第二章
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3\.html' 30 || fail "no turn after activating again"
  [ "$(e2e_count "$browser_log" '^click')" = 1 ] || fail "a turn happened while paused: $(grep '^click' "$browser_log")"
}

# Another program's window to take the front from the browser: Wine's notepad.
start_other_window() {
  LC_ALL=zh_CN.UTF-8 wine notepad >/dev/null 2>&1 &
  _e2e_pids+=($!)
  ctl wait Notepad 30000 || fail "notepad did not start"
}

# Brings a window to the front and types Shift into it, as a user switching to it does. (Wine
# raises no foreground event: there tovanel notices the switch with the first key.)
switch_to() {  # CLASS TITLE
  ctl front "$1" >/dev/null
  press "$2" shift
}

# With the turn keys only for the browser in front, F8 is tovanel's while the browser is in
# front and free for the program in front otherwise; the pause key works as before.
scenario_turn_keys_only_with_the_browser_in_front() {
  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" fgonly=1
  e2e_browser iexplore.exe 0 "$browser_log" "$story/chapter2.html"
  e2e_wait_log "$browser_log" 'navigate .*chapter2' 30 || fail "browser did not load"
  start_other_window
  ctl front IEFrame
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "F8 not taken with the browser in front"
  for round in 1 2 3; do
    switch_to Notepad Notepad
    ctl free $f8 10000 || fail "F8 still taken with notepad in front (round $round)"
    switch_to IEFrame 第二章
    ctl taken $f8 10000 || fail "F8 not taken again with the browser in front (round $round)"
  done
  # F8 typed in notepad stays notepad's; in the browser it turns the page.
  switch_to Notepad Notepad
  press Notepad F8
  switch_to IEFrame 第二章
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3\.html' 30 || fail "F8 did not turn the page"
  [ "$(e2e_count "$browser_log" '^click')" = 1 ] || fail "F8 in notepad turned a page too"
  # Paused, the browser in front holds nothing; activated, the turn keys come back.
  press 第三章 ctrl+q
  ctl free $f8 10000 || fail "F8 still taken after pausing"
  switch_to Notepad Notepad
  switch_to IEFrame 第三章
  ctl free $f8 2000 || fail "F8 taken while paused"
  press 第三章 ctrl+q
  ctl taken $f8 10000 || fail "F8 not taken after activating with the browser in front"
}

# Without the option, F8 stays taken whatever is in front.
scenario_turn_keys_everywhere_without_the_option() {
  story_setup
  start_other_window
  switch_to Notepad Notepad
  ctl taken $f8 2000 || fail "F8 let go with the option off"
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3\.html' 30 || fail "F8 did not turn the page"
}

scenario_arrow_buttons_turn_while_paused() {
  story_setup
  pause 第二章
  # A second start shows the running window (the hand-over), then the next arrow is clicked.
  (cd "$E2E_WORK/prog" && LC_ALL=zh_CN.UTF-8 timeout 60 wine ./tovanel.exe >/dev/null 2>&1)
  ctl visible TfrmTurnPage || fail "window not shown"
  ctl click TfrmTurnPage 下一页 || fail "no next arrow on the window"
  e2e_wait_log "$browser_log" 'click .*chapter3\.html' 30 || fail "next arrow did not turn while paused"
  ctl click TfrmTurnPage 上一页 || fail "no previous arrow on the window"
  e2e_wait_log "$browser_log" 'click .*chapter2\.html' 30 || fail "previous arrow did not turn"
}

scenario_label_without_link_does_nothing() {
  story_setup cb1=第九十九页
  press 第二章 F8
  # F7 pressed after it must turn back; by then the F8 has had its chance, and anything it
  # did stands before F7's click and navigation in the log.
  press 第二章 F7
  e2e_wait_log "$browser_log" 'navigate .*chapter1\.html' 30 || fail "F7 after it did not turn"
  [ "$(e2e_count "$browser_log" '^click')" = 1 ] || fail "a link was clicked: $(grep '^click' "$browser_log")"
  [ "$(e2e_count "$browser_log" '^navigate')" = 2 ] || fail "the browser navigated: $(grep '^navigate' "$browser_log")"
}

scenario_second_start_brings_window_forward() {
  # Fixed open: the timer's hover rule would fold the panel when a tick finds the pointer away.
  story_setup fixed=1
  ctl visible TfrmTurnPage && fail "window visible before the second start"
  local start=$SECONDS
  (cd "$E2E_WORK/prog" && LC_ALL=zh_CN.UTF-8 timeout 60 wine ./tovanel.exe >/dev/null 2>&1) ||
    fail "second start did not end cleanly"
  echo "second start ended after $((SECONDS - start)) s"
  ctl visible TfrmTurnPage || fail "the running window was not shown"
  local rect
  rect=$(ctl rect TfrmTurnPage)
  echo "window rect: $rect"
  [ "$(awk '{print $5, $6}' <<<"$rect")" = "194 186" ] || fail "client size is not 194 x 186: $rect"
}

scenario_exit_saves_and_restart_restores() {
  # A label typed into the settings that is not yet in the list joins it at the first turn and
  # is saved at exit; the next start uses the stored hotkeys and label again.
  story_setup cb1=下一页
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3' 30 || fail "first turn failed"
  ctl close TfrmTurnPage
  e2e_tovanel_exited 10 || fail "tovanel.exe did not exit cleanly"
  local ini
  ini=$(iconv -f GBK -t UTF-8 "$E2E_WORK/prog/tovan.ini")
  for key in cb1 cb2 hk1 hk2 hk3 ie s1 s2 s3 s4 fixed keephistory find fgonly alllabels relnext; do
    grep -q "^$key=" <<<"$ini" || fail "tovan.ini lacks $key"
  done
  grep -q '^hk1=F8' <<<"$ini" || fail "hk1 not kept"
  [ -f "$E2E_WORK/prog/cb1.txt" ] || fail "cb1.txt not written"
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "restart failed"
  press 第三章 F8
  e2e_wait_log "$browser_log" 'click .*chapter4' 30 || fail "turn after restart failed"
}

# A Western system (code page 1252) cannot hold the Chinese default labels in its ANSI code
# page: the first run saves them as UTF-8, and the next start still turns a Chinese page.
scenario_western_system_keeps_chinese_labels() {
  local prog="$E2E_WORK/prog" bom=$'\xEF\xBB\xBF'
  rm -rf "$prog" && mkdir -p "$prog" && cp "$e2e_bin/tovanel.exe" "$prog/"
  e2e_tovanel_locale=en_US.UTF-8
  e2e_start_tovanel "$prog" || fail "first start failed"
  e2e_exit_tovanel || fail "the first run did not exit"
  [ "$(head -c 3 "$prog/tovan.ini")" = "$bom" ] || fail "tovan.ini is not UTF-8: $(head -c 24 "$prog/tovan.ini" | od -An -c | tr -s ' \n' ' ')"
  grep -qF $'cb1=下一页\r' "$prog/tovan.ini" || fail "next-page label lost: $(grep -a '^cb1=' "$prog/tovan.ini")"
  grep -qF $'cb2=上一页\r' "$prog/tovan.ini" || fail "previous-page label lost: $(grep -a '^cb2=' "$prog/tovan.ini")"
  ! grep -q '?' "$prog/tovan.ini" || fail "tovan.ini holds a '?'"
  cmp -s "$prog/cb1.txt" <(printf '%s下一页\r\n' "$bom") || fail "cb1.txt: $(od -An -c "$prog/cb1.txt" | tr -s ' \n' ' ')"
  # The user binds F8 to the next page in the file.
  sed -i 's/^hk1=\r$/hk1=F8\r/' "$prog/tovan.ini"
  grep -qF $'hk1=F8\r' "$prog/tovan.ini" || fail "no empty hk1 line to bind F8 in"
  e2e_browser iexplore.exe 0 "$E2E_WORK/browser.log" "$story/chapter2.html"
  e2e_wait_log "$E2E_WORK/browser.log" 'navigate .*chapter2' 30 || fail "browser did not load"
  e2e_start_tovanel "$prog" $f8 || fail "restart failed"
  press 第二章 F8
  e2e_wait_log "$E2E_WORK/browser.log" 'click .*chapter3\.html' 30 || fail "the next-page hotkey did not turn the Chinese page"
  e2e_exit_tovanel || fail "the second run did not exit"
  grep -qF $'cb1=下一页\r' "$prog/tovan.ini" && grep -qF $'hk1=F8\r' "$prog/tovan.ini" ||
    fail "the second exit lost the label or the hotkey"
  echo "tovan.ini after two runs in code page 1252:"
  tr -d '\r' <"$prog/tovan.ini"
}

# The window shown by a second start (the program starts in the tray).
show_window() {
  (cd "$E2E_WORK/prog" && LC_ALL=zh_CN.UTF-8 timeout 60 wine ./tovanel.exe >/dev/null 2>&1)
  ctl visible TfrmTurnPage || fail "window not shown"
}

# wait_panel PATTERN [SECONDS]: waits until the link panel lists an entry ("text<TAB>address")
# matching PATTERN, as a screen reader reads it.
wait_panel() {
  local end=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $end ]; do
    ctl panel-links TfrmTurnPage | grep -qE "$1" && return 0
    sleep 0.3
  done
  return 1
}

# An "HTML Format" block as a browser offers a dragged selection: FRAGMENT from SOURCE_URL.
html_format() {  # file source fragment
  python3 - "$@" <<'PY'
import sys
path, source, fragment = sys.argv[1], sys.argv[2], sys.argv[3].encode()
pre, post = b"<html><body><!--StartFragment-->", b"<!--EndFragment--></body></html>"
head = ("Version:0.9\r\nStartHTML:%010d\r\nEndHTML:%010d\r\nStartFragment:%010d\r\n"
        "EndFragment:%010d\r\nSourceURL:%s\r\n")
size = len(head % (0, 0, 0, 0, source))
start_fragment = size + len(pre)
end_fragment = start_fragment + len(fragment)
end = end_fragment + len(post)
open(path, "wb").write((head % (size, end, start_fragment, end_fragment, source)).encode()
                       + pre + fragment + post)
PY
}

# A selection dragged onto the top bar: its links appear in the link panel, and opening one
# sends the chosen browser there.
scenario_drop_selection_lists_links_and_opens_one() {
  story_setup fixed=1
  show_window
  local story_url="file:///$(winepath -w "$story/index.html" | tr '\\' '/')"
  html_format "$E2E_WORK/selection.html" "$story_url" \
    '<p>读 <a href="chapter4.html">第四章</a> 和 <a href="index.html">目录</a></p>'
  # Client point 40,3: the top bar, above its caption.
  ctl drag TfrmTurnPage 40 3 --html "$(winepath -w "$E2E_WORK/selection.html")" ||
    fail "the drag was not dropped"
  wait_panel $'^第四章\t.*chapter4\.html$' 30 || fail "no dropped links in the panel: $(ctl panel-links TfrmTurnPage)"
  ctl panel-links TfrmTurnPage
  wait_panel $'^目录\t.*index\.html$' 30 || fail "second link missing"
  # Entry 1 is the source line "摘录网址"; entry 2 the first dropped link.
  ctl panel-open TfrmTurnPage 2 || fail "the panel did not open entry 2"
  e2e_wait_log "$browser_log" 'navigate .*chapter4\.html' 30 || fail "the browser was not sent to chapter4"
}

# reg_file FILE LINES...: writes a registry file for regedit (REGEDIT4, one line per argument).
reg_file() {
  local file=$1
  shift
  printf 'REGEDIT4\r\n\r\n' >"$file"
  printf '%s\r\n' "$@" >>"$file"
}

# With no window of the chosen browser open, opening a link of the panel opens a new browser
# window. Internet Explorer is taken away (its App Paths entry) and the test browser is the
# handler of "http" addresses, so the new window is the default browser's and its log shows the
# address. The prefix's registry is put back as it was when the scenario ends.
scenario_panel_link_opens_a_new_window_without_a_browser() {
  # Not local: the restore runs as the scenario's subshell exits, after this function returned.
  app_paths='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\App Paths\IEXPLORE.EXE'
  http='HKEY_LOCAL_MACHINE\Software\Classes\http\shell\open\command'
  saved_ie="$E2E_WORK/saved-ie.reg" saved_http="$E2E_WORK/saved-http.reg"
  LC_ALL=C timeout 60 wine regedit /E "$(winepath -w "$saved_ie")" "$app_paths" >/dev/null 2>&1
  LC_ALL=C timeout 60 wine regedit /E "$(winepath -w "$saved_http")" "$http" >/dev/null 2>&1
  [ -s "$saved_http" ] || fail "could not save the http handler"
  restore_registry() {
    reg_file "$E2E_WORK/unset.reg" "[-$app_paths]"
    LC_ALL=C timeout 60 wine regedit /S "$(winepath -w "$E2E_WORK/unset.reg")" >/dev/null 2>&1
    for saved in "$saved_ie" "$saved_http"; do
      [ -s "$saved" ] && LC_ALL=C timeout 60 wine regedit /S "$(winepath -w "$saved")" >/dev/null 2>&1
    done
  }
  trap restore_registry EXIT

  local dir="$e2e_work/browsers" new_log="$E2E_WORK/new-window.log"
  mkdir -p "$dir"
  cp "$e2e_bin/testbrowser.exe" "$dir/newwindow.exe"
  : >"$new_log"
  local exe log
  exe=$(winepath -w "$dir/newwindow.exe" | sed 's/\\/\\\\/g')
  log=$(winepath -w "$new_log" | sed 's/\\/\\\\/g')
  reg_file "$E2E_WORK/handler.reg" "[-$app_paths]" "" "[$http]" \
    "@=\"\\\"$exe\\\" --layout 0 --log \\\"$log\\\" \\\"%1\\\"\""
  LC_ALL=C timeout 60 wine regedit /S "$(winepath -w "$E2E_WORK/handler.reg")" >/dev/null 2>&1 ||
    fail "could not register the test browser for http"

  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" ie=0 fixed=1
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "tovanel.exe did not start"
  show_window
  html_format "$E2E_WORK/selection.html" "http://novel.example/index.html" \
    '<p><a href="chapter9.html">第九章</a></p>'
  ctl drag TfrmTurnPage 40 3 --html "$(winepath -w "$E2E_WORK/selection.html")" ||
    fail "the drag was not dropped"
  wait_panel $'^第九章\thttp://novel\\.example/chapter9\\.html$' 30 ||
    fail "the dropped link is not in the panel: $(ctl panel-links TfrmTurnPage)"
  ctl panel-open TfrmTurnPage 2 || fail "the panel did not open entry 2"
  e2e_wait_log "$new_log" '^navigate http://novel\.example/chapter9\.html$' 60 ||
    fail "no new browser window on chapter9: $(cat "$new_log")"
}

# The similar-link watch lists the page's links that pass the address filter, then, the page
# turned, the new ones of the next page (history kept).
scenario_similar_link_watch_follows_the_page() {
  story_setup s1=chapter find=1 keephistory=1 fixed=1
  wait_panel $'\t.*chapter3\.html$' 30 || fail "page A's links not listed: $(ctl panel-links TfrmTurnPage)"
  ctl panel-links TfrmTurnPage | grep -q 'index\.html' && fail "a link that fails the filter was listed"
  press 第二章 F8
  e2e_wait_log "$browser_log" 'navigate .*chapter3\.html' 30 || fail "the page did not turn"
  wait_panel $'\t.*chapter4\.html$' 30 || fail "page B's new links not listed: $(ctl panel-links TfrmTurnPage)"
  ctl panel-links TfrmTurnPage
  wait_panel $'\t.*chapter3\.html$' 30 || fail "page A's links were not kept"
  [ "$(ctl panel-links TfrmTurnPage | grep -c 'chapter3\.html')" = 1 ] || fail "an address was listed twice"
}

# Every browser kind's layout turns a page by hotkey. Kind: exe-name layout ie-index.
kind_rows=(
  "iexplore.exe 0 0" "iexplore.exe 0-frametab 0" "maxthon.exe 1 1" "maxthon.exe 1-gen2 1"
  "theworld.exe 2 2" "greenbrowser.exe 3 3" "ttraveler.exe 4 4" "miniie.exe 5 5"
  "gosurf.exe 6 6" "thooe.exe 7 7" "360se.exe 8 8" "360se.exe 8-sandbox 8" "tango.exe 9 9"
  "winning28.exe 10 10" "hxgs.exe 11 11" "mars.exe 12 12" "zhongyi.exe 13 13"
)
# One scenario per layout: the kind's window layout turns a page by hotkey.
layout_turns() {  # exe layout index
  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" "ie=$3"
  e2e_browser "$1" "$2" "$browser_log" "$story/chapter1.html" "$story/chapter2.html"
  e2e_wait_log "$browser_log" 'navigate .*chapter2' 30 || fail "browser did not load"
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "tovanel.exe did not start"
  press 第二章 F8
  e2e_wait_log "$browser_log" 'click .*chapter3' 30 || fail "layout $2 (ie=$3) did not turn"
}
layout_scenarios=()
for row in "${kind_rows[@]}"; do
  read -r exe layout index <<<"$row"
  name="scenario_layout_${layout//-/_}"
  eval "$name() { layout_turns $exe $layout $index; }"
  layout_scenarios+=("$name")
done

source "$(dirname "${BASH_SOURCE[0]}")/e2e_links_out.sh"

e2e_scenarios=(
  scenario_chinese_next_and_previous
  scenario_latin_labels_ignore_case
  scenario_pause_blocks_and_releases
  scenario_arrow_buttons_turn_while_paused
  scenario_turn_keys_only_with_the_browser_in_front
  scenario_turn_keys_everywhere_without_the_option
  scenario_label_without_link_does_nothing
  scenario_second_start_brings_window_forward
  scenario_exit_saves_and_restart_restores
  scenario_western_system_keeps_chinese_labels
  scenario_installer_silent_install_and_uninstall
  scenario_drop_selection_lists_links_and_opens_one
  scenario_panel_link_opens_a_new_window_without_a_browser
  scenario_similar_link_watch_follows_the_page
  "${links_out_scenarios[@]}"
  "${integration_scenarios[@]}"
  "${turn_option_scenarios[@]}"
  "${layout_scenarios[@]}"
)
