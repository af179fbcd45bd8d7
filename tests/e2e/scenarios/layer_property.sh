# limit: 180
# The layer property dialog opened by a double click on a row's body: a name typed and Enter
# change the row, Ctrl+Z brings the list back; the opacity slider dragged to its middle and OK
# make the stroke about half as dark, the same drag with Cancel changes nothing.
e2e_write_tool_window_config
sed -i 's|</Config>|    <LayerWindow>\n        <Left type="num" value="1130" />\n        <Top type="num" value="640" />\n        <Width type="num" value="230" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </LayerWindow>\n</Config>|' \
  "$XDG_DATA_HOME/Tolvex++/config.xml"

# The first row of the list: below the menu bar (19) and the strip (73), 40 pixels high; its name
# on the upper half of the body, right of the eye, link and thumbnail columns.
row_top=$((640 + 19 + 73))
body_x=$((1130 + 120))
row_area="$((1130 + 82)) $row_top 100 20"

e2e_start || return 1
e2e_find_window '^(Layer|レイヤー)$' >/dev/null || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 150)) "$cy" $((cx + 150)) "$cy"
# The row shows the stroke's memory once the list has caught up: once it holds still after the
# stroke shows.
e2e_shot_when stroke e2e_pixel_is "$cx" "$cy" 000000 >/dev/null
listed=$(e2e_shot_settled listed $row_area)
[ "$(e2e_py pixel "$listed" "$cx" "$cy")" = 000000 ] || fail "no black stroke" || return 1

open_properties() {
  xdotool mousemove --sync "$body_x" $((row_top + 20)) click --repeat 2 --delay 80 1
  e2e_find_window '^(Layer Property|レイヤー属性|图层属性)$'
}

dialog=$(open_properties) || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.2
xdotool key ctrl+a
xdotool type Ink
xdotool key Return
e2e_wait_gone '^(Layer Property|レイヤー属性|图层属性)$' || return 1
read -r changed _ <<<"$(e2e_py diff "$listed" "$(e2e_shot_changed "$listed" renamed $row_area)" $row_area)"
[ "$changed" -gt 0 ] || fail "the row did not change with its new name" || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed _ <<<"$(e2e_py diff "$listed" "$(e2e_shot_matching "$listed" unnamed $row_area)" $row_area)"
[ "$changed" = 0 ] || fail "Ctrl+Z did not bring the row back ($changed pixels)" || return 1

# The opacity slider (145 x 21 at 72, 36 in the dialog) from its right end to its middle.
half_opacity() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  e2e_drag $((X + 72 + 143)) $((Y + 46)) $((X + 72 + 72)) $((Y + 46))
}

dialog=$(open_properties) || return 1
half_opacity "$dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
e2e_wait_gone '^(Layer Property|レイヤー属性|图层属性)$' || return 1
[ "$(e2e_py pixel "$(e2e_shot_when cancelled e2e_pixel_is "$cx" "$cy" 000000)" "$cx" "$cy")" = 000000 ] || fail "Cancel left the stroke changed" || return 1

dialog=$(open_properties) || return 1
half_opacity "$dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Return
e2e_wait_gone '^(Layer Property|レイヤー属性|图层属性)$' || return 1
half_grey() {
  local red
  red=$((16#$(e2e_py pixel "$1" "$cx" "$cy" | cut -c1-2)))
  [ "$red" -ge 96 ] && [ "$red" -le 160 ]
}
grey=$(e2e_py pixel "$(e2e_shot_when half half_grey)" "$cx" "$cy")
[ $((16#${grey:0:2})) -ge 96 ] && [ $((16#${grey:0:2})) -le 160 ] ||
  fail "at half opacity the stroke reads $grey" || return 1

e2e_quit_unsaved || return 1
