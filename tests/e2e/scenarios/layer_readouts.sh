# limit: 240
# The layer panel's rows follow what happens to their layers without anything else refreshing
# them: after a gradient the row's thumbnail is dark and its size read-out changed; Ctrl+Z gives
# the blank row back; a gradient followed at once by a new layer still leaves the painted row,
# no longer the active one, with its dark thumbnail.
e2e_write_tool_window_config
sed -i 's|</Config>|    <LayerWindow>\n        <Left type="num" value="1130" />\n        <Top type="num" value="640" />\n        <Width type="num" value="230" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </LayerWindow>\n</Config>|' \
  "$XDG_DATA_HOME/Tolvex++/config.xml"

# Rows of 40 pixels below the menu bar (19) and the 73-pixel strip; the thumbnail left of the
# name, the kind, blend mode and size read-out below the name.
row_top() { echo $((640 + 19 + 73 + 40 * $1)); }
thumb() { e2e_py pixel "$1" $((1130 + 57)) $(($(row_top "$2") + 20)); }
readout() { echo $((1130 + 80)) $(($(row_top "$1") + 22)) 115 16; }
add32_x=$((1 + 2 * 21 + 10))
button_y=$((340 - 19 - 22 + 11))

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
blank=$(e2e_shot blank)
read -r cx cy <<<"$(e2e_page_centre)"
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key g
sleep 0.3
e2e_drag $((cx - 150)) $((cy - 200)) $((cx + 150)) $((cy + 200))
painted_row() {
  [ "$(thumb "$1" 0)" = 000000 ] && [ "$(e2e_py diff "$blank" "$1" $(readout 0) | cut -d' ' -f1)" != 0 ]
}
drawn=$(e2e_shot_when drawn painted_row)
[ "$(thumb "$drawn" 0)" = 000000 ] || fail "the row's thumbnail stayed $(thumb "$drawn" 0) after the gradient" || return 1
read -r changed _ <<<"$(e2e_py diff "$blank" "$drawn" $(readout 0))"
[ "$changed" != 0 ] || fail "the row's size read-out did not change with the gradient" || return 1

e2e_key ctrl+z
blank_row() {
  [ "$(thumb "$1" 0)" = "$(thumb "$blank" 0)" ] && [ "$(e2e_py diff "$blank" "$1" $(readout 0) | cut -d' ' -f1)" = 0 ]
}
undone=$(e2e_shot_when undone blank_row)
[ "$(thumb "$undone" 0)" = "$(thumb "$blank" 0)" ] || fail "the thumbnail stayed dark after Ctrl+Z" || return 1
read -r changed box <<<"$(e2e_py diff "$blank" "$undone" $(readout 0))"
[ "$changed" = 0 ] || fail "the size read-out is not the blank layer's after Ctrl+Z ($changed pixels in $box)" || return 1

# The painted layer is no longer the active one when the panel would refresh it.
e2e_drag $((cx - 150)) $((cy - 200)) $((cx + 150)) $((cy + 200))
e2e_click_in "$layers" "$add32_x" "$button_y"
painted_below() { [ "$(thumb "$1" 1)" = 000000 ]; }
switched=$(e2e_shot_when switched painted_below)
[ "$(thumb "$switched" 1)" = 000000 ] || fail "the painted row below the new one shows $(thumb "$switched" 1)" || return 1
e2e_quit_unsaved
