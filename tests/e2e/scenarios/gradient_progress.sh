# limit: 240
# A gradient over a big page runs under the progress window, whose Escape stops it: on a
# 10000 x 10000 white page, the program on one processor (smaller pages, or more processors, draw
# before the window's one-second delay), the gradient tool (Shift+G) dragged across the page shows
# the progress window with Cancel enabled; Escape there leaves the page as it was.
convert -size 10000x10000 xc:white PNG32:"$E2E_WORK/big.png"
e2e_write_japanese_config
E2E_ONE_CORE=1
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
opened=$(e2e_shot opened)
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key shift+g
sleep 0.3
e2e_drag $((cx - 150)) $((cy - 200)) $((cx + 150)) $((cy + 200))
progress=$(e2e_find_window "$E2E_PROGRESS" 300) || fail "a gradient over a big page showed no progress window" ||
  return 1
# At once: the gradient goes on drawing while the window shows.
xdotool windowfocus --sync "$progress"
e2e_escape_keeps_page gradient "$opened" || return 1
e2e_quit_unsaved
