# limit: 240
# The panels' menus as a person reaches them. In the layer panel, Edit > Rotate > Flip Horizontal
# (the Japanese accelerators R, M) takes a stroke near the page's left edge to near its right
# edge, and Ctrl+Z brings it back. The panel's vector button adds a vector layer; in the object
# panel, Object > Add > Rect... at "Canvas Center" with its 100 x 100 pixels puts a filled square
# on the page centre; Object > Delete takes it away and Ctrl+Z gives it back.
# The panels' menus are reached by their Japanese accelerators: the English captions have none.
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
E2E_LANGUAGE=ja
e2e_place_layer_and_object_windows

# The layer panel's buttons sit above its 19-pixel status line, 20 x 20 from x 1, one apart.
button_y=$((340 - 19 - 22 + 11))
vector_x=$((60 + 10))

# The ink's box on the page, "x y w h" relative to the page's corner; empty without ink.
ink() {
  local x y w h px py
  read -r px py _ _ <<<"$E2E_PAGE"
  read -r x y w h <<<"$(e2e_py ink "$1" $E2E_PAGE)"
  [ -n "$w" ] && [ "$x" != none ] && echo $((x - px)) $((y - py)) "$w" "$h"
}
ink_left_of() { local x; read -r x _ <<<"$(ink "$2")"; [ -n "$x" ] && [ "$x" -lt "$1" ]; }
ink_right_of() { local x; read -r x _ <<<"$(ink "$2")"; [ -n "$x" ] && [ "$x" -gt "$1" ]; }
dark_centre() { e2e_py ink "$1" $((cx - 2)) $((cy - 2)) 5 5 | grep -qv none; }
light_centre() { ! dark_centre "$1"; }
# Opens a panel's menu by its Alt key, then walks its accelerators.
menu() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  sleep 0.3
  xdotool key --clearmodifiers "$1"
  shift
  local key
  for key in "$@"; do
    sleep 0.4
    xdotool key "$key"
  done
}

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
read -r _ _ page_w page_h <<<"$E2E_PAGE"
read -r cx cy <<<"$(e2e_page_centre)"
read -r px py _ _ <<<"$E2E_PAGE"

# A stroke down the left sixth of the page.
e2e_drag $((px + page_w / 10)) $((cy - 60)) $((px + page_w / 10)) $((cy + 60))
stroked=$(e2e_shot_when stroked ink_left_of $((page_w / 6)))
ink_left_of $((page_w / 6)) "$stroked" || fail "no stroke near the left edge ($(ink "$stroked"))" || return 1

menu "$layers" alt+e r m
flipped=$(e2e_shot_when flipped ink_right_of $((page_w * 5 / 6)))
ink_right_of $((page_w * 5 / 6)) "$flipped" || fail "after the flip the ink is at $(ink "$flipped")" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
back=$(e2e_shot_when flip_undone ink_left_of $((page_w / 6)))
ink_left_of $((page_w / 6)) "$back" || fail "Ctrl+Z left the ink at $(ink "$back")" || return 1
light_centre "$back" || fail "ink at the page centre before any square" || return 1

e2e_click_in "$layers" "$vector_x" "$button_y"
sleep 0.5
objects=$(e2e_find_window '^(Layer Information|レイヤー情報)') || return 1
menu "$objects" alt+o a r
dialog=$(e2e_dialog) || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
e2e_shot add_dialog >/dev/null
# The placement list, then its last choice, "Canvas Center".
xdotool key --clearmodifiers alt+p
sleep 0.2
xdotool key End
sleep 0.2
e2e_shot add_dialog_centre >/dev/null
xdotool key Return
e2e_wait_gone '^(オブジェクトの追加|Add Object)' || return 1
square=$(e2e_shot_when square dark_centre)
dark_centre "$square" || fail "no square at the page centre" || return 1

menu "$objects" alt+o d
deleted=$(e2e_shot_when deleted light_centre)
light_centre "$deleted" || fail "Object > Delete left the square" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
restored=$(e2e_shot_when restored dark_centre)
dark_centre "$restored" || fail "Ctrl+Z did not bring the square back" || return 1
e2e_quit_unsaved
