# limit: 240
# The developer windows, reached by the Japanese menu's accelerators. Help > Show Debug Info
# (Alt+H, G) shows the "Debug Log" window; a stroke on the page changes what it shows (its contact
# line). Help > Developer > Benchmark... (Alt+H, D, B) shows "Dev Bench" modally; its "Rot" button,
# clicked where it is laid out, empties the log and fills it with the rotation timings; a second
# click after the run is taken too: the window stays responsive. Help > Developer > Test...
# (Alt+H, D, T) shows "Dev Test"; its "Line" button, clicked where it is laid out, draws the span
# picture below the buttons.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1

e2e_key alt+h
sleep 0.4
xdotool key g
log=$(e2e_find_window '^Debug Log$') || return 1
eval "$(xdotool getwindowgeometry --shell "$log")"
lx=$X ly=$Y lw=$WIDTH lh=$HEIGHT
xdotool windowfocus --sync "$E2E_WINDOW"
before=$(e2e_shot_settled log_before "$lx" "$ly" "$lw" "$lh")
# A stroke above the page centre, clear of the log window at the main window's bottom left.
read -r cx cy <<<"$(e2e_page_centre)"
sy=$((cy - 60))
[ "$sy" -lt "$ly" ] || sy=$((ly - 40))
e2e_drag $((cx - 60)) "$sy" $((cx + 60)) "$sy"
changed=0
for _ in $(seq 1 40); do
  read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot log_after)" "$lx" "$ly" "$lw" "$lh")"
  [ "$changed" != 0 ] && break
  sleep 0.25
done
[ "$changed" != 0 ] || fail "the debug log shows nothing new after a stroke" || return 1

e2e_open_dev_bench || return 1
bench=$E2E_BENCH
memo() { echo $E2E_BENCH_MEMO; }
# Waits until a run has emptied the log and then filled it with lines that hold still across two
# shots; prints the last shot's path, or fails after about a minute (the sanitised build rotates
# slowly).
ink() { [ "$(e2e_py ink "$1" $(memo))" != none ]; }
run_shown() {
  local last= path tries=0 emptied=0
  while [ "$tries" -lt 240 ]; do
    path=$(e2e_shot "$1_$tries")
    if ! ink "$path"; then
      emptied=1
    elif [ "$emptied" = 1 ] && [ -n "$last" ] && ink "$last" &&
      [ "$(e2e_py diff "$last" "$path" $(memo) | cut -d' ' -f1)" = 0 ]; then
      echo "$path"
      return 0
    fi
    last=$path
    tries=$((tries + 1))
    sleep 0.25
  done
  fail "no benchmark run emptied and refilled the log after $1 (emptied: $emptied)"
}
report=$(e2e_shot bench_report)
ink "$report" || fail "the benchmark window shows no start-up report" || return 1
rot() { e2e_click_in "$bench" $((111 + 45)) $((268 + 12)); }
rot
first=$(run_shown rot) || return 1
# The window takes a second click once the first run is over.
rot
second=$(run_shown rot_again) || return 1
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key alt+h
sleep 0.4
xdotool key d
sleep 0.3
xdotool key t
test=$(e2e_find_window '^Dev Test$') || return 1
eval "$(xdotool getwindowgeometry --shell "$test")"
# The picture's place: below the buttons, from the first button's left.
picture() { echo $((X + 8)) $((Y + 100)) 400 300; }
blank=$(e2e_shot_settled test_blank $(picture))
e2e_click_in "$test" $((8 + 24)) $((8 + 12))
changed=0
for _ in $(seq 1 40); do
  read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot test_line)" $(picture))"
  [ "$changed" != 0 ] && break
  sleep 0.25
done
[ "$changed" != 0 ] || fail "the test window shows no picture after Line" || return 1
xdotool key Escape
e2e_wait_gone '^Dev Test$' || return 1
e2e_quit_unsaved
