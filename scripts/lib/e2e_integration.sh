# End-to-end scenarios of the browser integration in tovanel.exe: the IE menu entry, the
# updater launch, the swap of a waiting copy at exit and the About page's stored picture.
# Sourced by e2e_scenarios.sh. The updater is tools/testupdater under the name upgrade.exe; it
# records its command line.

menu_entry_key='HKCU\SOFTWARE\Microsoft\Internet Explorer\MenuExt\Tovanel'

# A program folder whose path has a blank, as under Program Files.
integration_folder() {
  local dir="$E2E_WORK/Program Files/Tovanel"
  e2e_program_folder "$dir" "$@"
  echo "$dir"
}

# The window is hidden at start; message 2025 shows it (as the updater does).
show_window() {
  ctl send TfrmTurnPage 2025 0 0 >/dev/null
  ctl visible TfrmTurnPage || fail "the window was not shown"
}

# wait_until SECONDS COMMAND...: until the command succeeds.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}
window_hidden() { ! ctl visible TfrmTurnPage; }

scenario_menu_entry_tick_writes_key_and_script_page() {
  LC_ALL=zh_CN.UTF-8 wine reg delete "$menu_entry_key" /f >/dev/null 2>&1
  local dir
  dir=$(integration_folder)
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start"
  local win_dir
  win_dir=$(winepath -w "$dir/" 2>/dev/null)
  wait_until 10 test -f "$dir/tovan.htm" || fail "no tovan.htm after start-up"
  # The script page is written at start-up: four lines, the executable's path with every
  # backslash doubled, in GBK.
  cmp -s "$dir/tovan.htm" <(printf '<script>\r\nShellApp = new ActiveXObject("Shell.Application");\r\nShellApp.ShellExecute("%s");\r\n</script>\r\n' \
    "$(sed 's/\\/\\\\/g' <<<"${win_dir}tovanel.exe")" | iconv -f UTF-8 -t GBK) ||
    fail "tovan.htm: $(od -An -c "$dir/tovan.htm" | head -n 4 | tr -s ' \n' ' ')"
  ctl checked TfrmTurnPage 网页右键调用 && fail "the box is ticked without the key"
  show_window
  ctl clicktext TfrmTurnPage 网页右键调用 || fail "no check box 网页右键调用"
  local said
  said=$(ctl msgbox TfrmTurnPage 10000) || fail "no message after ticking"
  echo "message: $said"
  [ "$said" = "操作成功，但是您必须关闭浏览器所有窗口后再打开浏览器才能生效。" ] || fail "unexpected message: $said"
  ctl checked TfrmTurnPage 网页右键调用 || fail "the box is not ticked"
  local value
  value=$(LC_ALL=en_US.UTF-8 wine reg query "$menu_entry_key" /ve 2>/dev/null | tr -d "\r" | grep -a REG_SZ | sed "s/.*REG_SZ *//")
  echo "key: $value"
  [ "$value" = "$(sed 's/\\/\\\\/g' <<<"${win_dir}tovan.htm")" ] || fail "menu key value: $value"
  # Clearing removes the key and keeps the page.
  ctl clicktext TfrmTurnPage 网页右键调用
  ctl msgbox TfrmTurnPage 10000 >/dev/null || fail "no message after clearing"
  ! LC_ALL=zh_CN.UTF-8 wine reg query "$menu_entry_key" >/dev/null 2>&1 || fail "the key is left"
  [ -f "$dir/tovan.htm" ] || fail "clearing removed tovan.htm"
}

# upgrade.exe (the test updater) and its settings with the date of the last update.
install_test_updater() {  # dir lastupdate
  cp "$e2e_bin/testupdater.exe" "$1/upgrade.exe"
  printf '[config]\r\nlastupdate=%s\r\n' "$2" >"$1/upgrade.ini"
}

# wait_for_updater LOG [SECONDS]: until the test updater has written a whole record.
wait_for_updater() { e2e_wait_log "$1" '^done' "${2:-20}"; }

scenario_upgrade_label_starts_updater_with_quoted_path() {
  local dir log
  dir=$(integration_folder)
  log="$E2E_WORK/updater.log"
  rm -f "$log"
  install_test_updater "$dir" "$(date +%Y%m%d)"  # up to date: the first showing starts nothing
  export TESTUPDATER_LOG TESTUPDATER_SEND_2025=1
  TESTUPDATER_LOG=$(winepath -w "$log" 2>/dev/null)
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start"
  show_window
  ctl clicktext TfrmTurnPage 升级 || fail "no label 升级"
  wait_for_updater "$log" || fail "the updater did not run"
  tr -d '\r' <"$log"
  local win_dir handle
  win_dir=$(winepath -w "$dir/" 2>/dev/null)
  handle=$(grep '^arg ' "$log" | head -n1 | tr -d '\r' | cut -d' ' -f2)
  grep -qxF "start \"${win_dir}upgrade.exe\" $handle upgrade.ini 1"$'\r' "$log" || fail "command line not as expected"
  grep -q '^sent 2025' "$log" || fail "the updater could not send 2025"
  # The first showing had its chance before the click: one start of the updater, the label's.
  [ "$(grep -c '^start ' "$log")" = 1 ] || fail "the updater ran at the first showing with a recent date"
  wait_until 10 ctl visible TfrmTurnPage || fail "message 2025 did not show the window again"
}

