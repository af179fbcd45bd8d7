# A first start offers the built-in brushes, "Pen" first. A double click on "Pen" opens "Brush
# Property"; size 40 typed there and OK: the next stroke is 40 px wide. The brush panel's Brush
# menu duplicates it; a press in the brush size window's corner opens the size picker and the
# release over "100" makes the copy draw 100 px wide. At Quit "brush.xml" holds the 19 brushes
# and "Copy of Pen", whose registered size stayed 40.
# limit: 150
settings="$XDG_DATA_HOME/Tolvex++"

# A stroke across the page centre's column at screen row $1; prints its width there.
stroke_width() {
  local before
  before=$(e2e_dump "before_$1")
  e2e_drag $((cx - 150)) "$1" $((cx + 150)) "$1"
  e2e_py run "$(e2e_shot_changed "$before" "stroke_$1" $E2E_CANVAS)" "$cx" "$1" 0 1
}

e2e_start || return 1
brushes=$(xdotool search --onlyvisible --name '^Brush$' | head -1)
control=$(xdotool search --onlyvisible --name '^Brush Control$' | head -1)
[ -n "$brushes" ] && [ -n "$control" ] || fail "the brush and brush size windows are not shown" || return 1
e2e_stroked_page_at_full_size || return 1

# The first brush row, under the panel's menu bar and the 70-pixel preview.
eval "$(xdotool getwindowgeometry --shell "$brushes")"
xdotool mousemove --sync $((X + 60)) $((Y + 99)) click --repeat 2 --delay 80 1
dialog=$(e2e_find_window '^Brush Property$') || return 1
xdotool windowfocus --sync "$dialog"
[ "$(xdotool getwindowname "$dialog")" = "Brush Property" ] || return 1
e2e_click_in "$dialog" 80 78
xdotool key ctrl+a
xdotool type --delay 50 40
sleep 0.3
e2e_shot property >/dev/null
e2e_click_in "$dialog" 171 328
e2e_wait_gone '^Brush Property$' || return 1
width=$(stroke_width $((cy + 120)))
[ "$width" -ge 36 ] && [ "$width" -le 44 ] || fail "the stroke after size 40 is $width px wide" || return 1

# Brush > Duplicate, the fifth entry: Add, Add (Bitmap Brush), Add (Script), Add Group, Duplicate.
e2e_click_in "$brushes" 20 9
sleep 0.5
xdotool key Down Down Down Down Down
e2e_shot duplicate >/dev/null
xdotool key Return
sleep 0.5

# "100" is the 18th size of the default list: row 3, column 2 of the picker's 40 x 50 cells.
e2e_hold_size_picker_at "$control" 100 175
e2e_shot picker >/dev/null
xdotool mouseup 1
sleep 0.5
width=$(stroke_width $((cy + 300)))
[ "$width" -ge 96 ] && [ "$width" -le 104 ] || fail "the stroke after picking 100 is $width px wide" || return 1

e2e_quit_unsaved || return 1
python3 - "$settings/brush.xml" <<'PY' || fail "brush.xml: $(cat "$settings/brush.xml")" || return 1
import sys, xml.etree.ElementTree as E
brushes = E.parse(sys.argv[1]).getroot().find("Brushes").findall("Brush")
names = [b.get("name") for b in brushes]
assert len(brushes) == 20 and names[0] == "Pen" and names[-1] == "Copy of Pen", names
assert float(brushes[0].get("R")) == 40 and float(brushes[-1].get("R")) == 40, brushes[-1].attrib
PY
