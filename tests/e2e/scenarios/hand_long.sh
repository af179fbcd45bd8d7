# limit: 150
# A long Space-drag, back and forth and down and up across several renewals of the margin
# bitmap: while the button is still down the canvas shows the page moved exactly as far as the
# hand went, and after the hand lifts the stroke is still there.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
before=$(e2e_shot before)
read -r ix0 iy0 iw0 ih0 <<<"$(e2e_py ink "$before" $E2E_CANVAS)"

# 500 right, 460 back, 300 down, 260 up: the hand ends 40 right of and 40 below its start.
x=$((cx - 250)) y=$((cy - 150))
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool keydown space
sleep 0.3
xdotool mousedown 1
sleep 0.05
for leg in "10 0 50" "-10 0 46" "0 10 30" "0 -10 26"; do
  read -r sx sy n <<<"$leg"
  for _ in $(seq 1 "$n"); do
    x=$((x + sx)) y=$((y + sy))
    xdotool mousemove --sync "$x" "$y"
    sleep 0.01
  done
done
# Whether the shot $1 shows the stroke moved 40 right and 40 down.
moved() {
  read -r ix1 iy1 iw1 ih1 <<<"$(e2e_py ink "$1" $E2E_CANVAS)"
  [ $((ix1 - ix0)) = 40 ] && [ $((iy1 - iy0)) = 40 ] && [ "$iw1 $ih1" = "$iw0 $ih0" ]
}
held=$(e2e_shot_when held moved)
xdotool mouseup 1
sleep 0.3
xdotool keyup space
sleep 0.3
xdotool mousemove $((cx + 300)) $((cy + 250))
after=$(e2e_shot_when after moved)
for shot in "$held" "$after"; do
  read -r ix1 iy1 iw1 ih1 <<<"$(e2e_py ink "$shot" $E2E_CANVAS)"
  [ $((ix1 - ix0)) = 40 ] && [ $((iy1 - iy0)) = 40 ] && [ "$iw1 $ih1" = "$iw0 $ih0" ] ||
    fail "$(basename "$shot"): the stroke went from $ix0 $iy0 $iw0 $ih0 to $ix1 $iy1 $iw1 $ih1" || return 1
done
e2e_quit_unsaved
