# limit: 120
# Values typed into a dialog's editable list are previewed as they are typed, as OK then makes
# them. Filter > Draw > Parallel Lines (Alt+L, D, R): 0 typed into Angle turns the previewed lines
# from falling to running right, and OK paints the lines the preview showed. The text dialog: on a
# vector layer, T, a click and two pasted lines show small text; 100 typed into Size warns in the
# status bar (100 pt at the page's 600 dpi pass 512 pixels) and grows the text on the page, and OK
# leaves it that size, its handles around it.
E2E_LANGUAGE=ja
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
e2e_place_layer_and_object_windows
# The layer panel's buttons sit above its 19-pixel status line, 20 x 20 from x 1, one apart.
button_y=$((340 - 19 - 22 + 11))
vector_x=$((60 + 10))

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
read -r px py pw ph <<<"$E2E_PAGE"
changed() { e2e_py diff "$1" "$2" $E2E_PAGE | cut -d' ' -f1; }
# Pixels dark in one shot and not the other: the same lines anti-aliased at another scale match.
ink_changed() { e2e_py inkdiff "$1" "$2" $E2E_PAGE; }

e2e_key alt+l
sleep 0.4
xdotool key d
sleep 0.3
xdotool key r
dialog=$(e2e_find_window '^流線$') || return 1
# Off the page.
xdotool windowmove "$dialog" 1000 560
from_top() { [ "$(e2e_py ink "$1" "$px" "$py" "$pw" $((ph / 10)))" != none ]; }
falling=$(e2e_shot_when falling from_top)
from_top "$falling" || fail "no lines falling from the top" || return 1
# The angle list stands under the sliders, 260 px in.
e2e_click_in "$dialog" 260 147
xdotool key ctrl+a
xdotool type 0
turned() { [ "$(ink_changed "$falling" "$1")" -gt $((pw * ph / 20)) ]; }
running=$(e2e_shot_when running turned)
turned "$running" || fail "the preview still shows the lines at 90 degrees after 0 was typed" || return 1
# OK, at the dialog's bottom right.
e2e_click_in "$dialog" 504 292
e2e_wait_gone '^流線$' || return 1
# The dialog goes before OK paints: the canvas keeps the preview until the layer is shown.
repainted() { [ "$(changed "$running" "$1")" -gt 0 ]; }
painted=$(e2e_shot_when painted repainted)
near=$(ink_changed "$running" "$painted") far=$(ink_changed "$falling" "$painted")
[ "$near" -lt $((far / 10)) ] ||
  fail "OK painted other lines than the preview showed ($near pixels differ; $far from the lines at 90)" || return 1
e2e_key ctrl+z

e2e_click_in "$layers" "$vector_x" "$button_y"
sleep 0.5
e2e_key t
sleep 0.3
x0=$((px + 20)) y0=$((py + 20))
text_box() { e2e_py ink "$1" "$x0" "$y0" $((pw - 40)) $((ph - 40)); }
text_height() {
  local b
  b=$(text_box "$1")
  [ "$b" = none ] && echo 0 || echo "$b" | cut -d' ' -f4
}
xdotool mousemove --sync "$x0" "$y0" click 1
dialog=$(e2e_find_window '^テキストオブジェクトの追加$') || return 1
# Above the layer and object windows.
xdotool windowmove "$dialog" 1000 250
xdotool windowfocus --sync "$dialog"
printf 'Ink\nPen' | xclip -selection clipboard -i -quiet &
E2E_XCLIP=$!
sleep 0.5
xdotool key --clearmodifiers ctrl+v
sleep 0.3
e2e_xclip_stop
some_text() { [ "$(text_height "$1")" -gt 0 ]; }
small=$(e2e_shot_when small some_text)
h0=$(text_height "$small")
[ "$h0" -gt 0 ] || fail "the pasted lines show no preview on the page" || return 1

# The size list at (350, 8), 60 x 22, in the dialog's top panel.
e2e_click_in "$dialog" 380 19
xdotool key --clearmodifiers ctrl+a
xdotool type 100
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D_/')"
warned() { [ "$(e2e_py ink "$1" $((D_X + 4)) $((D_Y + D_HEIGHT - 18)) 300 14)" != none ]; }
grown() { [ "$(text_height "$1")" -gt $((h0 * 3)) ]; }
warned_and_grown() { warned "$1" && grown "$1"; }
big=$(e2e_shot_when big warned_and_grown)
warned "$big" || fail "100 pt typed into Size shows no warning" || return 1
grown "$big" || fail "the text is $(text_height "$big") px high after 100 pt was typed, $h0 before" || return 1
# OK sits at (360, 91), 76 x 25, in the top panel.
e2e_click_in "$dialog" 398 103
e2e_wait_gone '^テキストオブジェクトの追加$' || return 1
# OK has put the text into the layer once the layer window's thumbnail shows it.
eval "$(xdotool getwindowgeometry --shell "$layers" | sed 's/^/L_/')"
thumbnailed() { [ "$(e2e_py diff "$big" "$1" "$L_X" "$L_Y" "$L_WIDTH" "$L_HEIGHT" | cut -d' ' -f1)" != 0 ]; }
kept=$(e2e_shot_when kept thumbnailed)
thumbnailed "$kept" || fail "the layer window shows no text after OK" || return 1
[ "$(text_box "$kept")" = "$(text_box "$big")" ] ||
  fail "OK made the text $(text_box "$kept"), the preview showed $(text_box "$big")" || return 1
# The selected text's handles enclose it: the bottom-right corner handle (6 x 6, black rim, white
# inside) holds the outermost dark pixel right of and below the click.
read -r kx ky kw kh <<<"$(text_box "$kept")"
rx=$((kx + kw - 1)) by=$((ky + kh - 1))
[ "$(e2e_py pixel "$kept" "$rx" "$by")" = 000000 ] && [ "$(e2e_py pixel "$kept" $((rx - 2)) $((by - 2)))" = ffffff ] ||
  fail "no handle at the bottom right of the text after OK ($kx $ky $kw $kh)" || return 1
e2e_quit_unsaved
