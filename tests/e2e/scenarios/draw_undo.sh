# limit: 180
# File > New shows a checkered page on the frame grey; a mouse drag darkens the pixels under it
# and leaves those 20 px off as they were; Ctrl+Z and Edit > Undo give back the picture before
# the stroke, Ctrl+Y and Edit > Redo the one after; zooming in and out and fitting come back to
# the same picture.
e2e_start || return 1
e2e_new_page || return 1
blank=$(e2e_shot blank)
read -r px py pw ph <<<"$E2E_PAGE"
read -r cx cy <<<"$(e2e_page_centre)"
[ "$pw" -gt 300 ] && [ "$ph" -gt 300 ] || fail "the page is only ${pw}x$ph on screen" || return 1
# A transparent page is a checkerboard of two greys; around it the frame grey.
[ "$(e2e_py pixel "$blank" $((px - 5)) "$cy")" = "$E2E_OUTSIDE" ] || fail "no frame grey left of the page" || return 1
# Scaled down, the squares' edges blend; the two greys still cover most of the page.
read -r first second <<<"$(convert "$blank" -crop "$((pw - 4))x$((ph - 4))+$((px + 2))+$((py + 2))" +repage \
  -format %c histogram:info:- | sort -rn | head -2 | awk '{print $1}' | tr -d : | tr '\n' ' ')"
[ $(((first + second) * 100 / ((pw - 4) * (ph - 4)))) -ge 70 ] && [ $((second * 100 / first)) -ge 60 ] ||
  fail "the blank page is no checkerboard ($first and $second pixels of its two main colours)" || return 1

e2e_drag $((cx - 150)) "$cy" $((cx + 150)) "$cy"
xdotool mousemove $((cx + 200)) $((cy + 200))
stroke=$(e2e_shot_changed "$blank" stroke $E2E_CANVAS)
# Under the stroke: ink; 20 px above and below it: the checkerboard as it was.
for x in $((cx - 140)) "$cx" $((cx + 140)); do
  [ "$(e2e_py run "$stroke" "$x" "$cy" 0 1)" -gt 0 ] || fail "no ink at ($x, $cy)" || return 1
  for y in $((cy - 20)) $((cy + 20)); do
    [ "$(e2e_py pixel "$stroke" "$x" "$y")" = "$(e2e_py pixel "$blank" "$x" "$y")" ] ||
      fail "($x, $y), 20 px off the stroke, changed" || return 1
  done
done
read -r changed box <<<"$(e2e_py diff "$blank" "$stroke" $E2E_CANVAS)"
read -r bx by bw bh <<<"$box"
[ "$by" -gt $((cy - 20)) ] && [ $((by + bh)) -le $((cy + 20)) ] && [ "$bx" -gt $((cx - 170)) ] &&
  [ $((bx + bw)) -le $((cx + 170)) ] || fail "the stroke changed $changed pixels in $box" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the blank page, in $box" || return 1
e2e_key ctrl+y
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" redone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Y $changed pixels differ from the stroke, in $box" || return 1
# The Edit menu's first entry is Undo, its second Redo; a menu opens on its first enabled entry.
e2e_key alt+e
sleep 0.4
xdotool key Return
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" menu_undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Edit > Undo $changed pixels differ from the blank page, in $box" || return 1
# With nothing left to undo, Undo is disabled and the menu opens on Redo.
e2e_key alt+e
sleep 0.4
xdotool key Return
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" menu_redone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Edit > Redo $changed pixels differ from the stroke, in $box" || return 1

# Zoom in and out by the keys: the page grows, and shrinks back to the same picture.
page_width() { set -- $(e2e_py bbox "$1" $E2E_CANVAS --not $E2E_OUTSIDE); echo "$3"; }
e2e_key ctrl+semicolon
wider() { [ "$(page_width "$1")" -gt "$pw" ]; }
zoomed=$(page_width "$(e2e_shot_when zoomed_in wider)")
[ "$zoomed" -gt "$pw" ] || fail "Zoom In left the page $zoomed wide" || return 1
e2e_key ctrl+minus
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" zoomed_back $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Zoom In then Out left $changed pixels changed, in $box" || return 1
e2e_key ctrl+minus
narrower() { [ "$(page_width "$1")" -lt "$pw" ]; }
smaller=$(page_width "$(e2e_shot_when zoomed_out narrower)")
[ "$smaller" -lt "$pw" ] || fail "Zoom Out left the page $smaller wide" || return 1
# Fit (Ctrl+0): the whole page inside the canvas, filling it one way; from any zoom the same.
read -r ax ay aw ah <<<"$E2E_CANVAS"
fits() { # does shot $1 show the page fitted? Sets fx fy fw fh to its box.
  read -r fx fy fw fh <<<"$(e2e_py bbox "$1" $E2E_CANVAS --not $E2E_OUTSIDE)"
  [ "$fx" -gt "$ax" ] && [ "$fy" -gt "$ay" ] && [ $((fx + fw)) -lt $((ax + aw)) ] && [ $((fy + fh)) -lt $((ay + ah)) ] &&
    { [ $((aw - fw)) -le 24 ] || [ $((ah - fh)) -le 24 ]; }
}
e2e_key ctrl+0
fitted=$(e2e_shot_when fitted fits)
fits "$fitted" || fail "Fit shows the page at $fx $fy $fw $fh in the canvas $E2E_CANVAS" || return 1
e2e_py run "$fitted" $((fx + fw / 2)) $((fy + fh / 2)) 0 1 | grep -qv '^0$' || fail "no stroke at the fit" || return 1
e2e_key ctrl+semicolon
sleep 0.5
e2e_key ctrl+semicolon
sleep 0.5
e2e_key ctrl+0
read -r changed box <<<"$(e2e_py diff "$fitted" "$(e2e_shot_matching "$fitted" fitted_again $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "a second Fit differs from the first in $changed pixels, in $box" || return 1
e2e_quit_unsaved
