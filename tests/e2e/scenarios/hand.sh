# limit: 150
# Space + drag by (120, 80) moves the page exactly that far on screen; Ctrl + Space + click
# zooms in one step keeping the clicked point of the page where it was.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
before=$(e2e_shot before)
read -r ix0 iy0 iw0 ih0 <<<"$(e2e_py ink "$before" $E2E_CANVAS)"

xdotool mousemove $((cx - 200)) $((cy + 100))
sleep 0.2
xdotool keydown space
sleep 0.3
e2e_drag $((cx - 200)) $((cy + 100)) $((cx - 80)) $((cy + 180))
xdotool keyup space
sleep 0.3
xdotool mousemove $((cx + 300)) $((cy + 250))
sleep 0.3
moved=$(e2e_shot moved)
read -r ix1 iy1 iw1 ih1 <<<"$(e2e_py ink "$moved" $E2E_CANVAS)"
# The page fills the canvas at 100 %: the stroke shows where it went.
[ $((ix1 - ix0)) = 120 ] && [ $((iy1 - iy0)) = 80 ] && [ "$iw1 $ih1" = "$iw0 $ih0" ] ||
  fail "the stroke went from $ix0 $iy0 $iw0 $ih0 to $ix1 $iy1 $iw1 $ih1" || return 1
# The hand drew nothing: the picture is the old one moved.
[ "$(e2e_py diff "$before" "$moved" $E2E_CANVAS | cut -d' ' -f1)" -gt 0 ] || fail "nothing moved" || return 1

# Space pressed and let go in the middle of a stroke, before the button: once the button is up
# the canvas shows the stroke from where it began.
sx=$((ix1 - 100)) sy=$((iy1 + ih1 + 60))
xdotool mousemove "$sx" "$sy"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10 11 12; do
  [ "$step" = 5 ] && xdotool keydown space
  [ "$step" = 9 ] && xdotool keyup space
  xdotool mousemove --sync $((sx + step * 20)) "$sy"
  sleep 0.02
done
xdotool mouseup 1
xdotool mousemove $((cx + 300)) $((cy + 250))
# The stroke's ink on its row, left of where it was pressed by no more than the pen's half width.
starts_at_press() {
  local x
  read -r x _ <<<"$(e2e_py ink "$1" $((sx - 40)) $((sy - 15)) 320 30)"
  [ "$x" != none ] && [ "$x" -ge $((sx - 12)) ] && [ "$x" -le $((sx + 2)) ]
}
spaced=$(e2e_shot_when spaced starts_at_press)
read -r sx0 _ sw0 _ <<<"$(e2e_py ink "$spaced" $((sx - 40)) $((sy - 15)) 320 30)"
starts_at_press "$spaced" || fail "a stroke with Space pressed part way shows from x $sx0 ($sw0 wide), pressed at $sx" || return 1
e2e_key ctrl+z
e2e_shot_matching "$moved" undone $E2E_CANVAS >/dev/null

# Ctrl + Space + click on the stroke's left end: one step in, that end stays put.
ex=$((ix1 + 1)) ey=$((iy1 + ih1 / 2))
xdotool mousemove "$ex" "$ey"
sleep 0.2
xdotool keydown ctrl keydown space
sleep 0.3
xdotool click 1
sleep 0.3
xdotool keyup space keyup ctrl
sleep 0.3
xdotool mousemove $((cx + 300)) $((cy + 250))
sleep 0.3
zoomed=$(e2e_shot zoomed)
read -r ix2 iy2 iw2 ih2 <<<"$(e2e_py ink "$zoomed" $E2E_CANVAS)"
[ "$iw2" -gt "$iw1" ] || fail "Ctrl + Space + click did not zoom in: the stroke is $iw2 wide, was $iw1" || return 1
python3 - "$ex" "$ey" "$ix1" "$iy1" "$iw1" "$ih1" "$ix2" "$iy2" "$iw2" "$ih2" <<'PY' ||
import sys
ex, ey, x1, y1, w1, h1, x2, y2, w2, h2 = (int(a) for a in sys.argv[1:])
# The clicked point's place in the stroke, before and after, scaled by the zoom's ratio.
ratio = w2 / w1
sys.exit(0 if abs((ex - x2) - (ex - x1) * ratio) <= 1 + ratio and abs((ey - y2) - (ey - y1) * ratio) <= 1 + ratio else 1)
PY
  fail "the clicked point moved: stroke $ix1 $iy1 $iw1 $ih1, then $ix2 $iy2 $iw2 $ih2, click at ($ex, $ey)" || return 1
e2e_quit_unsaved
