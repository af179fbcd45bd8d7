# limit: 240
# The benchmark window's repaint runs on the program's documents. Without a document "UpdateView
# M", clicked where it is laid out, leaves the one line "No Active Child" in the log. On a new page
# "UpdateView SC" fills the log with its eleven lines (two groups of five around an empty one),
# and the page, repainted eight times meanwhile, shows as it did before.
e2e_write_japanese_config
e2e_start || return 1

# The height of the log's text in shot $1.
text_height() {
  local box
  box=$(e2e_py ink "$1" $E2E_BENCH_MEMO)
  [ "$box" = none ] && echo 0 && return
  set -- $box
  echo "$4"
}
# Waits until the log's text is between $2 and $3 pixels tall and holds still across two shots;
# prints the last shot's path, or fails after about a minute.
lines_shown() {
  local last=-1 path h tries
  for tries in $(seq 1 240); do
    path=$(e2e_shot "$1_$tries")
    h=$(text_height "$path")
    if [ "$h" -ge "$2" ] && [ "$h" -le "$3" ] && [ "$h" = "$last" ]; then
      echo "$path"
      return 0
    fi
    last=$h
    sleep 0.25
  done
  fail "the log's text after $1 is $h px tall, not $2..$3"
}

e2e_open_dev_bench || return 1
# The start-up report is several lines; the run leaves one.
e2e_click_in "$E2E_BENCH" $((111 + 45)) $((299 + 12))
lines_shown no_document 5 20 >/dev/null || return 1
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1

e2e_new_page || return 1
before=$(e2e_shot page_before)
e2e_open_dev_bench || return 1
e2e_click_in "$E2E_BENCH" $((207 + 48)) $((299 + 12))
lines_shown scroll_cache 120 226 >/dev/null || return 1
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1
read -r changed _ <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" page_after $E2E_PAGE)" $E2E_PAGE)"
[ "$changed" = 0 ] || fail "the page shows $changed changed pixels after the repaint runs" || return 1
e2e_quit_unsaved
