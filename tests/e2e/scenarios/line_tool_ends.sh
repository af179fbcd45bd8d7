# limit: 150
# A line being clicked together with the line tool ends as the artist ends it: Return puts it
# down to the pointer, as its band shows it; the pointer resting on the menu bar scrolls nothing;
# Escape drops it and its band leaves the screen;
# choosing another tool puts down the points clicked so far, with no band left behind, and
# Ctrl+Z then takes that line away, not the step before it.
e2e_write_tool_window_config
e2e_start || return 1
e2e_new_page || return 1
read -r ax ay aw ah <<<"$E2E_CANVAS"
read -r cx cy <<<"$(e2e_page_centre)"
toolbar=$(xdotool search --onlyvisible --name '^(Tools|ツール)$' | head -1)
[ -n "$toolbar" ] || fail "no tool bar" || return 1
away() { xdotool mousemove $((ax + aw / 2)) $((ay + 20)); sleep 0.5; }
# Chooses the line tool (the tool bar's eighth button), clicks left of the page centre on the
# row, moves right.
begin_line() {
  e2e_click_in "$toolbar" 37 85
  sleep 0.3
  xdotool mousemove --sync $((cx - 150)) "$1" click 1
  sleep 0.3
  xdotool mousemove --sync $((cx + 50)) "$1"
  sleep 0.3
}
ink_on_row() { [ "$(e2e_py run "$1" $((cx - 50)) "$2" 0 1)" -gt 0 ]; }
on_row1() { ink_on_row "$1" "$row1"; }

away
blank=$(e2e_shot blank)
row1=$((cy - 100)) row2=$((cy - 40)) row3=$((cy + 20))

begin_line "$row1"
ink_on_row "$(e2e_shot_when band on_row1)" "$row1" || fail "no band follows the pointer" || return 1
e2e_key Return
away
ink_on_row "$(e2e_shot_when returned on_row1)" "$row1" || fail "Return did not put the line down" || return 1
with_line=$(e2e_shot_settled with_line $E2E_CANVAS)

# Meanwhile the pointer rests on the menu bar: the page does not scroll away under it.
begin_line "$row2"
xdotool mousemove "$cx" 8
sleep 1
e2e_key Escape
away
read -r changed where <<<"$(e2e_py diff "$with_line" "$(e2e_shot_matching "$with_line" escaped $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Escape $changed pixels differ, in $where" || return 1

# Two points clicked and the band on to a third: another tool puts down what was clicked.
begin_line "$row3"
xdotool click 1
sleep 0.3
xdotool mousemove --sync $((cx + 150)) $((row3 + 80))
sleep 0.3
e2e_key n
away
# The third row's line put down, and no band running on to the pointer.
put_down() {
  ink_on_row "$1" "$row3" && [ "$(e2e_py bbox "$1" $((cx + 60)) $((row3 + 10)) 150 150 --is 000000)" = none ]
}
changed_tool=$(e2e_shot_when tool_changed put_down)
ink_on_row "$changed_tool" "$row3" || fail "choosing another tool dropped the line" || return 1
# The line is solid from end to end; a band left on the screen would run on to the pointer.
[ "$(e2e_py bbox "$changed_tool" $((cx + 60)) $((row3 + 10)) 150 150 --is 000000)" = none ] ||
  fail "a band is left after the tool changed" || return 1
e2e_key ctrl+z
undone=$(e2e_shot_matching "$with_line" undone $E2E_CANVAS)
read -r changed where <<<"$(e2e_py diff "$with_line" "$undone" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Ctrl+Z left $changed pixels changed in $where, not the page with the first line" || return 1
e2e_quit_unsaved
