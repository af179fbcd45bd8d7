# limit: 240
# The tool options window on a first start stands right under the snap window. With the brush
# (B), choosing "Line" in its stroke-shape list makes the next stroke straight: a drag from
# (100, 100) to (300, 100) of the page that swings down through (200, 150) leaves ink only within
# 3 px of y 100. After Quit, config.xml's "ControlWindow" holds the window's 45 keys.
e2e_write_tool_window_config
e2e_start || return 1
e2e_new_page || return 1

options=$(e2e_find_window '^(ツールオプション|Option|工具选项)$') || return 1
snap=$(e2e_find_window '^(Snap|スナップ|吸附)') || return 1
eval "$(xdotool getwindowgeometry --shell "$snap" | sed 's/^/SNAP_/')"
eval "$(xdotool getwindowgeometry --shell "$options" | sed 's/^/OPT_/')"
[ "$OPT_X" = "$SNAP_X" ] && [ "$OPT_Y" = $((SNAP_Y + SNAP_HEIGHT)) ] ||
  fail "the options window is at $OPT_X,$OPT_Y, not under the snap window at $SNAP_X,$SNAP_Y (+$SNAP_HEIGHT)" ||
  return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key b
sleep 0.3
# The stroke-shape list heads the brush page, under the 32-pixel header.
e2e_click_in "$options" 90 46
sleep 0.5
xdotool key Down Return
sleep 0.5
xdotool windowfocus --sync "$E2E_WINDOW"

read -r px py pw ph <<<"$E2E_PAGE"
[ "$pw" -gt 320 ] && [ "$ph" -gt 170 ] || fail "the page ($E2E_PAGE) is too small to draw on" || return 1
xdotool mousemove $((px + 100)) $((py + 100))
sleep 0.2
xdotool mousedown 1
sleep 0.05
for i in $(seq 1 12); do
  xdotool mousemove --sync $((px + 100 + 100 * i / 12)) $((py + 100 + 50 * i / 12))
  sleep 0.01
done
for i in $(seq 1 12); do
  xdotool mousemove --sync $((px + 200 + 100 * i / 12)) $((py + 150 - 50 * i / 12))
  sleep 0.01
done
sleep 0.05
xdotool mouseup 1
sleep 0.3
xdotool mousemove $((px + 20)) $((py + ph - 20))
long_ink() { # does shot $1 show ink more than 150 px wide on the page?
  local x y w h
  read -r x y w h <<<"$(e2e_py ink "$1" "$px" "$py" "$pw" "$ph")"
  [ "$x" != none ] && [ "${w:-0}" -gt 150 ]
}
line=$(e2e_shot_when line long_ink)
read -r ix iy iw ih <<<"$(e2e_py ink "$line" "$px" "$py" "$pw" "$ph")"
[ "$ix" != none ] || fail "no ink on the page" || return 1
[ "$iw" -gt 150 ] || fail "the line is $iw px long (ink box $ix $iy $iw $ih)" || return 1
[ "$iy" -ge $((py + 97)) ] && [ $((iy + ih - 1)) -le $((py + 103)) ] ||
  fail "ink reaches y $iy..$((iy + ih - 1)), beyond 3 px of $((py + 100)): the stroke was not a line" || return 1

e2e_quit_unsaved || return 1
keys=$(python3 -c 'import sys, xml.etree.ElementTree as E
folder = E.parse(sys.argv[1]).getroot().find("ControlWindow")
print(" ".join(child.tag for child in folder) if folder is not None else "")' "$XDG_DATA_HOME/Tolvex++/config.xml")
set -- $keys
[ $# = 45 ] || fail "ControlWindow holds $# keys: $keys" || return 1
[ "$1 $2 $3 $4" = "Left Top Visible BrushAA" ] && [ "${45}" = TextAA ] ||
  fail "ControlWindow's keys are out of order: $keys" || return 1
