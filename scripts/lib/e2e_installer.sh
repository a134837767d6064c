# The installer under Wine, silent (/S): install, check the files and shortcuts, run the
# installed program once, uninstall, and check that the files and keys are gone. Sourced by
# e2e_scenarios.sh; the installer comes from scripts/package.sh.

e2e_dist="${TOVANEL_DIST:-$wine_root/build/dist}"

# The places the installer writes to, as Linux paths in the prefix.
installer_places() {
  drive_c="$WINEPREFIX/drive_c"
  install_dir="$drive_c/Program Files/Tovanel"
  start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovanel'
menu_key='HKCU\SOFTWARE\Microsoft\Internet Explorer\MenuExt\Tovanel'
button_key='HKLM\Software\Microsoft\Internet Explorer\Extensions\{5C2E7A19-4B83-4D6F-9E21-7A0B3C9D4E58}'

reg_has() { LC_ALL=zh_CN.UTF-8 timeout 30 wine reg query "$1" >/dev/null 2>&1; }

# run_installer ARGS...: the silent installer; wine returns when it has ended.
run_installer() {
  LC_ALL=zh_CN.UTF-8 timeout 120 wine "$e2e_dist/tovanel-1.3-setup.exe" /S "$@" >/dev/null 2>&1
}

# run_uninstaller ARGS...: the silent uninstaller copies itself away and runs from there, so
# the call returns at once; it is done when it has removed the uninstall entry, its last step.
run_uninstaller() {
  LC_ALL=zh_CN.UTF-8 timeout 60 wine "$install_dir/uninstall.exe" /S "$@" >/dev/null 2>&1
  local end=$((SECONDS + 60))
  while reg_has "$uninstall_key"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.5
  done
}

scenario_installer_silent_install_and_uninstall() {
  installer_places
  [ -f "$e2e_dist/tovanel-1.3-setup.exe" ] || fail "no installer in $e2e_dist"
  run_installer /AUTOSTART || fail "the installer failed"
  for f in tovanel.exe tovan.ico readme.txt help/index.html uninstall.exe; do
    [ -f "$install_dir/$f" ] || fail "not installed: $f"
  done
  cmp -s "$install_dir/tovanel.exe" "$e2e_bin/tovanel.exe" || fail "tovanel.exe differs from the build's"
  [ -f "$start_menu/Tovanel/Tovanel.lnk" ] || fail "no Start menu shortcut"
  [ -f "$start_menu/StartUp/Tovanel.lnk" ] || fail "no start with Windows (/AUTOSTART)"
  reg_has "$uninstall_key" || fail "no uninstall entry"

  # The installed program runs; it is still running when the uninstaller starts.
  e2e_start_tovanel "$install_dir" || fail "the installed tovanel.exe did not start"
  [ ! -e "$install_dir/tovan.ini" ] || fail "tovan.ini before the first exit"

  # The user had ticked both Internet Explorer options.
  LC_ALL=zh_CN.UTF-8 wine reg add "$menu_key" /ve /d 'C:\\Program Files\\Tovanel\\tovan.htm' /f >/dev/null 2>&1
  LC_ALL=zh_CN.UTF-8 wine reg add "$button_key" /v ButtonText /d Tovanel /f >/dev/null 2>&1
  reg_has "$menu_key" && reg_has "$button_key" || fail "could not set up the integration keys"
  [ -f "$install_dir/tovan.htm" ] || printf '<script>\r\n</script>\r\n' >"$install_dir/tovan.htm"

  run_uninstaller || fail "the uninstaller did not finish"
  # It closed the running program, which kept its settings beside itself as at any exit.
  ctl gone TfrmTurnPage 1000 || fail "the program still runs"
  [ -f "$install_dir/tovan.ini" ] || fail "the closed program wrote no tovan.ini"
  for f in tovanel.exe tovan.ico readme.txt help uninstall.exe tovan.htm; do
    [ ! -e "$install_dir/$f" ] || fail "left after uninstalling: $f"
  done
  [ ! -e "$start_menu/Tovanel" ] || fail "the Start menu folder is left"
  [ ! -e "$start_menu/StartUp/Tovanel.lnk" ] || fail "the start with Windows is left"
  ! reg_has "$menu_key" || fail "the IE menu entry key is left"
  ! reg_has "$button_key" || fail "the IE toolbar button key is left"
  # Asked silently, the user's settings stay.
  [ -f "$install_dir/tovan.ini" ] && [ -f "$install_dir/cb1.txt" ] || fail "the settings were deleted unasked"
  echo "kept after the first uninstall: $(ls "$install_dir" | tr '\n' ' ')"

  # Installed again (the settings are still there) and removed with the settings this time.
  run_installer || fail "the second install failed"
  [ ! -e "$start_menu/StartUp/Tovanel.lnk" ] || fail "started with Windows without /AUTOSTART"
  [ -f "$install_dir/tovan.ini" ] || fail "the reinstall lost the settings"
  run_uninstaller /REMOVESETTINGS || fail "the second uninstall did not finish"
  [ ! -e "$install_dir" ] || fail "left after uninstalling with the settings: $(ls "$install_dir")"
  echo "installed, ran, uninstalled twice: clean"
}
