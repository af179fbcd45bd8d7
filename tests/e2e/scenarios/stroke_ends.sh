# limit: 150
# Quick strokes end where the button comes up: flicks of 2, 3 and 5 motion events and a slow
# drag each leave a line whose ink runs from the press to the release point and ends within a
# screen pixel (and the brush's radius) of it, at the new page's zoom and at 100 %.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"

# A flick: press, N motion events as fast as X takes them, release at the last.
flick() {
  local x0=$1 x1=$2 y=$3 n=$4 i
  xdotool mousemove "$x0" "$y"
  sleep 0.2
  xdotool mousedown 1
  for i in $(seq 1 "$n"); do
    xdotool mousemove $((x0 + (x1 - x0) * i / n)) "$y"
  done
  xdotool mouseup 1
  sleep 0.3
}

# Draws the four strokes from x0 to x1 on rows 50 px apart from y, moves the pointer away and
# checks every row's ink in a screenshot named $4. radius is the brush's in screen pixels.
strokes_end_at_release() {
  local x0=$1 x1=$2 y=$3 name=$4 radius=$5 shot verdict
  flick "$x0" "$x1" "$y" 2
  flick "$x0" "$x1" $((y + 50)) 3
  flick "$x0" "$x1" $((y + 100)) 5
  e2e_drag "$x0" $((y + 150)) "$x1" $((y + 150))
  xdotool mousemove $((x1 + 150)) $((y + 300))
  shot=$(e2e_shot_when "$name" ends_quietly)
  verdict=$(ends_at_release "$shot" 2>&1) || fail "$name: $verdict"
}

# Whether every row's ink in the shot $1 is as the strokes from x0 to x1 on rows 50 px apart from
# y left it (strokes_end_at_release's variables), says what is wrong otherwise. Per row: the right
# end of the dark pixels near it, within a pixel of the release point plus the radius; and one
# unbroken run of them from the press to the release, no dot or two.
ends_at_release() {
  python3 - "$1" "$(dirname "$E2E_LIB")" "$x0" "$x1" "$y" "$radius" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from shot import Shot
s = Shot(sys.argv[1])
x0, x1, y, radius = (int(a) for a in sys.argv[3:7])
names = ["flick of 2 events", "flick of 3 events", "flick of 5 events", "slow stroke"]
for row, name in enumerate(names):
    ry = y + 50 * row
    ink = [x for x in range(x0 - 40, x1 + 40) for yy in range(ry - 20, ry + 21) if s.dark(x, yy)]
    if not ink:
        sys.exit(f"the {name} left no ink")
    end = max(ink)
    if not x1 + radius - 1 <= end <= x1 + radius + 1:
        sys.exit(f"the {name} ends at x {end}, released at {x1} (brush radius {radius})")
    run = [x for x in range(x0, x1 + 1) if not s.dark(x, ry)]
    if run:
        sys.exit(f"the {name} has no ink at ({run[0]}, {ry}) between the press at {x0} and the release at {x1}")
PY
}
ends_quietly() { ends_at_release "$1" 2>/dev/null; }

# The new page's zoom (a third): the first brush of the built-in set, "Pen" (15 px), is 5 screen
# pixels wide.
strokes_end_at_release $((cx - 150)) $((cx + 90)) $((cy - 120)) third 2 || return 1
# 100 %: a screen pixel is a page pixel. The strokes so far are taken back first, or they would
# lie magnified under the next ones.
for _ in 1 2 3 4; do
  e2e_key ctrl+z
  sleep 0.2
done
for _ in 1 2 3; do
  e2e_key ctrl+semicolon
  sleep 0.4
done
read -r ax ay aw ah <<<"$E2E_CANVAS"
strokes_end_at_release $((ax + 60)) $((ax + 360)) $((ay + 60)) full 7 || return 1
e2e_quit_unsaved
