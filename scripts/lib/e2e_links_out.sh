# End-to-end scenarios of the link panel's ways out for the collected links: "open all" in the
# browser and "save as" a file, through the panel's real right-click menu, message box and save
# dialog. Sourced by e2e_scenarios.sh (it uses story_setup, show_window, html_format, wait_panel).

# The menu's items counted from the bottom: "save as" is the last, "open all" above it.
menu_open_all=-2
menu_save_as=-1

# drop_links FRAGMENT LAST_PATTERN: drops an HTML selection on the top bar and waits until the
# panel lists an entry matching LAST_PATTERN.
drop_links() {
  html_format "$E2E_WORK/selection.html" "http://example.test/list" "$1"
  ctl drag TfrmTurnPage 40 3 --html "$(winepath -w "$E2E_WORK/selection.html")" ||
    fail "the drag was not dropped"
  wait_panel "$2" 30 || fail "the dropped links are not listed: $(ctl panel-links TfrmTurnPage)"
}

# newwindows: the addresses the browser opened in new windows so far, in order.
newwindows() { grep -E '^newwindow ' "$browser_log" | sed -E 's/^newwindow //'; }

scenario_open_all_links_opens_each_in_a_new_window() {
  story_setup fixed=1
  show_window
  drop_links '<a href="http://example.test/1">一</a> <a href="http://example.test/2">二</a>
    <a href="http://example.test/3">三</a>' $'^三\thttp://example.test/3$'
  ctl panel-menu TfrmTurnPage $menu_open_all 30000 || fail "the menu did not open"
  e2e_wait_log "$browser_log" '^newwindow http://example.test/3$' 30 ||
    fail "the third link was not opened: $(newwindows | tr '\n' ' ')"
  local expected=$'http://example.test/1\nhttp://example.test/2\nhttp://example.test/3'
  [ "$(newwindows)" = "$expected" ] || fail "opened, in order: $(newwindows | tr '\n' ' ')"
}

scenario_open_all_asks_first_above_ten_links() {
  story_setup fixed=1
  show_window
  local fragment="" i
  for i in $(seq 1 11); do fragment+="<a href=\"http://example.test/$i\">第${i}页</a> "; done
  drop_links "$fragment" $'^第11页\thttp://example.test/11$'
  ctl panel-menu TfrmTurnPage $menu_open_all 30000 || fail "the menu did not open"
  local said
  said=$(ctl msgbox TfrmTurnPage 30000 no) || fail "no question before opening 11 links"
  echo "asked: $said"
  [[ "$said" == *" 11 个链接"* ]] || fail "the question does not name the count: $said"
  # Asked again and answered yes: the eleven open. Had the "no" opened any, they would stand in
  # the log before these (each command opens its links before it returns).
  ctl panel-menu TfrmTurnPage $menu_open_all 30000 || fail "the menu did not open again"
  ctl msgbox TfrmTurnPage 30000 yes >/dev/null || fail "no question the second time"
  e2e_wait_log "$browser_log" '^newwindow http://example.test/11$' 60 ||
    fail "yes did not open the links: $(newwindows | tr '\n' ' ')"
  [ "$(newwindows | wc -l)" = 11 ] || fail "opened $(newwindows | wc -l) windows, not 11"
}

# The links of the save scenario and the bytes each type must give.
save_fragment='<a href="http://example.test/1?x=1&amp;y=2">第一章 &lt;开端&gt;</a>
  <a href="http://example.test/2">Next "page"</a>'
save_text() {
  printf '\xEF\xBB\xBF'
  printf '第一章 <开端>\thttp://example.test/1?x=1&y=2\r\n'
  printf 'Next "page"\thttp://example.test/2\r\n'
}
save_html() {
  printf '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n'
  printf '<title>链接</title>\r\n</head>\r\n<body>\r\n'
  printf '<a href="http://example.test/1?x=1&amp;y=2">第一章 &lt;开端&gt;</a><br>\r\n'
  printf '<a href="http://example.test/2">Next "page"</a><br>\r\n'
  printf '</body>\r\n</html>\r\n'
}

# save_as NAME TYPE EXPECTED_FILE PRODUCER: "save as" through the dialog with a bare name, then
# the file with the type's extension must hold exactly the producer's bytes.
save_as() {
  local name="$1" type="$2" file="$3" producer="$4"
  rm -f "$file"
  ctl panel-menu TfrmTurnPage $menu_save_as 30000 || fail "the menu did not open"
  ctl savedlg TfrmTurnPage "$(winepath -w "$E2E_WORK/$name")" "$type" 30000 ||
    fail "no save dialog to fill in"
  local end=$((SECONDS + 30))
  until [ -f "$file" ]; do
    [ $SECONDS -lt $end ] || fail "$file was not written: $(ls "$E2E_WORK")"
    sleep 0.2
  done
  cmp <("$producer") "$file" || fail "$file differs: $(od -c "$file" | head -n 20)"
}

scenario_save_links_as_text_and_web_page() {
  story_setup fixed=1
  show_window
  drop_links "$save_fragment" $'^Next "page"\thttp://example.test/2$'
  save_as saved-links 1 "$E2E_WORK/saved-links.txt" save_text
  save_as saved-page 2 "$E2E_WORK/saved-page.htm" save_html
}

links_out_scenarios=(
  scenario_open_all_links_opens_each_in_a_new_window
  scenario_open_all_asks_first_above_ten_links
  scenario_save_links_as_text_and_web_page
)
