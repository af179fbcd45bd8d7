# limit: 300
# Keys typed while a long edit runs are not lost: on a 5000 x 5000 page, B and X pressed the
# moment the gradient tool's (Shift+G) drag is released still choose the brush and swap the
# colours once the gradient is done, so the next drag draws a thin line instead of another
# gradient. The same for
# keys typed into the progress window of a filter: with G's fill tool chosen, B typed while
# Filter > Draw > Cloud (Alt+L, D, L, OK to its question about the page's size) runs chooses the
# brush once the cloud is done.
convert -size 5000x5000 xc:white PNG32:"$E2E_WORK/big.png"
e2e_write_japanese_config
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key shift+g
sleep 0.3
xdotool mousemove $((cx - 150)) $((cy - 200))
sleep 0.2
xdotool mousedown 1
sleep 0.05
for i in $(seq 1 20); do
  xdotool mousemove --sync $((cx - 150 + 15 * i)) $((cy - 200 + 20 * i))
  sleep 0.01
done
xdotool mouseup 1 key b key x
# However long the gradient takes on this machine: until it shows, then the keys' moment. The
# pixel looked at lies off the drag's line, which the tool shows through the centre at once.
painted() { [ "$(e2e_py pixel "$1" $((cx - 150)) $((cy + 100)))" != ffffff ]; }
painted "$(e2e_shot_when gradient painted)" || fail "the gradient never showed" || return 1
e2e_wait_no_progress
graded=$(e2e_shot_settled graded $E2E_PAGE)
# Drags a line at height $1 over the page shown in shot $2: the brush draws it, and nothing far
# above changes (as another gradient or a fill would).
brush_draws_at() {
  local y=$1 before=$2 drawn changed box
  e2e_drag $((cx - 60)) "$y" $((cx + 60)) "$y"
  e2e_wait_no_progress || return 1
  drawn=$(e2e_shot_changed "$before" drawn $E2E_PAGE)
  read -r changed _ <<<"$(e2e_py diff "$before" "$drawn" $((cx - 50)) $((y - 10)) 100 20)"
  [ "$changed" != 0 ] || fail "no brush line where the drag went" || return 1
  set -- $E2E_PAGE
  read -r changed box <<<"$(e2e_py diff "$before" "$drawn" "$1" "$2" "$3" $(($4 / 3)))"
  [ "$changed" = 0 ] || fail "the drag changed $changed pixels far above it ($box): the keys were lost"
}
brush_draws_at $((cy + 100)) "$graded" || return 1

e2e_key g
sleep 0.3
e2e_key alt+l
sleep 0.4
xdotool key d
sleep 0.3
xdotool key l
e2e_answer Return || return 1
progress=$(e2e_find_window "$E2E_PROGRESS" 200) || fail "Cloud on a big page showed no progress window" ||
  return 1
xdotool key b
e2e_wait_no_progress || return 1
brush_draws_at $((cy + 160)) "$(e2e_shot_settled clouded $E2E_PAGE)" || return 1
e2e_quit_unsaved
