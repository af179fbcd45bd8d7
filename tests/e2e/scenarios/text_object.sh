# limit: 240
# A text object typed in the object panel: the layer panel's vector button adds a vector layer,
# Object > Add > Text... opens the text dialog titled "Add Text Object" with the memo taking the
# keys; "Ink" typed and OK puts dark text just right of and below the page centre (its top-left
# is the view centre). Ctrl+Z takes it away again.
e2e_write_tool_window_config
e2e_place_layer_and_object_windows

# The layer panel's buttons sit above its 19-pixel status line, 20 x 20 from x 1, one apart.
button_y=$((340 - 19 - 22 + 11))
vector_x=$((60 + 10))

# Ink in the quarter of the page right of and below its centre.
text_shown() { e2e_py ink "$1" "$cx" "$cy" $((page_w / 2 - 2)) $((page_h / 2 - 2)) | grep -qv none; }
no_text() { ! text_shown "$1"; }

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
read -r _ _ page_w page_h <<<"$E2E_PAGE"
read -r cx cy <<<"$(e2e_page_centre)"
no_text "$(e2e_shot blank)" || fail "ink on the new page" || return 1

e2e_click_in "$layers" "$vector_x" "$button_y"
sleep 0.5
objects=$(e2e_find_window '^Layer Information') || return 1
xdotool windowfocus --sync "$objects"
sleep 0.3
xdotool key --clearmodifiers alt+o
for key in a t; do
  sleep 0.4
  xdotool key "$key"
done
dialog=$(e2e_dialog) || return 1
title=$(xdotool getwindowname "$dialog")
[ "$title" = "Add Text Object" ] || fail "the text dialog is titled '$title'" || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 80 Ink
sleep 0.3
e2e_shot text_dialog >/dev/null
# OK sits at (360, 91), 76 x 25, in the dialog's top panel.
e2e_click_in "$dialog" 398 103
e2e_wait_gone '^Add Text Object$' || return 1
typed=$(e2e_shot_when typed text_shown)
text_shown "$typed" || fail "no text right of and below the page centre" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
undone=$(e2e_shot_when text_undone no_text)
no_text "$undone" || fail "Ctrl+Z left the text" || return 1
e2e_quit_unsaved
