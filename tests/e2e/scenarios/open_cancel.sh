# limit: 300
# A large page opens without freezing the window: its reader runs while the progress window
# shows how far it came, and Escape there cancels the open, leaving no document window behind and
# the program answering. ImageMagick writes a layered A4 300 dpi PSD of noise; the program opens it
# (through the progress window), saves it as a .wqm, and that .wqm is the file opened and cancelled.
convert -size 2480x3508 xc:'#ff8040' \( -size 2480x3508 xc:red +noise Random \) \( -clone 1 -rotate 180 \) \
  \( -clone 1 -flip \) \( -clone 1 -flop \) \( -clone 1 -negate \) \( -clone 2 -negate \) \( -clone 3 -negate \) \
  -depth 8 -compress RLE "$E2E_WORK/big.psd" || fail "ImageMagick wrote no PSD" || return 1

e2e_start_shown "$E2E_WORK/big.psd" || return 1
box=$(e2e_find_window "$E2E_PROGRESS") || return 1
shot=$(e2e_shot progress)
# The bar and its Cancel button are drawn while the reader runs: the window has more than its
# background colour.
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$(e2e_colours "$shot" "${WIDTH}x$HEIGHT+$X+$Y")" -gt 4 ] || fail "the progress window is blank" || return 1
# The page shows once its reader is done.
for _ in $(seq 1 100); do
  sleep 0.3
  xdotool search --onlyvisible --name "$E2E_PROGRESS" >/dev/null 2>&1 && continue
  e2e_locate "$(e2e_shot psd)" 2>/dev/null && break
done
e2e_locate "$(e2e_shot psd)" || return 1
e2e_save_as "$E2E_WORK/big.wqm" || return 1
e2e_quit || return 1

e2e_start_shown "$E2E_WORK/big.wqm" || return 1
box=$(e2e_find_window "$E2E_PROGRESS") || return 1
xdotool windowfocus --sync "$box"
xdotool key Escape
e2e_wait_gone "$E2E_PROGRESS" || return 1
sleep 0.5
# No document window came (no canvas on the screen) and nothing was said.
[ "$(e2e_py area "$(e2e_shot cancelled)" $E2E_OUTSIDE 60)" = none ] || fail "a document window opened" || return 1
[ -z "$(e2e_dialog_ids)" ] || fail "a message came after the cancel" || return 1
# The program answers: a new page opens as ever.
e2e_new_page || return 1
e2e_quit_unsaved
