# limit: 300
# Filter > Draw > Cloud on a new page, reached by the Japanese menu's accelerators (Alt+L, D, L):
# the page shows dozens of greys and hardly any of the checkerboard's two; Ctrl+Z gives the
# blank page back. Then a stroke at 100 %, Filter > Pixel > Mosaic (Alt+L, P, M) with cells of
# 16 x 16 and Enter: every pixel that changed lies in a 16 x 16 cell of one colour (over each
# colour of the checkerboard), the cells on one grid.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1
read -r px py pw ph <<<"$E2E_PAGE"
region="${pw}x${ph}+${px}+${py}"
blank=$(e2e_shot blank)

# How much of the region of shot $1 the colour $2 (as #RRGGBB) covers, in per mille.
share() {
  local n
  n=$(convert "$1" -crop "$region" +repage -format %c histogram:info: | grep -i "$2" | sed -n 's/^ *\([0-9]*\):.*/\1/p')
  echo $((${n:-0} * 1000 / (pw * ph)))
}
[ "$(share "$blank" '#E8E8E8')" -gt 200 ] || fail "the new page shows no checkerboard" || return 1

e2e_key alt+l
sleep 0.4
xdotool key d
sleep 0.3
xdotool key l
# The run holds the program, the menu still on the screen, until it is done; poll the screen
# until the cloud shows: dozens of greys, hardly any of the checkerboard's.
clouded() {
  colours=$(e2e_colours "$1" "$region")
  [ "$colours" -ge 24 ] && [ "$(share "$1" '#E8E8E8')" -lt 20 ] && [ "$(share "$1" '#F8F8F8')" -lt 20 ]
}
for _ in $(seq 1 240); do
  cloud=$(e2e_shot cloud)
  clouded "$cloud" && break
  sleep 0.25
done
clouded "$cloud" || fail "after Cloud the page shows $colours colours, the checkerboard's greys at" \
  "$(share "$cloud" '#E8E8E8') and $(share "$cloud" '#F8F8F8') per mille" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the blank page, in $box" || return 1

# A shot named $1 once two shots half a second apart agree on the canvas (a loaded machine may
# still be zooming or painting).
settled() {
  local first second _
  for _ in $(seq 1 40); do
    first=$(e2e_shot "$1-a")
    sleep 0.5
    second=$(e2e_shot "$1")
    [ "$(e2e_py diff "$first" "$second" $E2E_CANVAS | cut -d' ' -f1)" = 0 ] && break
  done
  echo "$second"
}
# A new page at 100 %, looked at blank, then a stroke across its middle.
e2e_new_page || return 1
for _ in 1 2 3; do
  e2e_key ctrl+semicolon
  sleep 0.4
done
read -r vx vy vw vh <<<"$E2E_CANVAS"
xdotool mousemove $((vx + vw - 5)) $((vy + vh - 5))
blank100=$(settled blank100)
cx=$((vx + vw / 2))
cy=$((vy + vh / 2))
e2e_drag $((cx - 120)) "$cy" $((cx + 60)) "$cy"
xdotool mousemove $((vx + vw - 5)) $((vy + vh - 5))
stroke=$(settled stroke)
[ "$(e2e_py diff "$blank100" "$stroke" $E2E_CANVAS | cut -d' ' -f1)" -gt 100 ] || fail "no stroke on the page" || return 1
e2e_key alt+l
sleep 0.4
xdotool key p
sleep 0.3
xdotool key m
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "モザイク" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
xdotool windowmove "$dialog" 1150 760
xdotool windowfocus --sync "$dialog"
sleep 0.3
# OK has the focus; Cancel, then the width, then the height.
xdotool key Tab Tab ctrl+a 1 6 Tab ctrl+a 1 6 Return
for _ in $(seq 1 200); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$dialog" && fail "the mosaic dialog is still open" && return 1
# A large mosaic shows the progress window over the canvas while it runs, and that window may
# come up only a moment after the dialog has gone: the mosaic is read from a settled shot with
# no progress window up before it or after it.
progress_up() { xdotool search --onlyvisible --name "$E2E_PROGRESS" >/dev/null 2>&1; }
changed=0
for _ in $(seq 1 80); do
  e2e_wait_no_progress || return 1
  mosaic=$(settled mosaic)
  progress_up && continue
  read -r changed box <<<"$(e2e_py diff "$stroke" "$mosaic" $E2E_CANVAS)"
  [ "$changed" -gt 0 ] && break
  sleep 0.25
done
[ "$changed" -gt 0 ] || fail "the mosaic changed nothing" || return 1

# Every changed pixel in a 16 x 16 cell of one colour, all cells on one grid.
# Transparency in a cell lets the checkerboard through, so a cell's pixels agree among those over
# the same colour of the blank page.
verdict=$(python3 - "$blank100" "$stroke" "$mosaic" $E2E_CANVAS <<'PY'
import os, sys
sys.path.insert(0, os.path.dirname(os.environ["E2E_LIB"]))
from shot import Shot
blank, before, after = Shot(sys.argv[1]), Shot(sys.argv[2]), Shot(sys.argv[3])
x, y, w, h = (int(a) for a in sys.argv[4:8])
changed = [(px, py) for px, py in after.region((x, y, w, h)) if after.rgb(px, py) != before.rgb(px, py)]
def uniform(ox, oy):
    cells = {((px - ox) // 16, (py - oy) // 16) for px, py in changed}
    for cx, cy in cells:
        left, top = ox + cx * 16, oy + cy * 16
        seen = {}
        for py in range(max(top, y), min(top + 16, y + h)):
            for px in range(max(left, x), min(left + 16, x + w)):
                if seen.setdefault(blank.rgb(px, py), after.rgb(px, py)) != after.rgb(px, py):
                    return False
    return True
grids = [(ox, oy) for oy in range(16) for ox in range(16) if uniform(ox, oy)]
print(f"{len(changed)} {len(grids)}")
PY
)
read -r pixels grids <<<"$verdict"
[ "${grids:-0}" -ge 1 ] || fail "the $pixels changed pixels do not lie in 16 x 16 cells of one colour on one grid ($verdict)" || return 1
e2e_quit_unsaved
