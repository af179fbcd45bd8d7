# limit: 300
# The bucket and the magic wand on a drawn outline. Four drags draw a closed square; the bucket
# (G) clicked inside fills it with the foreground colour and leaves the checkerboard outside;
# Ctrl+Z gives back the picture before. The wand (W) clicked inside selects the inside: inside
# the square only the marching ants along the outline's inner edge change, while the tint of
# what lies outside a selection covers the page around it. A rectangle selection (M) over the
# square's left half, then the bucket inside it: only that half fills, as a click of M without
# extent (clearing the selection and its tint) shows.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
page=$(e2e_dump page)
x0=$((cx - 80)) y0=$((cy + 10)) x1=$((cx + 80)) y1=$((cy + 170))
e2e_drag "$x0" "$y0" "$x1" "$y0"
e2e_drag "$x1" "$y0" "$x1" "$y1"
e2e_drag "$x1" "$y1" "$x0" "$y1"
e2e_drag "$x0" "$y1" "$x0" "$y0"
xdotool mousemove $((cx + 250)) $((cy + 250))
outline=$(e2e_shot_changed "$page" outline $E2E_CANVAS)
# The square as drawn: its dark box, and the inside 8 px in from the pen's path.
read -r ox oy ow oh <<<"$(e2e_py ink "$outline" $((x0 - 20)) $((y0 - 20)) 200 200)"
[ "$ox" -le $((x0 + 1)) ] && [ "$oy" -le $((y0 + 1)) ] && [ $((ox + ow)) -ge $((x1 - 1)) ] &&
  [ $((oy + oh)) -ge $((y1 - 1)) ] || fail "the outline's ink box is $ox $oy $ow $oh" || return 1

# Inside points on a grid, 8 px clear of the pen's path; outside points 12 px out.
inside_points() { # x from, x to
  local x y
  for y in $(seq $((y0 + 8)) 12 $((y1 - 8))); do
    for x in $(seq "$1" 12 "$2"); do echo "$x $y"; done
  done
}
outside_points() {
  local v
  for v in $(seq $((x0 + 4)) 20 $((x1 - 4))); do echo "$v $((y0 - 12))" && echo "$v $((y1 + 12))"; done
  for v in $(seq $((y0 + 4)) 20 $((y1 - 4))); do echo "$((x0 - 12)) $v" && echo "$((x1 + 12)) $v"; done
}
# Prints the points of standard input whose colour in the shot is (is = 1) or is not (is = 0) the
# colour, with the colour found.
mismatches() { # shot colour is
  python3 - "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[4])
from shot import Shot
shot, colour, want = Shot(sys.argv[1]), int(sys.argv[2], 16), sys.argv[3] == "1"
for line in sys.stdin:
    x, y = (int(v) for v in line.split())
    if (shot.rgb(x, y) == colour) != want:
        print(f"({x}, {y}) {shot.rgb(x, y):06x}")
PY
}
lib=$(dirname "$E2E_LIB")
# The same points unchanged between two shots.
unchanged() { # before after
  python3 - "$1" "$2" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from shot import Shot
a, b = Shot(sys.argv[1]), Shot(sys.argv[2])
for line in sys.stdin:
    x, y = (int(v) for v in line.split())
    if a.rgb(x, y) != b.rgb(x, y):
        print(f"({x}, {y}) {a.rgb(x, y):06x} -> {b.rgb(x, y):06x}")
PY
}

