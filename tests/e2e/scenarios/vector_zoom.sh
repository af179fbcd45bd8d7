# Vector objects stay under their place as the view zooms in and scrolls: a blue box in the middle
# of a large page, the pointer on it, wheel steps in about the pointer; the pixel under the
# pointer stays blue at every step and the red box beside it stays to its right.
mkdir -p "$E2E_WORK/layers"
cat >"$E2E_WORK/layers/big.vov" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<VL w="3000" h="2000">
<S type="rect" x="1300" y="900" w="400" h="200" c="0000FF" alpha="255" />
<S type="rect" x="1700" y="900" w="200" h="200" c="FF0000" alpha="255" />
</VL>
XML

# Mostly blue, or mostly red: at high zoom the pixel grid shades some pixels a little.
blue() { [[ $1 =~ ^[0-3].[0-3].[c-f]. ]]; }
red() { [[ $1 =~ ^[c-f].[0-3].[0-3]. ]]; }

e2e_start "$E2E_WORK/layers/big.vov" || return 1
boxed() { [ "$(e2e_py bbox "$1" 0 0 1000 1000 --is 0000ff | cut -d' ' -f3)" -gt 4 ] 2>/dev/null; }
e2e_shot_when opened boxed >/dev/null
shot=$(e2e_shot_settled opened 0 0 1000 1000)
read -r bx by bw bh <<<"$(e2e_py bbox "$shot" 0 0 1000 1000 --is 0000ff)"
[ "${bw:-0}" -gt 4 ] || fail "no blue box on the page" || return 1
# A quarter into the box from its left: still inside it at every zoom about this point.
px=$((bx + bw / 4)) py=$((by + bh / 2))
xdotool mousemove "$px" "$py"
sleep 0.3
zoomed=$shot
for step in 1 2 3 4 5; do
  xdotool click --repeat 2 --delay 200 5
  zoomed=$(e2e_shot_changed "$zoomed" "zoom$step" 0 0 1000 1000)
  under=$(e2e_py pixel "$zoomed" "$px" "$py")
  blue "$under" || fail "after $((step * 2)) steps in the pixel under the pointer is $under, not blue" || return 1
  read -r rx ry rw rh <<<"$(e2e_py bbox "$zoomed" 0 0 1000 1000 --is ff0000)"
  if [ "${rw:-0}" -gt 0 ]; then
    [ "$rx" -gt "$px" ] || fail "after $((step * 2)) steps the red box starts at $rx, left of the pointer" || return 1
  fi
done
e2e_quit || return 1
