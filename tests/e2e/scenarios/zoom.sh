# Three wheel steps in with the pointer resting on a stroke keep the pixel under the pointer
# ink and widen the stroke by the zoom's ratio; three steps out bring it back within a pixel.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
# A short stroke right of the page's centre, so the zoom is not about the centre.
x0=$((cx + 60)) y0=$((cy + 40))
blank=$(e2e_dump blank)
e2e_drag "$x0" "$y0" $((x0 + 60)) "$y0"
px=$((x0 + 20))
xdotool mousemove "$px" "$y0"
sleep 0.3
xdotool mousemove "$px" "$y0"
before=$(e2e_shot_changed "$blank" before $E2E_CANVAS)
box0=$(e2e_py ink "$before" $E2E_CANVAS)
read -r bx0 by0 bw0 bh0 <<<"$box0"
thick0=$(e2e_py run "$before" "$px" "$y0" 0 1)
[ "$thick0" -gt 0 ] || fail "no ink under the pointer at ($px, $y0) before zooming" || return 1

# The wheel turned towards the artist (X button 5) zooms in, away from them (4) out.
xdotool click --repeat 3 --delay 200 5
zoomed=$(e2e_shot_changed "$before" zoomed $E2E_CANVAS)
[ "$(e2e_py run "$zoomed" "$px" "$y0" 0 1)" -gt 0 ] || fail "the pixel under the pointer is no longer ink" || return 1
read -r bx1 by1 bw1 bh1 <<<"$(e2e_py ink "$zoomed" $E2E_CANVAS)"
thick1=$(e2e_py run "$zoomed" "$px" "$y0" 0 1)
# The stroke's length gives the zoom's ratio; its width must grow by the same, give or take the
# rounding of each edge.
python3 - "$bw0" "$bw1" "$thick0" "$thick1" <<'PY' || fail "the stroke widened from $thick0 to $thick1 px while it grew from $bw0 to $bw1 px long" || return 1
import sys
length0, length1, thick0, thick1 = (int(a) for a in sys.argv[1:])
ratio = (length1 - thick1) / (length0 - thick0)
sys.exit(0 if ratio > 1.5 and abs(thick1 - thick0 * ratio) <= 2 + ratio else 1)
PY
# The pointer's page point stays: the stroke's left end keeps its distance to the pointer in
# page terms.
python3 - "$px" "$bx0" "$bx1" "$bw0" "$bw1" "$thick0" "$thick1" <<'PY' || fail "the page moved under the pointer: stroke at $bx0 ($bw0 long), then $bx1 ($bw1 long)" || return 1
import sys
px, bx0, bx1, bw0, bw1, t0, t1 = (int(a) for a in sys.argv[1:])
ratio = (bw1 - t1) / (bw0 - t0)
sys.exit(0 if abs((px - bx1) - (px - bx0) * ratio) <= 2 + ratio else 1)
PY

xdotool click --repeat 3 --delay 200 4
back=$(e2e_shot_changed "$zoomed" back $E2E_CANVAS)
read -r bx2 by2 bw2 bh2 <<<"$(e2e_py ink "$back" $E2E_CANVAS)"
for edge in $((bx0 - bx2)) $((by0 - by2)) $((bx0 + bw0 - bx2 - bw2)) $((by0 + bh0 - by2 - bh2)); do
  [ "$edge" -le 1 ] && [ "$edge" -ge -1 ] ||
    fail "three steps out show the stroke at $bx2 $by2 $bw2 $bh2, not $box0" || return 1
done
e2e_quit_unsaved
