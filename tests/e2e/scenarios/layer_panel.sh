# limit: 240
# The layer panel beside the canvas: its 32-bit button adds an active row on top, Ctrl+Z takes it
# back; a white stroke on a new layer covers a black one where they cross. The top row's eye
# hides the white stroke and shows it again without an undo step; dragging the top row onto the
# lower third of the row below puts it under the black stroke, and Ctrl+Z, typed while the panel
# has the keyboard, brings it back over. The remove button asks first; the white stroke goes,
# and comes back with Ctrl+Z. At Quit the settings keep the panel's folder with its six keys.
e2e_write_tool_window_config
# The panel right of the main window, below the snap window.
sed -i 's|</Config>|    <LayerWindow>\n        <Left type="num" value="1130" />\n        <Top type="num" value="640" />\n        <Width type="num" value="230" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </LayerWindow>\n</Config>|' \
  "$XDG_DATA_HOME/Tolvex++/config.xml"

# Layout offsets in the panel: below the menu bar (19 pixels) the 73-pixel strip, then rows of
# 40 pixels with the eye at their left; at the bottom the status line (19) and above it the
# buttons (20 x 20 from x 1, one pixel apart; the remove button at the right edge).
row_y() { echo $((19 + 73 + 40 * $1 + 20)); }
row_x=120
eye_x=10
button_y=$((340 - 19 - 22 + 11))
add32_x=$((1 + 2 * 21 + 10))
remove_x=$((230 - 22 + 10))

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
eval "$(xdotool getwindowgeometry --shell "$layers")"
[ "$X,$Y" = "1130,640" ] || fail "the layer panel is at $X,$Y" || return 1
e2e_new_page || return 1
blank=$(e2e_shot blank)
read -r cx cy <<<"$(e2e_page_centre)"

# The row's selection tint at a row's body, and the panel's grey below the last row.
row_colour() { e2e_py pixel "$1" $((1130 + row_x)) $((640 + $(row_y "$2") - 12)); }
tint=bfe1fa

e2e_drag $((cx - 150)) "$cy" $((cx + 150)) "$cy"
black=$(e2e_shot_when black e2e_pixel_is "$cx" "$cy" 000000)
[ "$(e2e_py pixel "$black" "$cx" "$cy")" = 000000 ] || fail "no black stroke at the centre" || return 1
[ "$(row_colour "$black" 0)" = "$tint" ] || fail "the one row is not the active one" || return 1
[ "$(row_colour "$black" 1)" != "$tint" ] || fail "a second row before any was added" || return 1

e2e_click_in "$layers" "$add32_x" "$button_y"
added_on_top() {
  [ "$(row_colour "$1" 0)" = "$tint" ] && [ "$(row_colour "$1" 1)" != "$tint" ] &&
    [ "$(row_colour "$1" 1)" != "$(row_colour "$black" 1)" ]
}
added=$(e2e_shot_when added added_on_top)
[ "$(row_colour "$added" 0)" = "$tint" ] || fail "the added row on top is not active" || return 1
[ "$(row_colour "$added" 1)" != "$tint" ] || fail "the row below stayed active" || return 1
[ "$(row_colour "$added" 1)" != "$(row_colour "$black" 1)" ] || fail "no second row after the add" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
one_row() { [ "$(row_colour "$1" 1)" = "$(row_colour "$black" 1)" ]; }
undone=$(e2e_shot_when undone one_row)
[ "$(row_colour "$undone" 1)" = "$(row_colour "$black" 1)" ] || fail "Ctrl+Z left a second row" || return 1

# A new layer and a white stroke down across the black one.
e2e_click_in "$layers" "$add32_x" "$button_y"
sleep 0.3
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key x
e2e_drag "$cx" $((cy - 120)) "$cx" $((cy + 120))
crossed=$(e2e_shot_when crossed e2e_pixel_is "$cx" "$cy" ffffff)
[ "$(e2e_py pixel "$crossed" "$cx" "$cy")" = ffffff ] || fail "the crossing is not white" || return 1

