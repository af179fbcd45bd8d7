# File > New with a paper format, a resolution, a first layer and a background colour: A4 at
# 150 dpi makes a white 8-bit page of 1240 x 1754 pixels; View > Color Management Settings on it
# warns that the display has no profile, then shows its dialog, which Cancel closes; at Quit
# "style.xml" starts with that size as the most recent one. The page saved as two page files,
# a project naming them and an empty slot opens in the project window at the left edge under the
# menu bar, 230 x 360, page 1 alone in the first row, page 2 and the checkered slot in the second.
# Japanese menus: View > "カラーマネジメントの設定(&K)" has an accelerator, its English caption none.
e2e_write_japanese_config
e2e_start || return 1

e2e_key ctrl+n
dialog=$(xdotool search --sync --onlyvisible --name '新規作成|New Document' | head -1)
[ -n "$dialog" ] || fail "no new-document dialog" || return 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
DX=$X DY=$Y

# Clicks a control of the dialog at (x, y) within it.
click_dialog() {
  xdotool mousemove --sync $((DX + $1)) $((DY + $2)) click 1
  sleep 0.4
}
# Opens the list at (x, y) and takes the first entry starting with the typed text.
choose() {
  click_dialog "$1" "$2"
  xdotool type --delay 50 "$3"
  xdotool key Return
  sleep 0.3
}

choose 182 112 A4
click_dialog 141 140
xdotool key ctrl+a
xdotool type 150
xdotool key Tab
sleep 0.3
choose 182 168 8
# The colour background, "カラー指定", the list's last entry: typing its Japanese first letter
# races xdotool's keymap change on a loaded machine.
click_dialog 147 196
xdotool key End Return
sleep 0.3
shot=$(e2e_shot dialog)
# The status line under the buttons names the page in pixels; it changed from the default's.
xdotool key Return
e2e_wait_gone '^(新規作成|New Document)' || return 1

# The page is white (a colour background) and has A4's shape: 1754 / 1240 tall for wide. A loaded
# machine paints it late: until two screenshots in a row find the same white area.
last=
for _ in $(seq 1 40); do
  sleep 0.25
  shot=$(e2e_shot page)
  size=$(convert "$shot" -crop 1040x770+35+75 +repage -fill black +opaque white -trim -format '%w %h' info: 2>/dev/null)
  read -r w h <<<"$size"
  [ "${w:-0}" -gt 300 ] && [ "$size" = "$last" ] && break
  last=$size
done
[ "${w:-0}" -gt 300 ] || fail "no white page on the canvas ($size)" || return 1
ratio=$(awk -v w="$w" -v h="$h" 'BEGIN { r = h / w; print (r > 1.40 && r < 1.43) ? "ok" : r }')
[ "$ratio" = ok ] || fail "the page is $w x $h on screen, not A4's shape" || return 1

# View > Color Management Settings: Xvfb's display has no profile.
e2e_key alt+v
sleep 0.4
xdotool key k
sleep 1
xdotool key Return
cms=$(xdotool search --sync --onlyvisible --name 'カラーマネジメント設定|Color Management Settings' | head -1)
[ -n "$cms" ] || fail "no colour-management dialog" || return 1
# Its controls are drawn: more than a plain face, once it has its size.
controls_drawn() {
  eval "$(xdotool getwindowgeometry --shell "$cms")"
  [ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 300 ] &&
    [ "$(e2e_colours "$1" $((WIDTH - 20))x$((HEIGHT - 20))+$((X + 10))+$((Y + 10)))" -gt 8 ]
}
shot=$(e2e_shot_when cms controls_drawn)
eval "$(xdotool getwindowgeometry --shell "$cms")"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 300 ] || fail "the colour-management dialog is $WIDTH x $HEIGHT" || return 1
# Its controls are drawn: more than a plain face.
colours=$(e2e_colours "$shot" $((WIDTH - 20))x$((HEIGHT - 20))+$((X + 10))+$((Y + 10)))
[ "$colours" -gt 8 ] || fail "the colour-management dialog shows $colours colours" || return 1
xdotool key Escape
sleep 0.5

