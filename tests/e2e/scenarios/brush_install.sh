# limit: 240
# Brushes and patterns from files, through the brush panel's own menus (Japanese, for their
# accelerators). Brush > Add (Script) of a script that paints a 20 px square per dab, its
# property dialog accepted: a stroke across leaves a band 20 px tall with square ends, as tall
# 2 px from either end as in its middle. With the selection tool the panel shows patterns: Pattern > Add (From
# File) of a 16 x 16 checker lists it, and ImageMagick reads its thumbnail (50 x 50) and loop
# picture (256 x 128). Brush > Export writes "b.wqb", whose records a reader of our own in Python
# finds: "_Version_", "_Property_", "_BrushScript_" and "_BrushFormat_" holding 12345.
settings="$XDG_DATA_HOME/Tolvex++"
E2E_LANGUAGE=ja
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
script="$E2E_WORK/Square.bs"
cat >"$script" <<'LUA'
function default_size()
  return 20, 0
end

function main(x, y, p)
  bs_polygon(x - 10, y - 10)
  bs_polygon(x + 10, y - 10)
  bs_polygon(x + 10, y + 10)
  bs_polygon(x - 10, y + 10)
  bs_fill(0, 0, 0, 255)
end
LUA
convert -size 16x16 pattern:checkerboard "$E2E_WORK/checker.png"

# Types the path into the file dialog that is up and waits for it to go.
choose_file() {
  local dialog tries
  dialog=$(e2e_dialog) || return 1
  for tries in 1 2 3; do
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 1 30); do
      e2e_dialog_ids | grep -qx "$dialog" || return 0
      sleep 0.1
    done
  done
  fail "the file dialog takes no $1"
}

e2e_start || return 1
brushes=$(xdotool search --onlyvisible --name '^ブラシ$' | head -1)
[ -n "$brushes" ] || fail "the brush window is not shown" || return 1
# Brush > ブラシスクリプトの追加(&S), then the new brush's property dialog, accepted.
e2e_click_in "$brushes" 20 9
sleep 0.5
xdotool key s
choose_file "$script" || return 1
property=$(e2e_dialog) || return 1
xdotool windowfocus --sync "$property"
sleep 0.3
e2e_shot property >/dev/null
xdotool key Return
for _ in $(seq 1 50); do
  e2e_dialog_ids | grep -qx "$property" || break
  sleep 0.1
done
xdotool windowfocus --sync "$E2E_WINDOW"
# A stroke across a new page shown at 100 %, where screen pixels are page pixels.
e2e_new_page || return 1
e2e_zoom_full_size || return 1
read -r kx ky kw kh <<<"$E2E_CANVAS"
cx=$((kx + kw / 2)) cy=$((ky + kh / 2))
blank=$(e2e_dump blank)
e2e_drag $((cx - 40)) "$cy" $((cx + 40)) "$cy"
xdotool mousemove $((cx + 300)) $((cy + 300))
dab=$(e2e_shot_changed "$blank" dab $E2E_CANVAS)
read -r ix iy iw ih <<<"$(e2e_py ink "$dab" $E2E_CANVAS)"
# Square dabs make a band as tall at its ends as in its middle; round ones end rounded.
my=$((iy + ih / 2))
middle=$(e2e_py run "$dab" $((ix + iw / 2)) "$my" 0 1)
first=$(e2e_py run "$dab" $((ix + 2)) "$my" 0 1)
last=$(e2e_py run "$dab" $((ix + iw - 3)) "$my" 0 1)
[ "$middle" -ge 18 ] && [ "$middle" -le 22 ] ||
  fail "the stroke is $middle px tall (ink box $ix $iy $iw $ih)" || return 1
[ "$first" = "$middle" ] && [ "$last" = "$middle" ] ||
  fail "the stroke's ends are $first and $last px tall, its middle $middle" || return 1

# The selection tool shows the patterns; Pattern > ファイルから追加(&F).
eval "$(xdotool getwindowgeometry --shell "$brushes")"
list="$X $((Y + 120)) $WIDTH $((HEIGHT - 120))"
brush_list=$(e2e_dump brush_list)
e2e_key m
before=$(e2e_shot_changed "$brush_list" patterns_before $list)
e2e_click_in "$brushes" 20 9
sleep 0.5
xdotool key f
choose_file "$E2E_WORK/checker.png" || return 1
thumb= loop=
for _ in $(seq 1 50); do
  thumb=$(find "$settings/pattern" -path '*/thumb/checker_png.png' | head -1)
  loop=$(find "$settings/pattern" -path '*/loop/checker_png.png' | head -1)
  [ -n "$thumb" ] && [ -n "$loop" ] && break
  sleep 0.1
done
[ -n "$thumb" ] && [ -n "$loop" ] || fail "no thumbnail or loop picture: $(find "$settings/pattern")" || return 1
[ "$(identify -format '%w %h %[channels]' "$thumb")" = "50 50 srgba" ] ||
  fail "thumbnail: $(identify "$thumb")" || return 1
[ "$(identify -format '%w %h' "$loop")" = "256 128" ] || fail "loop picture: $(identify "$loop")" || return 1
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_changed "$before" patterns_after $list)" $list)"
[ "$changed" -gt 0 ] || fail "the pattern list shows nothing new" || return 1

# Back to the brush; Brush > ファイルに書き出す(&E) as b.wqb.
e2e_key b
sleep 0.5
e2e_click_in "$brushes" 20 9
sleep 0.5
xdotool key e
choose_file "$E2E_WORK/b.wqb" || return 1
e2e_wait_file "$E2E_WORK/b.wqb" || return 1
python3 - "$E2E_WORK/b.wqb" <<'PY' || fail "b.wqb holds no brush" || return 1
import struct, sys
data = open(sys.argv[1], "rb").read()
records, at = {}, 0
while at + 132 <= len(data) and data[at:at + 4] == b"PAC ":
    _, kind, stored, size = struct.unpack_from("<4i", data, at + 4)
    name = data[at + 68:at + 132].split(b"\0")[0].decode()
    records[name] = data[at + 132:at + 132 + stored]
    at += 132 + stored
for name in ("_Version_", "_Property_", "_BrushScript_", "_BrushFormat_"):
    assert name in records, (name, list(records))
assert struct.unpack("<i", records["_BrushFormat_"][:4])[0] == 12345
assert b"bs_polygon" in records["_BrushScript_"]
assert b'name="Square"' in records["_Property_"], records["_Property_"]
PY
e2e_quit_unsaved
