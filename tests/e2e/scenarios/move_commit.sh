# limit: 180
# A committed move is part of the page. The move tool drags the layer 100 px right and Enter
# commits it; a second stroke lands where it is drawn; Ctrl+Z takes back that stroke, then the
# move alone (the first stroke back in its place), then the first stroke. A move still pending
# when the page is saved (Ctrl+S) is in the picture: the saved PNG holds the strokes 100 px right,
# none of their pixels lost. (The selection tools cannot make a selection yet, so a part of a
# layer cannot be dragged here; the commands' own tests move parts.)
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
first=$(e2e_shot first)
read -r ix0 iy0 iw0 ih0 <<<"$(e2e_py ink "$first" $E2E_CANVAS)"
[ -n "$ih0" ] || fail "no stroke on the page" || return 1

# Waits for the stroke's ink box to be at x; sets shot and the box.
ink_at() {
  local name=$1 x=$2
  ink_starts_at() { [ "$(e2e_py ink "$1" $E2E_CANVAS | cut -d' ' -f1)" = "$x" ]; }
  shot=$(e2e_shot_when "$name" ink_starts_at)
  read -r bx by bw bh <<<"$(e2e_py ink "$shot" $E2E_CANVAS)"
  [ "$bx" = "$x" ] || fail "$name: the ink box is $bx $by $bw $bh, not at x $x"
}

e2e_key v
sleep 0.3
e2e_drag $((cx - 100)) $((cy + 100)) "$cx" $((cy + 100))
xdotool mousemove $((cx + 200)) $((cy + 200))
sleep 0.5
# Straight to the focused canvas, as the artist's Enter goes.
xdotool key --clearmodifiers Return
ink_at committed $((ix0 + 100)) || return 1
committed=$shot
[ "$by $bw $bh" = "$iy0 $iw0 $ih0" ] || fail "the committed stroke is $bx $by $bw $bh" || return 1

e2e_key b
sleep 0.3
e2e_drag $((cx - 80)) $((cy + 60)) $((cx + 40)) $((cy + 60))
xdotool mousemove $((cx + 200)) $((cy + 200))
second=$(e2e_shot_changed "$committed" second $E2E_CANVAS)
read -r changed box <<<"$(e2e_py diff "$committed" "$second" $E2E_CANVAS)"
read -r sx sy sw sh <<<"$box"
# Where the pen went, give or take the brush: not 100 px off.
[ "$sy" -ge $((cy + 45)) ] && [ $((sy + sh)) -le $((cy + 75)) ] && [ "$sx" -ge $((cx - 95)) ] &&
  [ $((sx + sw)) -le $((cx + 55)) ] || fail "the second stroke changed $changed pixels in $box" || return 1
for x in $((cx - 70)) $((cx + 30)); do
  [ "$(e2e_py run "$second" "$x" $((cy + 60)) 0 1)" -gt 0 ] || fail "no ink under the pen at ($x, $((cy + 60)))" || return 1
done

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$committed" "$(e2e_shot_matching "$committed" undo1 $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "the first Ctrl+Z left $changed pixels off the committed move, in $box" || return 1
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$first" "$(e2e_shot_matching "$first" undo2 $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "the second Ctrl+Z left $changed pixels off the first stroke in place, in $box" || return 1
e2e_key ctrl+z
no_ink() { [ "$(e2e_py ink "$1" $E2E_CANVAS)" = none ]; }
[ "$(e2e_py ink "$(e2e_shot_when undo3 no_ink)" $E2E_CANVAS)" = none ] || fail "the third Ctrl+Z left ink" || return 1

# Both strokes back, saved; then moved and saved again before any commit.
for _ in 1 2 3; do
  e2e_key ctrl+y
  sleep 0.3
done
e2e_shot_matching "$second" redone $E2E_CANVAS >/dev/null
e2e_save_as "$E2E_WORK/page.png" '^(エクスポート設定|Export Settings)' || return 1
cp "$E2E_WORK/page.png" "$E2E_WORK/before_move.png"
e2e_key v
sleep 0.3
e2e_drag $((cx - 100)) $((cy + 150)) "$cx" $((cy + 150))
xdotool mousemove $((cx + 200)) $((cy + 200))
sleep 0.5
e2e_key ctrl+s
e2e_confirm_if_any
saved_again() { ! cmp -s "$E2E_WORK/page.png" "$E2E_WORK/before_move.png"; }
e2e_until saved_again || fail "Ctrl+S left page.png as it was" || return 1
e2e_wait_file "$E2E_WORK/page.png" || return 1
# Painted box (alpha not 0) and the sum of the alpha, before and after.
painted() { convert "$1" -alpha extract -format '%@ %[fx:mean*w*h]' info:; }
read -r box0 alpha0 <<<"$(painted "$E2E_WORK/before_move.png")"
read -r box1 alpha1 <<<"$(painted "$E2E_WORK/page.png")"
python3 - "$box0" "$box1" "$alpha0" "$alpha1" <<'PY' ||
import re, sys
def parse(b):
    w, h, x, y = (int(v) for v in re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", b).groups())
    return x, y, w, h
(x0, y0, w0, h0), (x1, y1, w1, h1) = parse(sys.argv[1]), parse(sys.argv[2])
a0, a1 = float(sys.argv[3]), float(sys.argv[4])
sys.exit(0 if (x1 - x0, y1 - y0, w1, h1) == (100, 0, w0, h0) and abs(a1 - a0) < 0.5 else 1)
PY
  fail "saved before the move: $box0 (alpha $alpha0), after: $box1 (alpha $alpha1)" || return 1
e2e_quit_unsaved
