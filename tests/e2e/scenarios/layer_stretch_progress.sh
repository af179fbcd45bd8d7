# limit: 240
# Stretching a big layer runs under the progress window, whose Escape stops it: on a 10000 x 10000
# colour picture, the program on one processor (smaller pictures, or more processors, stretch before
# the window's one-second delay), the layer panel's Edit > Stretch (the Japanese accelerators E, Z)
# to 50 % of the layer's width, the aspect kept, shows the progress window (by its title) with
# Cancel enabled; Escape there leaves the page as it was. Were Cancel grey, the Escape would wait
# for the stretch and the page would change.
convert -size 10000x10000 gradient:'#204080-#e0c020' -fill '#c02030' -draw 'rectangle 1500,1000 3500,1600' \
  PNG32:"$E2E_WORK/big.png"
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
E2E_LANGUAGE=ja
e2e_place_layer_and_object_windows
E2E_ONE_CORE=1
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
opened=$(e2e_shot opened)

# The panel's Edit menu by its Alt key, its Stretch item, and the layer size dialog at 50 %.
e2e_layer_menu e z || return 1
dialog=$(e2e_dialog) || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
e2e_size_percent 50
progress=$(e2e_find_window "$E2E_PROGRESS" 300) || fail "stretching a big layer showed no progress window" ||
  return 1
# At once: the stretch goes on while the window shows.
xdotool windowfocus --sync "$progress"
e2e_escape_keeps_page "layer stretch" "$opened" || return 1

e2e_quit_unsaved
