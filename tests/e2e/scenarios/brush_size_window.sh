# The brush size window stands above the brush panel, with room below it for its tallest (three
# parameter rows, 132 px), into which it grows for brushes with parameters. A press in its top-left corner opens
# the size picker left of it; with the button still down the pointer goes over "100" and is
# released there: the picker goes and the next stroke is 100 px wide, while the brush keeps its
# registered size. At Quit the window's place is in config.xml.
settings="$XDG_DATA_HOME/Tolvex++"
# Japanese menus: View > "表示倍率(&Z)" reaches 100 % by its accelerator.
E2E_LANGUAGE=ja
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
e2e_write_pens Pen:10
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<Root>\n    <Sizes>\n'
  for size in 1 2 3 4 5 6 7 8 9 10 12 15 20 30 40 50 70 100 150 200; do
    printf '        <Size value="%s" />\n' "$size"
  done
  printf '    </Sizes>\n</Root>\n'
} >"$settings/brush_size.xml"

e2e_start || return 1
brushes=$(xdotool search --onlyvisible --name '^ブラシ$' | head -1)
control=$(xdotool search --onlyvisible --name '^ブラシコントロール$' | head -1)
[ -n "$brushes" ] && [ -n "$control" ] || fail "the brush and brush size windows are not shown" || return 1
eval "$(xdotool getwindowgeometry --shell "$brushes")"
brush_x=$X brush_y=$Y
eval "$(xdotool getwindowgeometry --shell "$control")"
[ "$X" = "$brush_x" ] && [ $((Y + 132)) = "$brush_y" ] ||
  fail "the size window is at $X,$Y ${WIDTH}x$HEIGHT, the brush panel at $brush_x,$brush_y" || return 1
[ "$WIDTH,$HEIGHT" = "212,83" ] || fail "the size window is ${WIDTH}x$HEIGHT" || return 1
control_x=$X control_y=$Y

# A new page at 100 %, so that screen pixels are page pixels.
e2e_new_page || return 1
e2e_zoom_full_size || return 1

# The picker: 200 wide, 10 pixels left of the window, top-aligned; "100" is the 18th of the
# sizes, row 3 and column 2 of its 40 x 50 cells.
e2e_hold_size_picker_at "$control" 100 175
highlighted() { [ "$(e2e_py pixel "$1" $((picker_x + 84)) $((picker_y + 154)))" != ffffff ]; }
held=$(e2e_shot_when picker_held highlighted)
# The hovered cell is filled with the highlight colour, the others stay white.
[ "$(e2e_py pixel "$held" $((picker_x + 84)) $((picker_y + 154)))" != ffffff ] ||
  fail "the cell under the pointer is not highlighted" || return 1
[ "$(e2e_py pixel "$held" $((picker_x + 124)) $((picker_y + 154)))" = ffffff ] ||
  fail "a cell away from the pointer is highlighted" || return 1
xdotool mouseup 1
picker_gone() { [ "$(e2e_py diff "$held" "$1" $((picker_x + 2)) $((picker_y + 2)) 20 20 | cut -d' ' -f1)" != 0 ]; }
released=$(e2e_shot_when picker_gone picker_gone)
[ "$(e2e_py diff "$held" "$released" $((picker_x + 2)) $((picker_y + 2)) 20 20 | cut -d' ' -f1)" != 0 ] ||
  fail "the picker stays after the release" || return 1

# The page covers the canvas at 100 %.
blank=$(e2e_dump blank)
e2e_drag 150 500 450 500
shot=$(e2e_shot_changed "$blank" wide $E2E_CANVAS)
width=$(e2e_py run "$shot" 300 500 0 1)
[ "$width" -ge 96 ] && [ "$width" -le 104 ] || fail "the stroke after picking 100 is $width px wide" || return 1

e2e_quit_unsaved || return 1
[ "$(grep -o ' R="[^"]*"' "$settings/brush.xml")" = ' R="10"' ] ||
  fail "brush.xml: $(grep -o ' R="[^"]*"' "$settings/brush.xml")" || return 1
python3 - "$settings/config.xml" "$control_x" "$control_y" <<'PY' || fail "config.xml does not hold the size window's place" || return 1
import sys, xml.etree.ElementTree as E
window = E.parse(sys.argv[1]).getroot().find("BrushControlWindow")
sys.exit(0 if window is not None and window.find("Left").get("value") == sys.argv[2]
         and window.find("Top").get("value") == sys.argv[3] else 1)
PY
