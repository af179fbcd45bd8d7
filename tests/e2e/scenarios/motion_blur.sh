# limit: 240
# Filter > Blur > Motion Blur, reached by the Japanese menu's accelerators (Alt+L, B, M), on a
# vertical stroke at 100 %: the dialog titled "移動ぼかし" opens at strength 4 pointing right, and
# Enter smears the stroke sideways: 3 px left of its edge of full ink and 4 px right of it the
# page gains colour, while 6 px beyond its outermost ink it keeps the checkerboard it showed. Ctrl+Z gives the stroke
# back exactly as it was.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
blank=$(e2e_dump blank)
e2e_drag $((cx - 40)) $((cy - 70)) $((cx - 40)) $((cy + 10))
e2e_zoom_in_thrice "$(e2e_shot_changed "$blank" drawn $E2E_CANVAS)" $((cx - 40)) $((cy - 30)) || return 1
xdotool mousemove $((cx + 200)) $((cy + 200))
before=$(e2e_shot_settled before $E2E_CANVAS)
read -r ix iy iw ih <<<"$(e2e_py ink "$before" $E2E_CANVAS)"
[ "${ih:-0}" -gt 60 ] || fail "no vertical stroke to smear (ink box '$ix $iy $iw $ih')" || return 1
my=$((iy + ih / 2))
# The stroke's edges on its middle row, its outermost pixels of full ink (an anti-aliased pixel
# beside them is too faint for the lightest weights to show), and the first pixel either side
# that shows no ink at all.
left=$ix right=$((ix + iw - 1))
while [ "$(e2e_py pixel "$before" "$left" "$my")" != 000000 ] && [ "$left" -lt "$right" ]; do left=$((left + 1)); done
while [ "$(e2e_py pixel "$before" "$right" "$my")" != 000000 ] && [ "$right" -gt "$left" ]; do right=$((right - 1)); done
[ "$left" -lt "$right" ] || fail "no full ink on the stroke's middle row $my" || return 1
# The checkerboard repeats every 16 px: a pixel without ink shows what the one 16 px farther out does.
outer_left=$left outer_right=$right
while [ "$(e2e_py pixel "$before" $((outer_left - 1)) "$my")" != "$(e2e_py pixel "$before" $((outer_left - 17)) "$my")" ]; do
  outer_left=$((outer_left - 1))
done
while [ "$(e2e_py pixel "$before" $((outer_right + 1)) "$my")" != "$(e2e_py pixel "$before" $((outer_right + 17)) "$my")" ]; do
  outer_right=$((outer_right + 1))
done

changed_at() { # has the pixel ($2, $my) of shot $1 changed since the shot before?
  [ "$(e2e_py pixel "$1" "$2" "$my")" != "$(e2e_py pixel "$before" "$2" "$my")" ]
}

e2e_key alt+l
sleep 0.4
xdotool key b
sleep 0.3
xdotool key m
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "移動ぼかし" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Out of the way of the stroke.
xdotool windowmove "$dialog" 1100 700
xdotool windowfocus --sync "$dialog"
sleep 0.3
dialog_shot=$(e2e_shot dialog)
xdotool key Return
for _ in $(seq 1 200); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$dialog" && fail "the dialog is still open" && return 1
# Once the smear shows 3 px left of the dark edge, or after some ten seconds.
for _ in $(seq 1 40); do
  smeared=$(e2e_shot smeared)
  changed_at "$smeared" $((left - 3)) && break
  sleep 0.25
done
changed_at "$smeared" $((left - 3)) || fail "nothing 3 px left of the stroke's edge ($left, $my)" || return 1
changed_at "$smeared" $((right + 4)) || fail "nothing 4 px right of the stroke's edge ($right, $my)" || return 1
changed_at "$smeared" $((outer_left - 6)) && fail "the page changed 6 px left of the ink ($outer_left, $my)" && return 1
changed_at "$smeared" $((outer_right + 6)) && fail "the page changed 6 px right of the ink ($outer_right, $my)" && return 1
[ "$(e2e_py pixel "$smeared" "$cx" $((iy - 100)))" = "$(e2e_py pixel "$before" "$cx" $((iy - 100)))" ] ||
  fail "the page 100 px above the stroke changed" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1
e2e_quit_unsaved
