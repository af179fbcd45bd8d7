# limit: 240
# A book of four pages at 150 dpi (as new_project.sh makes it), each page made by a double click
# on its slot and OK in the add-page dialog, page 2 with a stroke in its upper half, saved.
# Manage > Export > Web Image into "out/" (grey PNG within 512 x 512) writes 0001.png to
# 0004.png, each cut to its finished frame (18.2 x 25.7 cm, 1074 x 1517 pixels) and fitted: 362 x 512
# grey pixels; with "Draw Nombre" checked pages 1 and 3 differ only in their bottom tenth (their
# numbers), page 2 also under its stroke. Manage > Export > Print into "book.pdf" (the PDF file
# being the only printer of the X server) gives one document of four pages, each with its dark
# number in the lower middle; pages 1 and 3 differ only there.
e2e_write_japanese_config
e2e_start || return 1
folder="$E2E_WORK/book"
mkdir -p "$folder/out"
e2e_new_book "$folder" || return 1
for _ in $(seq 1 40); do [ -f "$folder/book.wqms" ] && break; sleep 0.25; done
[ -f "$folder/book.wqms" ] || fail "no project file" || return 1

window=$(e2e_find_window '^(プロジェクト|Project|项目)$') || return 1
# The slots' centres in page order in the shot $1: the checker runs of each row band, left to
# right; bound on the right, an opening shows its odd page on the left. The window's place is read
# again with each look: it may still be taking it.
slot_centres() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT
  python3 - "$1" "$PX" "$PY" "$PW" "$PH" "$(dirname "$E2E_LIB")" <<'PY'
import sys
sys.path.insert(0, sys.argv[6])
from shot import Shot
s = Shot(sys.argv[1])
px, py, pw, ph = (int(v) for v in sys.argv[2:6])
CHECKER = {0xFFFFFF, 0xE8E8E8}
hits = lambda y: [x for x in range(px, px + pw - 17) if s.rgb(x, y) in CHECKER]
bands, start = [], None
for y in range(py, py + ph + 1):
    on = y < py + ph and len(hits(y)) >= 10
    if on and start is None:
        start = y
    if not on and start is not None:
        if y - start >= 20:
            bands.append((start, y))
        start = None
centres = []
for top, bottom in bands:
    mid = (top + bottom) // 2
    runs = []
    for x in hits(mid):
        if runs and x - runs[-1][1] <= 2:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    row = [f"{(a + b) // 2},{mid}" for a, b in runs if b - a >= 10]
    # Right to left: the earlier page of an opening stands on the right.
    centres += reversed(row)
print(" ".join(centres))
PY
}
four_slots() { [ "$(wc -w <<<"$(slot_centres "$1")")" = 4 ]; }
shot=$(e2e_shot_when slots four_slots)
slot_centres "$shot" >/dev/null
slots=$(slot_centres "$shot")
read -r -a at <<<"$slots"
[ "${#at[@]}" = 4 ] || fail "the project window shows the slots '$slots'" || return 1

