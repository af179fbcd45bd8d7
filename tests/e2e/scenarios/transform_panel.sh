# limit: 300
# Select > Transform by its key. A stroke; Ctrl+T shows the transform panel strip over the foot
# of the canvas; its rotate-right button and Apply, clicked where the strip lays them out, turn
# the stroke by 15 degrees about its centre: its ink box grows taller about the same centre, and
# the strip goes. Ctrl+Z gives back the screen as it was before the transform.
# Then the canvas popup: a right click released where it went down opens the brush's menu of
# rulers and panel division, Escape closes it, and a right drag of one pixel opens none. Last,
# Del clears the layer to the empty page's checkerboard and Ctrl+Z brings the stroke back.
e2e_start || return 1
e2e_stroked_new_page || return 1
read -r ix iy iw ih <<<"$(e2e_py ink "$stroke" $E2E_CANVAS)"
[ -n "$ih" ] || fail "no stroke on the page" || return 1

e2e_begin_transform "$stroke" || return 1
# The strip is the panel's plain ground, not the canvas seen through it.
[ "$(e2e_py pixel "$(e2e_shot panel)" $((kx + 3)) $((ky + kh - 3)))" != "$E2E_OUTSIDE" ] ||
  fail "the transform strip lets the canvas show through" || return 1
xdotool mousemove --sync $((kx + kw - rotate_right_from_right)) $button_y click 1
sleep 0.5
xdotool mousemove --sync $((kx + kw - apply_from_right)) $button_y click 1
xdotool mousemove $((cx + 200)) $((cy + 200))
e2e_shot_matching "$stroke" applied $strip >/dev/null
applied=$(e2e_shot_settled applied $E2E_CANVAS)
[ "$(e2e_py diff "$stroke" "$applied" $strip | cut -d' ' -f1)" = 0 ] || fail "the panel stayed after Apply" || return 1

read -r jx jy jw jh <<<"$(e2e_py ink "$applied" $E2E_CANVAS)"
[ -n "$jh" ] || fail "the stroke is gone after Apply" || return 1
[ "$jh" -gt $((ih + 20)) ] || fail "the stroke did not turn: $ix $iy $iw $ih became $jx $jy $jw $jh" || return 1
centre_off() { echo $(((2 * $1 + $2) - (2 * $3 + $4))); }
for d in "$(centre_off "$jx" "$jw" "$ix" "$iw")" "$(centre_off "$jy" "$jh" "$iy" "$ih")"; do
  [ "${d#-}" -le 4 ] || fail "the turned stroke's centre moved: $ix $iy $iw $ih became $jx $jy $jw $jh" || return 1
done

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from before the transform, in $box" || return 1

# The popup, clicked off the stroke: the brush's right button erases where it goes down.
px=$cx
py=$((cy + 100))
xdotool mousemove --sync "$px" "$py"
sleep 0.2
xdotool click 3
menu=$(e2e_find_window '^PopupMenuBrush$') || return 1
# Its entries drawn: more than a plain face.
popup_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  [ "$(e2e_colours "$1" "${WIDTH}x${HEIGHT}+${X}+${Y}")" -gt 2 ]
}
shot=$(e2e_shot_when brush_popup popup_drawn)
eval "$(xdotool getwindowgeometry --shell "$menu")"
[ "$X" -ge $((px - 2)) ] && [ "$X" -le $((px + 2)) ] && [ "$HEIGHT" -gt 100 ] ||
  fail "the brush popup stands at $X $Y ($WIDTH x $HEIGHT), the click was at $px $py" || return 1
[ "$(e2e_colours "$shot" "${WIDTH}x${HEIGHT}+${X}+${Y}")" -gt 2 ] || fail "the brush popup shows nothing" || return 1
xdotool key Escape
e2e_wait_gone '^PopupMenuBrush$' || return 1
xdotool mousemove --sync $((px + 40)) "$py"
sleep 0.2
xdotool mousedown 3
sleep 0.2
xdotool mousemove --sync $((px + 41)) "$py"
sleep 0.2
xdotool mouseup 3
sleep 0.5
xdotool search --onlyvisible --name '^PopupMenu' >/dev/null 2>&1 && fail "a one-pixel right drag opened a popup menu" && return 1
xdotool mousemove $((cx + 200)) $((cy + 200))

e2e_key Delete
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" cleared $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Del $changed pixels differ from the empty page, in $box" || return 1
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" restored $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1
e2e_quit_unsaved