scenario_first_showing_starts_updater_for_an_old_date() {
  local dir log
  dir=$(integration_folder)
  log="$E2E_WORK/updater.log"
  rm -f "$log"
  install_test_updater "$dir" "$(date -d '16 days ago' +%Y%m%d)"
  export TESTUPDATER_LOG
  TESTUPDATER_LOG=$(winepath -w "$log" 2>/dev/null)
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start"
  ctl send TfrmTurnPage 2025 0 0 >/dev/null
  wait_for_updater "$log" || fail "the first showing did not start the updater"
  # The launch minimises the program into the tray.
  wait_until 10 window_hidden || fail "the window stayed shown while the updater runs"
  # A second showing checks no more. The label's launch after it must come: had the second
  # showing started the updater too, its record would stand before that one.
  ctl send TfrmTurnPage 2025 0 0 >/dev/null
  ctl visible TfrmTurnPage || fail "message 2025 did not show the window"
  ctl clicktext TfrmTurnPage 升级 || fail "no label 升级"
  wait_until 20 eval '[ "$(grep -c "^done" "$log")" -ge 2 ]' || fail "the label did not start the updater"
  [ "$(grep -c '^done' "$log")" = 2 ] || fail "the updater ran at the second showing"
}

scenario_exit_swaps_in_waiting_updater() {
  local dir
  dir=$(integration_folder)
  install_test_updater "$dir" "$(date +%Y%m%d)"
  { cat "$e2e_bin/testupdater.exe"; printf 'the new copy'; } >"$dir/upgrade1.exe"
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start"
  e2e_exit_tovanel || fail "tovanel.exe did not exit"
  cmp -s "$dir/upgrade.exe" <(cat "$e2e_bin/testupdater.exe"; printf 'the new copy') ||
    fail "upgrade.exe was not replaced by the waiting copy"
  [ ! -e "$dir/upgrade1.exe" ] || fail "upgrade1.exe is still there"
}

# write_solid_bmp FILE RRGGBB: a 24-bit bitmap of 32 by 16 pixels in one colour.
write_solid_bmp() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
w, h = 32, 16
r, g, b = bytes.fromhex(sys.argv[2])
row = bytes([b, g, r]) * w  # 96 bytes: a multiple of four, no padding
pixels = row * h
header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], 'wb').write(header + info + pixels)
PY
}

designed_picture_hint='点击访问作者空间，右键更换成自己喜欢的图片'
chosen_picture_hint='当前显示的是你喜欢的图片，点击访问作者空间，右键更换图片或恢复默认图片'

# The About page open on screen: the settings panel unfolded, the About page current.
show_about_page() {
  show_window
  ctl clicktext TfrmTurnPage 软件详细设置 || fail "no settings button"
  ctl clicktext TfrmTurnPage 关于软件 || fail "no label 关于软件"
  wait_until 10 ctl control TfrmTurnPage "$1" >/dev/null || fail "the About page's picture is not shown"
  ctl drawn TfrmTurnPage
}

scenario_stored_picture_shows_after_restart() {
  local dir win_dir colour
  dir=$(integration_folder)
  win_dir=$(winepath -w "$dir/" 2>/dev/null)
  # "pic" names a file that is not there yet: the designed picture stays, silently.
  e2e_program_folder "$dir" "pic=${win_dir}mine.bmp"
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start"
  show_about_page "$designed_picture_hint"
  colour=$(ctl pixel TfrmTurnPage "$designed_picture_hint") || fail "no colour read"
  echo "designed: $colour"
  [ "$colour" != c81ea0 ] || fail "the designed picture has the chosen picture's colour"
  e2e_exit_tovanel || fail "tovanel.exe did not exit"
  # The picture is there at the next start: it is shown, with the chosen picture's hint.
  write_solid_bmp "$dir/mine.bmp" c81ea0
  e2e_start_tovanel "$dir" || fail "tovanel.exe did not start again"
  show_about_page "$chosen_picture_hint"
  colour=$(ctl pixel TfrmTurnPage "$chosen_picture_hint") || fail "no colour read"
  echo "chosen: $colour"
  [ "$colour" = c81ea0 ] || fail "the About page does not show the stored picture: $colour"
  e2e_exit_tovanel || fail "tovanel.exe did not exit"
  grep -qaF "pic=${win_dir}mine.bmp" "$dir/tovan.ini" || fail "pic was not kept: $(cat "$dir/tovan.ini")"
}

integration_scenarios=(
  scenario_menu_entry_tick_writes_key_and_script_page
  scenario_upgrade_label_starts_updater_with_quoted_path
  scenario_first_showing_starts_updater_for_an_old_date
  scenario_exit_swaps_in_waiting_updater
  scenario_stored_picture_shows_after_restart
)
