# limit: 240
# Applying a transform to a big page runs under the progress window, whose Escape stops it: on a
# 5000 x 5000 picture, Ctrl+T and the rotate-right button turn it; Apply shows the progress window
# (by its title); Escape there leaves the canvas as it was before Apply, with the transform strip
# still up, and the strip's Cancel then gives back the picture as it was opened.
convert -size 5000x5000 gradient:'#204080-#e0c020' -fill '#c02030' -draw 'rectangle 1500,1000 3500,1600' \
  PNG32:"$E2E_WORK/big.png"
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
opened=$(e2e_shot opened)
read -r kx ky kw kh <<<"$E2E_CANVAS"
# The pointer waits on the frame beside the page, where its outline stays off the checks.
aside() { xdotool mousemove $((kx + 3)) $((ky + kh / 3)); }
aside
e2e_begin_transform "$opened" || return 1
xdotool mousemove --sync $((kx + kw - rotate_right_from_right)) $button_y click 1
aside
differs() { [ "$(e2e_py diff "$opened" "$1" $E2E_PAGE | cut -d' ' -f1)" != 0 ]; }
differs "$(e2e_shot_when turning differs)" || fail "the page did not turn" || return 1
turned=$(e2e_shot_settled turned $E2E_CANVAS)

xdotool mousemove --sync $((kx + kw - apply_from_right)) $button_y click 1
aside
progress=$(e2e_find_window "$E2E_PROGRESS" 200) || fail "Apply on a big page showed no progress window" ||
  return 1
e2e_shot progress >/dev/null
xdotool windowfocus --sync "$progress"
xdotool key Escape
e2e_wait_no_progress || return 1
kept=$(e2e_shot_matching "$turned" kept $E2E_PAGE)
read -r changed box <<<"$(e2e_py diff "$turned" "$kept" $E2E_PAGE)"
[ "$changed" = 0 ] || fail "Escape in the progress window changed $changed pixels of the page, in $box" || return 1
[ "$(e2e_py diff "$turned" "$kept" $strip | cut -d' ' -f1)" = 0 ] || fail "the transform strip went with Escape" || return 1

xdotool mousemove --sync $((kx + kw - cancel_from_right)) $button_y click 1
aside
back=$(e2e_shot_matching "$opened" back $E2E_PAGE)
read -r changed box <<<"$(e2e_py diff "$opened" "$back" $E2E_PAGE)"
[ "$changed" = 0 ] || fail "after the strip's Cancel $changed pixels differ from the opened page, in $box" || return 1
e2e_quit_unsaved
