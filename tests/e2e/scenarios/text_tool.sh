# limit: 240
# The text tool puts text on the page: on a vector layer, T and a click open the text dialog
# titled "Add Text Object"; "セリフ Hello" pasted into it and OK put ink just right of and below
# the click, one undo step. A click on that text opens it again ("Edit Text Object") with the
# same words; Cancel changes nothing.
e2e_write_tool_window_config
e2e_place_layer_and_object_windows

# The layer panel's buttons sit above its 19-pixel status line, 20 x 20 from x 1, one apart.
button_y=$((340 - 19 - 22 + 11))
vector_x=$((60 + 10))

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
# Ink in a box right of and below the click.
x0=$((cx - 150)) y0=$((cy - 100))
text_shown() { e2e_py ink "$1" "$x0" "$y0" 140 90 | grep -qv none; }
no_text() { ! text_shown "$1"; }
no_text "$(e2e_shot blank)" || fail "ink on the new page" || return 1

e2e_click_in "$layers" "$vector_x" "$button_y"
sleep 0.5
e2e_key t
sleep 0.3
xdotool mousemove --sync "$x0" "$y0" click 1
dialog=$(e2e_dialog) || fail "a click of the text tool opened no dialog" || return 1
title=$(xdotool getwindowname "$dialog")
[ "$title" = "Add Text Object" ] || fail "the text dialog is titled '$title'" || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
e2e_paste_text 'セリフ Hello' || return 1
e2e_shot text_dialog >/dev/null
# OK sits at (360, 91), 76 x 25, in the dialog's top panel.
e2e_click_in "$dialog" 398 103
e2e_wait_gone '^Add Text Object$' || return 1
typed=$(e2e_shot_when typed text_shown)
text_shown "$typed" || fail "no text right of and below the click" || return 1

# A click on the text opens it for editing, with its words.
read -r ix iy iw ih <<<"$(e2e_py ink "$typed" "$x0" "$y0" 140 90)"
xdotool mousemove --sync $((ix + iw / 2)) $((iy + ih / 2)) click 1
dialog=$(e2e_dialog) || fail "a click on the text opened no dialog" || return 1
title=$(xdotool getwindowname "$dialog")
[ "$title" = "Edit Text Object" ] || fail "the dialog over the text is titled '$title'" || return 1
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a ctrl+c
# The dialog's copy takes the clipboard from xclip, which ends with it.
xclip_ended() { ! kill -0 "$E2E_XCLIP" 2>/dev/null; }
e2e_until xclip_ended
e2e_xclip_stop
words=$(xclip -selection clipboard -o 2>/dev/null)
[ "$words" = "セリフ Hello" ] || fail "the dialog holds '$words'" || return 1
xdotool key --clearmodifiers Escape
e2e_wait_gone '^Edit Text Object$' || return 1

# One undo step took the text away.
e2e_key ctrl+z
undone=$(e2e_shot_when text_undone no_text)
no_text "$undone" || fail "Ctrl+Z left the text" || return 1
e2e_quit_unsaved
