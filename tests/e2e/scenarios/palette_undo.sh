# limit: 240
# The undo bar and the palette panel, placed below the tool windows: a stroke, the bar's undo
# gives back the blank page and its redo the stroke; the palette's "+" with red typed into the
# swatch dialog and OK makes red the foreground colour (the panel's current-colour box turns red);
# after Quit "palette/--.xml" holds the swatch r 255, g 0, b 0 named "NONAME".
e2e_write_tool_window_config
undo_left=1250 undo_top=850 palette_left=1250 palette_top=880
sed -i "s|</Config>|    <UndoWindow>\n        <Left type=\"num\" value=\"$undo_left\" />\n        <Top type=\"num\" value=\"$undo_top\" />\n        <Visible type=\"bool\" value=\"true\" />\n    </UndoWindow>\n    <PaletteWindow>\n        <Left type=\"num\" value=\"$palette_left\" />\n        <Top type=\"num\" value=\"$palette_top\" />\n        <Width type=\"num\" value=\"212\" />\n        <Height type=\"num\" value=\"100\" />\n        <Visible type=\"bool\" value=\"true\" />\n    </PaletteWindow>\n</Config>|" \
  "$XDG_DATA_HOME/Tolvex++/config.xml"
palette_file="$XDG_DATA_HOME/Tolvex++/palette/--.xml"
rm -f "$palette_file"
e2e_start || return 1
e2e_new_page || return 1
blank=$(e2e_shot blank)
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 120)) "$cy" $((cx + 120)) $((cy + 30))
xdotool mousemove $((cx + 200)) $((cy + 200))
sleep 0.5
drawn() { [ "$(e2e_py diff "$blank" "$1" $E2E_CANVAS | cut -d' ' -f1)" != 0 ]; }
stroked=$(e2e_shot_when stroked drawn)
read -r changed _ <<<"$(e2e_py diff "$blank" "$stroked" $E2E_CANVAS)"
[ "$changed" != 0 ] || fail "the drag drew nothing" || return 1

# The bar's buttons: undo at 24..47, redo at 48..71 of its 96 x 24.
xdotool mousemove --sync $((undo_left + 35)) $((undo_top + 12)) click 1
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after the bar's undo $changed pixels differ from the blank page, in $box" || return 1
xdotool mousemove --sync $((undo_left + 59)) $((undo_top + 12)) click 1
read -r changed box <<<"$(e2e_py diff "$stroked" "$(e2e_shot_matching "$stroked" redone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after the bar's redo $changed pixels differ from the stroke, in $box" || return 1

# "+" at 2, 2 (20 x 20): the dialog opens on "NONAME" and the foreground's channels.
xdotool mousemove --sync $((palette_left + 12)) $((palette_top + 12)) click 1
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "Palette Property" ] ||
  fail "\"+\" opened \"$(xdotool getwindowname "$dialog")\"" || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
# From the name to the red box, whose text Tab selects.
xdotool key Tab
xdotool type 255
xdotool key Return
for _ in $(seq 1 50); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$dialog" && fail "the swatch dialog is still open" && return 1
# The current-colour box (44, 4, 18 x 18) shows the new swatch's colour.
box_x=$((palette_left + 53)) box_y=$((palette_top + 13))
red() { [ "$(e2e_py pixel "$1" "$box_x" "$box_y")" = ff0000 ]; }
added=$(e2e_shot_when added red)
red "$added" || fail "the palette's current colour is $(e2e_py pixel "$added" "$box_x" "$box_y"), not red" || return 1

e2e_quit_unsaved || return 1
[ -f "$palette_file" ] || fail "Quit wrote no palette/--.xml" || return 1
python3 - "$palette_file" <<'PY' || fail "palette/--.xml holds $(cat "$palette_file")" || return 1
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
colours = [(c.get("r"), c.get("g"), c.get("b"), c.get("name")) for c in root.iter("Color")]
sys.exit(0 if root.tag == "Palette" and colours == [("255", "0", "0", "NONAME")] else 1)
PY
