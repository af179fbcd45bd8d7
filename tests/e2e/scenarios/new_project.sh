# limit: 240
# File > New Project by the Japanese menu's accelerators (Alt+F, P, which Print shares, so Enter):
# 4 pages, page numbers shown, the small-press format at 150 dpi, saved as "book.wqms" in an empty
# folder. The file lists four pages without names; the project window shows them in the rows
# {1}, {2, 3}, {4}, as empty checkered slots. A double click on page 1, the name "第一話" entered and
# OK in the add-page dialog write "第一話.wqm", which the project file then names; the new page's window shows a dark
# page number centred on the page, its bottom 758 page pixels below the page centre (the
# finished frame's bottom line, 25.7 cm at 150 dpi, halved).
e2e_write_japanese_config
e2e_start || return 1
folder="$E2E_WORK/np"
mkdir -p "$folder"

e2e_new_book "$folder" || return 1

project_file() { # prints the project file's pages: "count name,name,..." with "-" for no name
  python3 - "$folder/book.wqms" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
pages = root.findall("Page")
print(root.tag, root.get("nombre"), root.get("dpi"), root.get("type"), len(pages),
      ",".join(p.get("filename") or "-" for p in pages))
PY
}
for _ in $(seq 1 40); do [ -f "$folder/book.wqms" ] && break; sleep 0.25; done
listed=$(project_file) || fail "no readable project file" || return 1
[ "$listed" = "Project true 150 1 4 -,-,-,-" ] || fail "the project file holds: $listed" || return 1

window=$(e2e_find_window '^(プロジェクト|Project|项目)$') || return 1
# The window's place, read again with each look: it may still be taking its place.
window_place() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT
}
# The slots' checkers (white and E8E8E8 cells) by row band in the shot $1: each band's runs of
# checker columns, left or right of the binding line in the middle of the view (the scroll bar
# takes 17 pixels).
project_rows() {
  window_place
  convert "$1" -crop "${PW}x${PH}+$PX+$PY" +repage "$E2E_WORK/shots/project-window.png"
  python3 - "$E2E_WORK/shots/project-window.png" "$(dirname "$E2E_LIB")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from shot import Shot
s = Shot(sys.argv[1])
CHECKER = {0xFFFFFF, 0xE8E8E8}
centre = (s.width - 17) // 2
hits = lambda y: [x for x in range(s.width - 17) if s.rgb(x, y) in CHECKER]
bands, start = [], None
for y in range(s.height + 1):
    on = y < s.height and len(hits(y)) >= 10
    if on and start is None:
        start = y
    if not on and start is not None:
        if y - start >= 20:
            bands.append((start, y))
        start = None
out = []
for top, bottom in bands:
    mid = (top + bottom) // 2
    xs = hits(mid)
    runs = []
    for x in xs:
        if runs and x - runs[-1][1] <= 2:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    sides = "".join("L" if b < centre else "R" for a, b in runs if b - a >= 10)
    out.append(f"{sides}@{(runs[0][0] + runs[0][1]) // 2},{mid}")
print(" ".join(out))
PY
}
# Pages {1} {2, 3} {4}, once the window has drawn them.
three_rows() {
  read -r row1 row2 row3 rest <<<"$(project_rows "$1")"
  [ "${row1%@*} ${row2%@*} ${row3%@*}" = "L LR R" ] && [ -z "$rest" ]
}
shot=$(e2e_shot_when project three_rows)
window_place
rows=$(project_rows "$shot")
read -r row1 row2 row3 rest <<<"$rows"
[ "${row1%@*} ${row2%@*} ${row3%@*}" = "L LR R" ] && [ -z "$rest" ] ||
  fail "the project window's rows are '$rows', not {1} {2, 3} {4}" || return 1

