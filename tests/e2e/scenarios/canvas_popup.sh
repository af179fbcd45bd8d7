# limit: 120
# A right click released where it went down on the canvas opens the brush's popup menu of
# rulers and panel division; Escape closes it. A right drag of one pixel opens none.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"

xdotool mousemove --sync "$cx" "$cy"
sleep 0.2
xdotool click 3
menu=$(e2e_find_window '^PopupMenuBrush$') || return 1
sleep 0.3
shot=$(e2e_shot brush_popup)
# The menu stands at the click and shows its captions.
eval "$(xdotool getwindowgeometry --shell "$menu")"
[ "$X" -ge $((cx - 2)) ] && [ "$X" -le $((cx + 2)) ] && [ "$HEIGHT" -gt 100 ] ||
  fail "the brush popup stands at $X $Y ($WIDTH x $HEIGHT), the click was at $cx $cy" || return 1
[ "$(e2e_colours "$shot" "${WIDTH}x${HEIGHT}+${X}+${Y}")" -gt 2 ] || fail "the brush popup shows nothing" || return 1
xdotool key Escape
e2e_wait_gone '^PopupMenuBrush$' || return 1

# One pixel between the press and the release: a drag, no menu.
xdotool mousemove --sync $((cx + 40)) "$cy"
sleep 0.2
xdotool mousedown 3
sleep 0.2
xdotool mousemove --sync $((cx + 41)) "$cy"
sleep 0.2
xdotool mouseup 3
sleep 0.5
xdotool search --onlyvisible --name '^PopupMenu' >/dev/null 2>&1 && fail "a one-pixel right drag opened a popup menu" && return 1
e2e_quit_unsaved