# Makes page $1 (1..4) at the slot's centre $2 and waits for its file.
make_page() {
  local x=${2%,*} y=${2#*,} file
  file=$(printf '%s/%04d.wqm' "$folder" "$1")
  xdotool mousemove --sync "$x" "$y"
  sleep 0.3
  xdotool mousemove --sync $((x + 1)) "$y"
  sleep 0.3
  xdotool click --repeat 2 --delay 80 1
  local add
  add=$(e2e_find_window '^(ページの追加|Add Page|添加页面)$') || return 1
  xdotool windowfocus --sync "$add"
  sleep 0.3
  xdotool key Return
  e2e_wait_gone '^(ページの追加|Add Page|添加页面)$' || return 1
  for _ in $(seq 1 80); do [ -f "$file" ] && return 0; sleep 0.25; done
  fail "no $file"
}
for page in 1 3 4 2; do
  make_page "$page" "${at[$((page - 1))]}" || return 1
done

# Page 2's window is the last made: its page right of the project window, settled.
last=
for _ in $(seq 1 40); do
  sleep 0.25
  shot=$(e2e_shot page2)
  E2E_CANVAS=$(e2e_py area "$shot" $E2E_OUTSIDE 60)
  [ "$E2E_CANVAS" != none ] || continue
  read -r cx0 cy0 cw0 ch0 <<<"$E2E_CANVAS"
  left=$((PX + PW))
  E2E_PAGE=$(e2e_py bbox "$shot" $left $cy0 $((cx0 + cw0 - left)) $ch0 --not $E2E_OUTSIDE)
  [ "$E2E_PAGE" != none ] && [ "$E2E_PAGE" = "$last" ] && break
  last=$E2E_PAGE
done
read -r x y w h <<<"$E2E_PAGE"
[ "${w:-0}" -gt 100 ] || fail "no page 2 on the canvas" || return 1
before=$(stat -c %Y.%s "$folder/0002.wqm")
e2e_drag $((x + w / 3)) $((y + h / 3)) $((x + 2 * w / 3)) $((y + h / 3 + 20))
e2e_key ctrl+s
for _ in $(seq 1 80); do [ "$(stat -c %Y.%s "$folder/0002.wqm")" != "$before" ] && break; sleep 0.25; done
[ "$(stat -c %Y.%s "$folder/0002.wqm")" != "$before" ] || fail "page 2 was not saved" || return 1
e2e_wait_file "$folder/0002.wqm" || return 1

# Opens the project window's Manage > Export submenu and picks the item by its key.
export_item() {
  xdotool mousemove --sync $((PX + 20)) $((PY + 10)) click 1
  sleep 0.5
  xdotool key e
  sleep 0.4
  xdotool key "$1"
}

export_item w
e2e_enter_path '^(フォルダを選択してください|Select)' "$folder/out" || return 1
web=$(e2e_find_window '^(Web用に書き出し|Web Export|Web 导出)$') || return 1
xdotool windowfocus --sync "$web"
sleep 0.3
# From the width: height, proportions, depth, format, the finished frame, then the numbers box.
xdotool key Tab Tab Tab Tab Tab Tab space
sleep 0.3
e2e_shot web_dialog >/dev/null
xdotool key Return
for n in 1 2 3 4; do e2e_wait_file "$folder/out/000$n.png" 60 || return 1; done
sizes=$(for n in 1 2 3 4; do identify -format '%w %h %[channels];' "$folder/out/000$n.png"; done)
[ "$sizes" = "362 512 gray;362 512 gray;362 512 gray;362 512 gray;" ] ||
  fail "the web images are: $sizes" || return 1
# Pixels that differ between two pictures of one size within the rows $3 to $4 (tenths of the
# height).
differ() {
  local w h top rows
  read -r w h <<<"$(identify -format '%w %h' "$1")"
  top=$((h * $3 / 10)) rows=$((h * ($4 - $3) / 10))
  convert "$1" "$2" -crop "${w}x$rows+0+$top" +repage -metric AE -compare -format '%[distortion]' info:
}
out="$folder/out"
[ "$(differ "$out/0001.png" "$out/0003.png" 0 9)" = 0 ] || fail "pages 1 and 3 differ above their numbers" || return 1
[ "$(differ "$out/0001.png" "$out/0003.png" 9 10)" != 0 ] || fail "pages 1 and 3 have the same number" || return 1
[ "$(differ "$out/0002.png" "$out/0004.png" 0 5)" != 0 ] || fail "page 2's stroke is not in 0002.png" || return 1

export_item r
options=$(e2e_find_window '^(ラスタライズオプション|Rasterize Option|栅格化选项)') || return 1
xdotool windowfocus --sync "$options"
sleep 0.3
xdotool key Return
print=$(e2e_find_window '^(印刷オプション|Print Option|打印选项)$') || return 1
xdotool windowfocus --sync "$print"
sleep 0.5
e2e_shot print_dialog >/dev/null
xdotool key Return
e2e_enter_path '^(Save As|名前を付けて保存|另存为|Save)' "$folder/book.pdf" || return 1
pages=
for _ in $(seq 1 240); do
  pages=$(pdfinfo "$folder/book.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  [ -n "$pages" ] && break
  sleep 0.25
done
[ "$pages" = 4 ] || fail "book.pdf has '$pages' pages" || return 1
pdftoppm -r 30 -gray "$folder/book.pdf" "$E2E_WORK/shots/book"
sheets=("$E2E_WORK"/shots/book-*.pgm)
[ "${#sheets[@]}" = 4 ] || fail "pdftoppm made ${#sheets[@]} pictures" || return 1
for sheet in "${sheets[@]}"; do
  # The lower middle: the middle third across, the bottom fifth.
  dark=$(convert "$sheet" -gravity south -crop 33%x20%+0+0 +repage -threshold 50% -negate \
    -format '%[fx:round(mean*w*h)]' info:)
  [ "$dark" -gt 0 ] || fail "no number in the lower middle of $sheet" || return 1
done
[ "$(differ "${sheets[0]}" "${sheets[2]}" 0 8)" = 0 ] || fail "printed pages 1 and 3 differ above their numbers" || return 1
[ "$(differ "${sheets[0]}" "${sheets[2]}" 8 10)" != 0 ] || fail "printed pages 1 and 3 have the same number" || return 1
e2e_quit_unsaved || return 1