# The white stroke alone, off the crossing: the part of the column it covers.
column="$((cx - 3)) $((cy - 110)) 7 90"
read -r changed _ <<<"$(e2e_py diff "$blank" "$crossed" $column)"
[ "$changed" -gt 0 ] || fail "the white stroke does not show on the checkerboard" || return 1

e2e_click_in "$layers" "$eye_x" "$(row_y 0)"
white_hidden() {
  [ "$(e2e_py diff "$blank" "$1" $column | cut -d' ' -f1)" = 0 ] && e2e_pixel_is "$cx" "$cy" 000000 "$1"
}
hidden=$(e2e_shot_when hidden white_hidden)
read -r changed _ <<<"$(e2e_py diff "$blank" "$hidden" $column)"
[ "$changed" = 0 ] || fail "with its eye off the white stroke still shows ($changed pixels)" || return 1
[ "$(e2e_py pixel "$hidden" "$cx" "$cy")" = 000000 ] || fail "the hidden layer's crossing is not black" || return 1
e2e_click_in "$layers" "$eye_x" "$(row_y 0)"
shown=$(e2e_shot_when shown e2e_pixel_is "$cx" "$cy" ffffff)
[ "$(e2e_py pixel "$shown" "$cx" "$cy")" = ffffff ] || fail "the eye did not show the layer again" || return 1
# The eye records no step: Ctrl+Z now takes the white stroke back.
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
[ "$(e2e_py pixel "$(e2e_shot_when eye_undo e2e_pixel_is "$cx" "$cy" 000000)" "$cx" "$cy")" = 000000 ] || fail "Ctrl+Z after the eye undid no stroke" || return 1
e2e_key ctrl+y
e2e_shot_when redone e2e_pixel_is "$cx" "$cy" ffffff >/dev/null

# The top row onto the lower third of the row below: the white layer goes under the black one.
e2e_drag $((1130 + row_x)) $((640 + $(row_y 0))) $((1130 + row_x)) $((640 + $(row_y 1) + 12))
below=$(e2e_shot_when below e2e_pixel_is "$cx" "$cy" 000000)
[ "$(e2e_py pixel "$below" "$cx" "$cy")" = 000000 ] || fail "after the drag the crossing is not black" || return 1
# Ctrl+Z typed with the panel active.
xdotool windowfocus --sync "$layers"
sleep 0.2
xdotool key --clearmodifiers ctrl+z
[ "$(e2e_py pixel "$(e2e_shot_when drag_undone e2e_pixel_is "$cx" "$cy" ffffff)" "$cx" "$cy")" = ffffff ] ||
  fail "Ctrl+Z in the panel did not undo the drag" || return 1

# The remove button asks; Enter answers OK.
e2e_click_in "$layers" "$remove_x" "$button_y"
question=$(e2e_dialog) || return 1
xdotool windowfocus --sync "$question"
sleep 0.2
xdotool key Return
no_dialog() { [ -z "$(e2e_dialog_ids)" ]; }
e2e_until no_dialog || fail "the question stayed up" || return 1
removed=$(e2e_shot_when removed white_hidden)
read -r changed _ <<<"$(e2e_py diff "$blank" "$removed" $column)"
[ "$changed" = 0 ] || fail "the white stroke is still there after the remove" || return 1
[ "$(e2e_py pixel "$removed" "$cx" "$cy")" = 000000 ] || fail "the remove took the black stroke" || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
[ "$(e2e_py pixel "$(e2e_shot_when back e2e_pixel_is "$cx" "$cy" ffffff)" "$cx" "$cy")" = ffffff ] || fail "Ctrl+Z did not bring the layer back" || return 1

e2e_quit_unsaved || return 1
config="$XDG_DATA_HOME/Tolvex++/config.xml"
for key in Left Top Width Height Visible DetailView; do
  [ "$(xmllint --xpath "count(/Config/LayerWindow/$key)" "$config")" = 1 ] ||
    fail "config.xml has no LayerWindow/$key" || return 1
done
