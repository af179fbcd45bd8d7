# limit: 240
# Converting a big layer to 1 bit runs under the progress window, whose Escape stops it: on a
# 10000 x 10000 colour picture (smaller ones convert before the window's one-second delay), the
# layer panel's Convert > To 1bpp Layer (the Japanese accelerators T, 1), confirmed, shows the
# progress window (by its title) with Cancel enabled; Escape there leaves the page as it was.
convert -size 10000x10000 gradient:'#204080-#e0c020' -fill '#c02030' -draw 'rectangle 1500,1000 3500,1600' \
  PNG32:"$E2E_WORK/big.png"
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
E2E_LANGUAGE=ja
e2e_place_layer_and_object_windows
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
opened=$(e2e_shot opened)

# The panel's Convert menu by its Alt key, its 1-bit item, and OK to the question naming the layer.
e2e_layer_menu t 1 || return 1
e2e_answer Return || return 1
progress=$(e2e_find_window "$E2E_PROGRESS" 300) || fail "converting a big layer showed no progress window" ||
  return 1
# At once: the conversion goes on while the window shows.
xdotool windowfocus --sync "$progress"
e2e_escape_keeps_page conversion "$opened" || return 1

e2e_quit_unsaved