e2e_key g
sleep 0.3
xdotool mousemove --sync "$cx" $((cy + 90)) click 1
filled_inside() { [ -z "$(inside_points $((x0 + 8)) $((x1 - 8)) | mismatches "$1" 000000 1 "$lib")" ]; }
filled=$(e2e_shot_when filled filled_inside)
wrong=$(inside_points $((x0 + 8)) $((x1 - 8)) | mismatches "$filled" 000000 1 "$lib")
[ -z "$wrong" ] || fail "inside the square not the foreground colour: $(echo $wrong | head -c 300)" || return 1
wrong=$(outside_points | unchanged "$outline" "$filled")
[ -z "$wrong" ] || fail "outside the square changed: $(echo $wrong | head -c 300)" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$outline" "$(e2e_shot_matching "$outline" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the outline, in $box" || return 1

e2e_key w
sleep 0.3
xdotool mousemove --sync "$cx" $((cy + 90)) click 1
xdotool mousemove $((cx + 250)) $((cy + 250))
# Whether the shot $1 shows the ants, or says what is wrong: inside the square every changed pixel
# lies on the ants, within 3 px of the outline's inner edge, that is of a pixel the pen inked. They
# run along all four sides. Outside the square the page is tinted as unselected: every point 12 px
# out changed.
ants_verdict() {
  python3 - "$outline" "$1" "$lib" "$x0 $y0 $x1 $y1" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from shot import Shot
before, after = Shot(sys.argv[1]), Shot(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[4].split())
def inked(x, y):
    c = before.rgb(x, y)
    return (c >> 16) < 0xa0 and (c >> 8 & 255) < 0xa0 and (c & 255) < 0xa0
changed = [(x, y) for y in range(y0 - 3, y1 + 4) for x in range(x0 - 3, x1 + 4)
           if before.rgb(x, y) != after.rgb(x, y)]
if len(changed) < 100:
    sys.exit(f"only {len(changed)} pixels changed: no ants")
far = [(x, y) for x, y in changed
       if not any(inked(x + dx, y + dy) for dy in range(-3, 4) for dx in range(-3, 4))]
if far:
    sys.exit(f"{len(far)} changed pixels lie more than 3 px from the outline, first {far[:5]}")
ring = [(x, y0 - 12) for x in range(x0, x1 + 1, 10)] + [(x, y1 + 12) for x in range(x0, x1 + 1, 10)] + \
       [(x0 - 12, y) for y in range(y0, y1 + 1, 10)] + [(x1 + 12, y) for y in range(y0, y1 + 1, 10)]
untinted = [p for p in ring if before.rgb(*p) == after.rgb(*p)]
if untinted:
    sys.exit(f"{len(untinted)} points outside the square are not tinted as unselected, first {untinted[:5]}")
mid_x, mid_y = (x0 + x1) // 2, (y0 + y1) // 2
sides = [any(y < mid_y - 40 for x, y in changed), any(y > mid_y + 40 for x, y in changed),
         any(x < mid_x - 40 for x, y in changed), any(x > mid_x + 40 for x, y in changed)]
if not all(sides):
    sys.exit(f"the ants do not run along every side: {sides}")
PY
}
ants_shown() { ants_verdict "$1" 2>/dev/null; }
ants=$(e2e_shot_when ants ants_shown)
verdict=$(ants_verdict "$ants" 2>&1) || fail "the wand's ants: $verdict" || return 1

# A rectangle selection over the left half, then the bucket inside it.
e2e_key m
sleep 0.3
e2e_drag $((x0 - 30)) $((y0 - 30)) "$cx" $((y1 + 30))
xdotool mousemove $((cx + 250)) $((cy + 250))
sleep 0.5
e2e_key g
sleep 0.3
xdotool mousemove --sync $((cx - 40)) $((cy + 90)) click 1
# A click of the rectangle tool without extent clears the selection, so the tint goes.
e2e_key m
sleep 0.3
xdotool mousemove --sync $((cx + 250)) $((cy + 250)) click 1
half_filled() {
  [ -z "$(inside_points $((x0 + 8)) $((cx - 8)) | mismatches "$1" 000000 1 "$lib")" ] &&
    [ -z "$(inside_points $((cx + 8)) $((x1 - 8)) | unchanged "$outline" "$1")" ]
}
half=$(e2e_shot_when half half_filled)
wrong=$(inside_points $((x0 + 8)) $((cx - 8)) | mismatches "$half" 000000 1 "$lib")
[ -z "$wrong" ] || fail "the left half is not filled: $(echo $wrong | head -c 300)" || return 1
wrong=$(inside_points $((cx + 8)) $((x1 - 8)) | unchanged "$outline" "$half")
[ -z "$wrong" ] || fail "the right half changed: $(echo $wrong | head -c 300)" || return 1
e2e_quit_unsaved
