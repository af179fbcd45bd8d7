# At 100 %, the rectangle fill (N) dragged 200 x 100 px fills exactly that box in the foreground
# colour with hard edges, and Ctrl+Z gives the page back; the gradient (Shift+G) dragged left to
# right across the page goes from the foreground to the background colour, growing lighter
# along the drag, and Ctrl+Z gives the page back. The line tool's two clicks and double click
# put a line on the page, and its rubber band is gone from the screen right after.
# limit: 150
e2e_write_tool_window_config
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
# Beside the tool windows the document window is smaller and the page starts further out than
# three zoom steps make up: View > Zoom > 100% sets it whatever the start.
e2e_key alt+v
sleep 0.3
e2e_key z
sleep 0.3
e2e_key Return
sleep 0.5
read -r ax ay aw ah <<<"$E2E_CANVAS"

# Screenshots until two in a row agree over the canvas (a long fill may still be drawing, or
# its progress window going); prints the last.
settled() {
  local last next i
  last=$(e2e_shot "$1")
  for i in $(seq 1 40); do
    sleep 0.25
    next=$(e2e_shot "$1")
    [ "$(e2e_py diff "$last" "$next" $E2E_CANVAS | cut -d' ' -f1)" = 0 ] && break
    cp "$next" "$last"
  done
  echo "$last"
}

before=$(settled before)
# A corner of the canvas away from the stroke, checked to be blank page.
x0=$((ax + 60)) y0=$((ay + ah - 180))
[ "$(e2e_py bbox "$before" $((x0 - 10)) $((y0 - 10)) 220 120 --is 000000)" = none ] ||
  fail "the place for the rectangle is not blank" || return 1

e2e_key n
sleep 0.3
e2e_drag "$x0" "$y0" $((x0 + 200)) $((y0 + 100))
xdotool mousemove $((ax + aw / 2)) $((ay + 40))
rect=$(e2e_shot_changed "$before" rect $E2E_CANVAS)
box=$(e2e_py bbox "$rect" $((x0 - 10)) $((y0 - 10)) 220 120 --is 000000)
[ "$box" = "$x0 $y0 200 100" ] || fail "the rectangle fills $box, not $x0 $y0 200 100" || return 1
# Hard edges: around the box only black and the page as it was.
for p in "$((x0 - 1)) $((y0 + 50))" "$((x0 + 200)) $((y0 + 50))" "$((x0 + 100)) $((y0 - 1))" \
  "$((x0 + 100)) $((y0 + 100))"; do
  set -- $p
  [ "$(e2e_py pixel "$rect" "$1" "$2")" = "$(e2e_py pixel "$before" "$1" "$2")" ] ||
    fail "($1, $2), just outside the rectangle, changed" || return 1
done
read -r changed where <<<"$(e2e_py diff "$before" "$rect" $E2E_CANVAS)"
[ "$where" = "$x0 $y0 200 100" ] || fail "the rectangle changed $changed pixels in $where" || return 1

e2e_key ctrl+z
read -r changed where <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" rect_undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ, in $where" || return 1

# The gradient across the canvas's middle row, from 100 px in from either side.
gy=$((ay + ah / 2 + 60)) gx0=$((ax + 100)) gx1=$((ax + aw - 100))
e2e_key shift+g
sleep 0.3
e2e_drag "$gx0" "$gy" "$gx1" "$gy"
xdotool mousemove $((ax + aw / 2)) $((ay + 40))
grad=$(e2e_shot_changed "$before" gradient $E2E_CANVAS)
first=$(e2e_py pixel "$grad" $((gx0 - 20)) $((gy + 30)))
last=$(e2e_py pixel "$grad" $((gx1 + 20)) $((gy + 30)))
[ "$first" = 000000 ] && [ "$last" = ffffff ] ||
  fail "the gradient runs from $first to $last, not from the foreground to the background" || return 1
previous=-1
for i in $(seq 0 10); do
  x=$((gx0 + (gx1 - gx0) * i / 10))
  colour=$(e2e_py pixel "$grad" "$x" $((gy + 30)))
  grey=$((16#${colour:0:2}))
  [ "${colour:0:2}" = "${colour:2:2}" ] && [ "${colour:2:2}" = "${colour:4:2}" ] ||
    fail "the gradient is $colour at $x, not a grey" || return 1
  [ "$grey" -ge "$previous" ] || fail "the gradient darkens from $previous to $grey at $x" || return 1
  previous=$grey
done

e2e_key ctrl+z
read -r changed where <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" grad_undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z of the gradient $changed pixels differ, in $where" || return 1

# The line tool (the tool bar's eighth button): a click, then a double click, put a line of 10 px.
toolbar=$(xdotool search --onlyvisible --name '^(Tools|ツール)$' | head -1)
[ -n "$toolbar" ] || fail "no tool bar" || return 1
e2e_click_in "$toolbar" 37 85
sleep 0.3
lx0=$((ax + 100)) lx1=$((ax + 400)) ly=$((ay + ah - 80))
xdotool mousemove "$lx0" "$ly"
sleep 0.2
xdotool click 1
sleep 0.3
xdotool mousemove --sync "$lx1" "$ly"
sleep 0.3
xdotool click --repeat 2 --delay 80 1
put_down() { [ "$(e2e_py run "$1" $(((lx0 + lx1) / 2)) "$ly" 0 1)" -ge 9 ]; }
e2e_shot_when line put_down >/dev/null
line=$(e2e_shot_settled line $E2E_CANVAS)
[ "$(e2e_py run "$line" $(((lx0 + lx1) / 2)) "$ly" 0 1)" -ge 9 ] ||
  fail "the line tool put no line between its points" || return 1
# Solid ink through the bar's middle rows: a preview band left over it (black with white beside
# it) would show as a white line.
[ "$(e2e_py bbox "$line" $((lx0 + 20)) $((ly - 3)) $((lx1 - lx0 - 40)) 7 --not 000000)" = none ] ||
  fail "the line is not solid black along its middle" || return 1
# Right after: no band on to the pointer, which now moves away without a repaint of the page.
xdotool mousemove $((lx1 - 100)) $((ly - 150))
sleep 0.5
moved=$(e2e_shot line_pointer_moved)
read -r changed where <<<"$(e2e_py diff "$line" "$moved" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "moving the pointer after the line changed $changed pixels in $where" || return 1
[ "$(e2e_py bbox "$line" "$lx0" $((ly - 40)) $((lx1 - lx0)) 30 --is 000000)" = none ] ||
  fail "a band is still drawn above the line" || return 1
e2e_quit_unsaved
