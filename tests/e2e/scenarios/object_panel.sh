# limit: 240
# The object panel lists a vector layer's objects, newest on top: three overlapping rectangles,
# red, green and blue, give three rows whose colour chips read blue, green, red. The top row's
# eye hides the blue one on the canvas; the bottom row dragged to the top brings red over green
# where they overlap, and Ctrl+Z puts green back over it. One row selected, Ctrl+C and Ctrl+V
# make a fourth row, the copy on top; the copy's clipboard record, read by xclip, names that one object.
e2e_write_tool_window_config
sed -i 's|</Config>|    <ObjectWindow>\n        <Left type="num" value="1130" />\n        <Top type="num" value="600" />\n        <Width type="num" value="260" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </ObjectWindow>\n</Config>|' \
  "$XDG_DATA_HOME/Tolvex++/config.xml"
mkdir -p "$E2E_WORK/layers"
cat >"$E2E_WORK/layers/page.vov" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<VL w="300" h="200">
<S type="rect" x="20" y="20" w="120" h="100" c="FF0000" alpha="255" />
<S type="rect" x="80" y="50" w="120" h="100" c="00FF00" alpha="255" />
<S type="rect" x="140" y="80" w="120" h="100" c="0000FF" alpha="255" />
</VL>
XML

# In the panel: a 19-pixel menu bar, then rows of 40 pixels, the eye at their left and the colour
# chip against the right edge of the list (the panel's width less the 17-pixel scroll bar).
panel_x=1130 panel_y=600
row_y() { echo $((19 + 40 * $1 + 20)); }
chip() { e2e_py pixel "$1" $((panel_x + 260 - 18 - 9)) $((panel_y + 19 + 40 * $2 + 31)); }
# The colours of the chips of rows 0..3 ("808080" where the list has no row).
chips() { echo "$(chip "$1" 0) $(chip "$1" 1) $(chip "$1" 2) $(chip "$1" 3)"; }
chips_are() { [ "$(chips "$2")" = "$1" ]; }
# The canvas pixel at a page point, the page being located on the first screenshot.
page_pixel() {
  set -- "$1" $E2E_PAGE "$2" "$3"
  e2e_py pixel "$1" $(($2 + $6 * $4 / 300)) $(($3 + $7 * $5 / 200))
}
pixel_is() { [ "$(page_pixel "$4" "$2" "$3")" = "$1" ]; }
pixel_is_not() { [ "$(page_pixel "$4" "$2" "$3")" != "$1" ]; }

e2e_start "$E2E_WORK/layers/page.vov" || return 1
# The panel may list the rows before the canvas first shows the page.
e2e_wait_opened_page || return 1
panel=$(e2e_find_window '^Layer Information') || return 1
eval "$(xdotool getwindowgeometry --shell "$panel")"
[ "$X,$Y" = "$panel_x,$panel_y" ] || fail "the object panel is at $X,$Y" || return 1
listed=$(e2e_shot_when listed chips_are "0000ff 00ff00 ff0000 808080")
[ "$(chips "$listed")" = "0000ff 00ff00 ff0000 808080" ] || fail "the rows' chips read $(chips "$listed")" || return 1
caption=$(xdotool getwindowname "$panel")
[ "$caption" = "Layer Information (Vector)" ] || fail "the panel is captioned $caption" || return 1
# Blue alone, and where green lies over red.
[ "$(page_pixel "$listed" 230 160)" = 0000ff ] || fail "no blue rectangle on the canvas" || return 1
[ "$(page_pixel "$listed" 110 90)" = 00ff00 ] || fail "green is not over red" || return 1

e2e_click_in "$panel" 10 "$(row_y 0)"
hidden=$(e2e_shot_when hidden pixel_is_not 0000ff 230 160)
[ "$(page_pixel "$hidden" 230 160)" != 0000ff ] || fail "the top row's eye left the blue rectangle shown" || return 1

# The bottom row (red) dragged up past the middle of the top row.
e2e_drag $((panel_x + 120)) $((panel_y + $(row_y 2))) $((panel_x + 120)) $((panel_y + 19 + 5))
moved=$(e2e_shot_when moved pixel_is ff0000 110 90)
[ "$(page_pixel "$moved" 110 90)" = ff0000 ] || fail "red did not come over green" || return 1
[ "$(chips "$moved")" = "ff0000 0000ff 00ff00 808080" ] || fail "after the drag the chips read $(chips "$moved")" || return 1

e2e_key ctrl+z
undone=$(e2e_shot_when undone pixel_is 00ff00 110 90)
[ "$(page_pixel "$undone" 110 90)" = 00ff00 ] || fail "Ctrl+Z left red over green" || return 1
undone=$(e2e_shot_when undone_rows chips_are "0000ff 00ff00 ff0000 808080")
[ "$(chips "$undone")" = "0000ff 00ff00 ff0000 808080" ] || fail "after Ctrl+Z the chips read $(chips "$undone")" || return 1

# The green row alone selected, copied and pasted.
e2e_click_in "$panel" 120 "$(row_y 1)"
sleep 0.3
e2e_key ctrl+c
# The clipboard holds the program's reference record: "KILN", copy (100), 20 bytes, then the
# document's serial, layer 0 holding 3 objects, one object listed: index 1.
record_copied() {
  record=$(xclip -selection clipboard -t application/x-tolvex-record -o 2>/dev/null | xxd -p | tr -d '\n')
  [ "${record:0:24}" = 4b494c4e6400000014000000 ] && [ "${record:32:32}" = 00000000030000000100000001000000 ]
}
e2e_until record_copied ||
  fail "the clipboard record reads $record" || return 1
e2e_key ctrl+v
pasted=$(e2e_shot_when pasted chips_are "00ff00 0000ff 00ff00 ff0000")
[ "$(chips "$pasted")" = "00ff00 0000ff 00ff00 ff0000" ] || fail "after the paste the chips read $(chips "$pasted")" || return 1
e2e_quit_unsaved
