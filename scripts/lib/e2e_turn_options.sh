# End-to-end scenarios of the page turn beyond the shown label: every label of the direction's
# list, and the page's own rel="next". Sourced by e2e_scenarios.sh; uses its helpers.

serial="$e2e_pages/serial"

# serial_setup PAGE [LABEL...] -- [INI LINE...]: a program folder with the hotkeys bound (and,
# when labels are given, cb1.txt holding them), the test browser on serial/PAGE, tovanel started.
serial_setup() {
  local page=$1 labels=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do labels+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  e2e_program_folder "$E2E_WORK/prog" "${hotkeys[@]}" "$@"
  if [ ${#labels[@]} -gt 0 ]; then
    printf '%s\r\n' "${labels[@]}" | iconv -f UTF-8 -t GBK >"$E2E_WORK/prog/cb1.txt"
  fi
  e2e_browser iexplore.exe 0 "$browser_log" "$serial/$page"
  e2e_wait_log "$browser_log" "navigate .*serial/$page" 30 || fail "browser did not load"
  e2e_start_tovanel "$E2E_WORK/prog" $f8 || fail "tovanel.exe did not start"
}

# The chapter page's only way on is a link reading "下一章", the list's second label.
scenario_every_label_turns_with_a_listed_label() {
  serial_setup chapter1.html 下一页 下一章 -- cb1=下一页 alllabels=1
  press 第一章 F8
  e2e_wait_log "$browser_log" 'click .*serial/chapter2\.html' 30 || fail "F8 did not click the 下一章 link"
  e2e_wait_log "$browser_log" 'navigate .*serial/chapter2\.html' 30 || fail "no navigation"
}

scenario_every_label_off_keeps_to_the_shown_label() {
  serial_setup chapter1.html 下一页 下一章 -- cb1=下一页 cb2=目录
  press 第一章 F8
  # F7 pressed after it must turn (its label is on the page); by then the F8 has had its
  # chance, and anything it did stands before F7's click in the log.
  press 第一章 F7
  e2e_wait_log "$browser_log" 'click .*story/index\.html' 30 || fail "F7 after it did not turn"
  [ "$(e2e_count "$browser_log" '^click')" = 1 ] || fail "F8 clicked: $(grep '^click' "$browser_log")"
}

# part1 declares its next part only in a <link rel="next">; part2 marks its "»" link rel="next".
scenario_page_relation_turns_when_ticked() {
  serial_setup part1.html -- relnext=1
  press 第一回 F8
  e2e_wait_log "$browser_log" 'navigate .*serial/part2\.html' 30 || fail "F8 did not open part1's <link rel=next>"
  [ "$(e2e_count "$browser_log" '^click')" = 0 ] || fail "a link was clicked: $(grep '^click' "$browser_log")"
  press 第二回 F8
  e2e_wait_log "$browser_log" 'click .*serial/part3\.html' 30 || fail "F8 did not click part2's rel=next link"
  e2e_wait_log "$browser_log" 'navigate .*serial/part3\.html' 30 || fail "no navigation to part3"
}

scenario_page_relation_off_does_nothing() {
  serial_setup part1.html --
  press 第一回 F8
  press 第一回 F7
  e2e_wait_log "$browser_log" 'navigate .*story/chapter4\.html' 30 || fail "F7 after it did not turn"
  ! grep -q 'part2' "$browser_log" || fail "F8 followed the page's rel: $(grep 'part2' "$browser_log")"
}

turn_option_scenarios=(
  scenario_every_label_turns_with_a_listed_label
  scenario_every_label_off_keeps_to_the_shown_label
  scenario_page_relation_turns_when_ticked
  scenario_page_relation_off_does_nothing
)