# Page 1: the pointer over it first (the press picks the page under it), then a double click.
at=${row1#*@}
xdotool mousemove --sync $((PX + ${at%,*})) $((PY + ${at#*,}))
sleep 0.3
xdotool mousemove --sync $((PX + ${at%,*} + 1)) $((PY + ${at#*,}))
sleep 0.3
xdotool click --repeat 2 --delay 80 1
add=$(e2e_find_window '^(ページの追加|Add Page|添加页面)$') || return 1
xdotool windowfocus --sync "$add"
sleep 0.3
# The page's name typed in Japanese in place of the number offered, into the name box at the
# dialog's foot (240, 288 from its top left).
eval "$(xdotool getwindowgeometry --shell "$add")"
xdotool mousemove --sync $((X + 240)) $((Y + 288)) click 1
xdotool key ctrl+a
e2e_paste_text "第一話"
sleep 0.3
e2e_shot page_add_dialog >/dev/null
xdotool key Return
e2e_wait_gone '^(ページの追加|Add Page|添加页面)$' || return 1
for _ in $(seq 1 80); do [ -f "$folder/第一話.wqm" ] && break; sleep 0.25; done
[ -f "$folder/第一話.wqm" ] || fail "no 第一話.wqm in the project folder: $(ls "$folder")" || return 1
for _ in $(seq 1 40); do
  listed=$(project_file)
  [ "$listed" = "Project true 150 1 4 第一話.wqm,-,-,-" ] && break
  sleep 0.25
done
[ "$listed" = "Project true 150 1 4 第一話.wqm,-,-,-" ] || fail "the project file holds: $listed" || return 1

# The page's window: 1240 x 1759 pixels at 150 dpi, shown whole; the number "1" in black below
# the page centre, the view's zoom being the page's width on the screen over 1240. The project
# window stands over the canvas's left part: the page is looked for right of it.
last=
for _ in $(seq 1 40); do
  sleep 0.25
  page=$(e2e_shot page)
  E2E_CANVAS=$(e2e_py area "$page" $E2E_OUTSIDE 60)
  [ "$E2E_CANVAS" != none ] || continue
  read -r cx0 cy0 cw0 ch0 <<<"$E2E_CANVAS"
  left=$((PX + PW))
  E2E_PAGE=$(e2e_py bbox "$page" $left $cy0 $((cx0 + cw0 - left)) $ch0 --not $E2E_OUTSIDE)
  [ "$E2E_PAGE" != none ] && [ "$E2E_PAGE" = "$last" ] && break
  last=$E2E_PAGE
done
[ -n "$E2E_PAGE" ] || fail "no page shown" || return 1
read -r x y w h <<<"$E2E_PAGE"
expected=$(awk -v y="$y" -v h="$h" -v w="$w" 'BEGIN { printf "%d", y + h / 2 + 758 * w / 1240 }')
cx=$((x + w / 2))
# Just above the frame's bottom line: the crop mark at the middle of the bleed starts below it.
# At a third of its size the black number is drawn grey: its pixels are the grey ones darker than
# the checker's cells (F8F8F8, E8E8E8), the guide's blue lines are not grey.
read -r nx ny nw nh <<<"$(python3 - "$page" $((cx - 20)) $((expected - 30)) 40 34 "$(dirname "$E2E_LIB")" <<'PY'
import sys
sys.path.insert(0, sys.argv[6])
from shot import Shot, box
s = Shot(sys.argv[1])
def ink(x, y):
    r, g, b = (s.rgb(x, y) >> k & 255 for k in (16, 8, 0))
    return max(r, g, b) < 0xC8 and max(r, g, b) - min(r, g, b) < 16
print(box(p for p in s.region(sys.argv[2:6]) if ink(*p)))
PY
)"
[ "${nw:-0}" -gt 0 ] || fail "no page number near ($cx, $expected)" || return 1
bottom=$((ny + nh))
centre=$((nx + nw / 2))
[ $((bottom - expected)) -le 2 ] && [ $((expected - bottom)) -le 2 ] ||
  fail "the number's bottom is at $bottom, expected $expected (page $E2E_PAGE)" || return 1
[ $((centre - cx)) -le 2 ] && [ $((cx - centre)) -le 2 ] ||
  fail "the number is centred at $centre, the page at $cx" || return 1

# Manage > Close hides the project window; a second new project in the same folder is refused
# with a warning, and no file is written.
xdotool mousemove --sync $((PX + 20)) $((PY + 10)) click 1
sleep 0.5
xdotool key c
e2e_wait_gone '^(プロジェクト|Project|项目)$' || return 1
e2e_key alt+f
sleep 0.4
xdotool key p
sleep 0.3
xdotool key Return
dialog=$(e2e_find_window '^(新規プロジェクト|New Project|新建项目)$') || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Return
e2e_wait_gone '^(新規プロジェクト|New Project|新建项目)$' || return 1
e2e_enter_path '^(Save As|名前を付けて保存|另存为|Save)' "$folder/second.wqms" || return 1
warning=$(e2e_dialog) || return 1
e2e_shot refused >/dev/null
xdotool windowfocus --sync "$warning"
xdotool key Return
[ ! -e "$folder/second.wqms" ] || fail "a second project was written beside the first" || return 1
e2e_quit_unsaved || return 1