# Two page files and a project of them with an empty slot after them.
mkdir -p "$E2E_WORK/p"
e2e_save_as "$E2E_WORK/p/0001.wqm" || return 1
e2e_save_as "$E2E_WORK/p/0002.wqm" || return 1
python3 - "$E2E_WORK/p/book.wqms" <<'PY'
import sys
pages = ['<Page filename="0001.wqm" spread="false" />', '<Page filename="0002.wqm" spread="false" />', "<Page />"]
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8" ?>\n<Project begin="1" dir="0" nombre="false" dpi="150">\n')
    f.write("".join("    " + p + "\n" for p in pages) + "</Project>\n")
PY

# File > Open, the name typed into the dialog.
e2e_key ctrl+o
e2e_enter_path '^(Open|開く|打开)' "$E2E_WORK/p/book.wqms" || return 1
project=$(e2e_find_window '^(プロジェクト|Project|项目)$') || return 1
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
main_top=$Y
# Once the window has taken its place and size.
placed() {
  eval "$(xdotool getwindowgeometry --shell "$project")"
  [ "$X" -eq 0 ] && [ "$WIDTH" -eq 230 ] && [ "$HEIGHT" -eq 360 ]
}
e2e_until placed
[ "$X" -eq 0 ] || fail "the project window stands at x $X" || return 1
# Under the main window's menu bar.
[ "$Y" -gt "$main_top" ] && [ "$Y" -lt $((main_top + 80)) ] ||
  fail "the project window stands at y $Y, the main window at $main_top" || return 1
[ "$WIDTH" -eq 230 ] && [ "$HEIGHT" -eq 360 ] || fail "the project window is $WIDTH x $HEIGHT" || return 1
# The thumbnails of white pages stand in two bands of rows; in the second, left of page 2, the
# slot is a checker: short runs of two light colours taking turns. Prints the bands and the turns
# in the shot $1.
project_thumbs() {
  convert "$1" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_WORK/shots/project-window.png"
  python3 - "$E2E_WORK/shots/project-window.png" "$(dirname "$E2E_LIB")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from shot import Shot
s = Shot(sys.argv[1])
WHITE = 0xFFFFFF
bands, start = [], None
for y in range(s.height + 1):
    full = y < s.height and sum(s.rgb(x, y) == WHITE for x in range(s.width)) >= 20
    if full and start is None:
        start = y
    if not full and start is not None:
        bands.append((start, y))
        start = None
bands = [b for b in bands if b[1] - b[0] >= 30]
turns = 0
if len(bands) == 2:
    y = sum(bands[1]) // 2
    runs = []
    for x in range(s.width):
        c = s.rgb(x, y)
        if runs and runs[-1][0] == c:
            runs[-1][1] += 1
        else:
            runs.append([c, 1])
    for a, b in zip(runs, runs[2:]):
        light = all(c >= 0xC0 for r in (a, b) for c in r[0].to_bytes(3, "big"))
        if light and a[0] == b[0] and 2 <= a[1] <= 16 and 2 <= b[1] <= 16:
            turns += 1
print(len(bands), turns)
PY
}
# Once the thumbnails are drawn.
drawn() {
  read -r rows turns <<<"$(project_thumbs "$1")"
  [ "$rows" = 2 ] && [ "${turns:-0}" -ge 6 ]
}
thumbs=$(project_thumbs "$(e2e_shot_when project drawn)")
read -r rows turns <<<"$thumbs"
[ "$rows" = 2 ] || fail "the project window shows $rows rows of thumbnails" || return 1
[ "${turns:-0}" -ge 6 ] || fail "the slot shows no checker ($turns turns)" || return 1

e2e_quit || return 1
style="$XDG_DATA_HOME/Tolvex++/style.xml"
[ -f "$style" ] || fail "no style.xml" || return 1
grep -q '<Style width="21" height="29.7" widthUnit="cm" heightUnit="cm" dpi="150" />' "$style" ||
  fail "style.xml does not start with A4 at 150 dpi: $(cat "$style")" || return 1
first=$(grep -m1 '<Style ' "$style")
[[ "$first" == *'width="21" height="29.7"'* ]] || fail "the first style is $first" || return 1
