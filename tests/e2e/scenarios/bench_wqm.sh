# limit: 240
# The benchmark window's "WQM Test" popup on a saved page with a stroke added since, reached by
# the Japanese menu's accelerators (Alt+H, D, B): "Save All" writes a whole packed document (its
# header read by Python); "Save Diff" onto the page's own file, confirmed in the overwrite
# question, is refused and leaves that file byte for byte as it was. "Save Diff" to a new file,
# then Ctrl+Z takes the second stroke away; "Import Diff" of that file brings it back, and one
# Ctrl+Z takes the import back whole.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
e2e_save_as "$E2E_WORK/page.wqm" || return 1
saved=$(md5sum <"$E2E_WORK/page.wqm")
e2e_drag $((cx - 100)) $((cy + 40)) $((cx + 100)) $((cy + 40))

e2e_open_dev_bench || return 1
bench=$E2E_BENCH
# Opens the popup over the button and picks its entry $1 (1 Save All ... 4 Save Fast).
wqm_entry() {
  e2e_click_in "$bench" $((207 + 48)) $((360 + 12))
  sleep 0.5
  local i
  for i in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
}
wqm_entry 1
e2e_enter_path '^Save$' "$E2E_WORK/all.wqm" || return 1
e2e_wait_file "$E2E_WORK/all.wqm" || return 1
e2e_check_wqm "$E2E_WORK/all.wqm" || return 1

wqm_entry 2
dialog=$(e2e_find_window '^Save$') || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 20 "$E2E_WORK/page.wqm"
xdotool key Return
# The question whether to replace the file, answered Yes.
question_up() { e2e_dialog_ids | grep -vqx "$dialog"; }
e2e_until question_up || fail "no question whether to replace page.wqm" || return 1
e2e_answer y
e2e_wait_gone '^Save$' || return 1
sleep 1
[ "$(md5sum <"$E2E_WORK/page.wqm")" = "$saved" ] || fail "Save Diff changed the page's own file" || return 1
wqm_entry 2
e2e_enter_path '^Save$' "$E2E_WORK/diff.wqm" || return 1
e2e_wait_file "$E2E_WORK/diff.wqm" || return 1
e2e_check_wqm "$E2E_WORK/diff.wqm" || return 1
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1

# Whether the second stroke shows, at its left end (clear of the benchmark window).
sx=$((cx - 80)) sy=$((cy + 40))
stroke_is() { # waits up to some ten seconds for the stroke to be $1 (shown or gone)
  local pixel tries
  for tries in $(seq 1 40); do
    pixel=$(e2e_py pixel "$(e2e_dump "stroke_$2_$tries")" "$sx" "$sy")
    if [ "$1" = shown ]; then [ $((0x${pixel:0:2})) -lt 128 ] && return 0; else [ $((0x${pixel:0:2})) -ge 128 ] && return 0; fi
    sleep 0.25
  done
  fail "the second stroke is not $1 $2 (pixel $pixel)"
}
stroke_is shown "before the undo" || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
stroke_is gone "after Ctrl+Z" || return 1
e2e_open_dev_bench || return 1
bench=$E2E_BENCH
wqm_entry 3
e2e_enter_path '^Open$' "$E2E_WORK/diff.wqm" || return 1
# The import's progress window took the focus.
sleep 0.5
xdotool windowfocus --sync "$bench"
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1
stroke_is shown "after Import Diff" || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
stroke_is gone "after undoing the import" || return 1
e2e_quit_unsaved
