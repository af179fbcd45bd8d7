# limit: 90
# The rectangle fill (N) with 40 typed into the options window's opacity box and Enter: the box
# keeps its keys, so the very next drag on the page draws the rectangle, black at 40 %. Then
# the wheel: three notches over the brush list stay in the list, and one over the tool bar zooms
# the page out a single step (25 % to 16.625 %).
e2e_write_tool_window_config
e2e_start || return 1
e2e_new_page || return 1
options=$(e2e_find_window '^(ツールオプション|Option|工具选项)$') || return 1
brush=$(e2e_find_window '^(Brush|ブラシ|画笔)$') || return 1
tools=$(e2e_find_window '^(Tools|ツール|工具)$') || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key n
sleep 0.3
# The opacity box stands right of its slider on the fill page, under the 32-pixel header.
e2e_click_in "$options" 120 45
sleep 0.3
xdotool key ctrl+a
xdotool type 40
xdotool key Return
sleep 0.3

read -r px py pw ph <<<"$E2E_PAGE"
x0=$((px + pw / 4)) y0=$((py + ph / 4))
before=$(e2e_shot before)
e2e_drag "$x0" "$y0" $((x0 + 120)) $((y0 + 80))
xdotool mousemove $((px + pw - 20)) $((py + ph - 20))
# The rectangle's inside, 100 x 60, all changed.
drawn() { [ "$(e2e_py diff "$before" "$1" $((x0 + 10)) $((y0 + 10)) 100 60 | cut -d' ' -f1)" -ge 6000 ]; }
rect=$(e2e_shot_when rect drawn)
drawn "$rect" || fail "the drag after Enter in the opacity box drew nothing" || return 1
# 40 % black over the transparent page's light checker.
colour=$(e2e_py pixel "$rect" $((x0 + 60)) $((y0 + 40)))
grey=$((16#${colour:0:2}))
[ "$colour" = "$(printf '%02x%02x%02x' "$grey" "$grey" "$grey")" ] && [ "$grey" -ge 128 ] && [ "$grey" -le 160 ] ||
  fail "the rectangle is #$colour, not black at 40 %" || return 1

# The wheel over the list, then one notch over the bare tool bar.
eval "$(xdotool getwindowgeometry --shell "$brush" | sed 's/^/BRUSH_/')"
xdotool mousemove --sync $((BRUSH_X + 60)) $((BRUSH_Y + BRUSH_HEIGHT - 40))
xdotool click --repeat 3 --delay 100 4
eval "$(xdotool getwindowgeometry --shell "$tools" | sed 's/^/TOOLS_/')"
xdotool mousemove --sync $((TOOLS_X + 12)) $((TOOLS_Y + 12))
xdotool click 4
zoomed() { e2e_locate "$1" 2>/dev/null && [ "$(echo "$E2E_PAGE" | cut -d' ' -f3)" != "$pw" ]; }
out=$(e2e_shot_when zoomed_out zoomed)
e2e_locate "$out" || return 1
read -r _ _ w _ <<<"$E2E_PAGE"
# One step is two thirds of the width; four would be a quarter.
[ $((w * 100 / pw)) -ge 55 ] && [ $((w * 100 / pw)) -le 80 ] ||
  fail "the page went from $pw to $w pixels wide: not one zoom step" || return 1
e2e_quit_unsaved
