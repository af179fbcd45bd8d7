# limit: 150
# The move tool (V) drags the layer 60 px right at 100 %: the stroke shows exactly 60 px right,
# nothing of it left where it was; Ctrl+Z (which commits the move first) gives back the picture
# before the drag, Ctrl+Y the moved one.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
e2e_key v
sleep 0.3
before=$(e2e_shot before)
read -r ix0 iy0 iw0 ih0 <<<"$(e2e_py ink "$before" $E2E_CANVAS)"
[ -n "$ih0" ] || fail "no stroke on the page" || return 1

e2e_drag $((cx - 100)) $((cy + 100)) $((cx - 40)) $((cy + 100))
xdotool mousemove $((cx + 200)) $((cy + 200))
# A loaded machine may take a while to repaint.
moved_on() { [ "$(e2e_py ink "$1" $E2E_CANVAS | cut -d' ' -f1)" = $((ix0 + 60)) ]; }
moved=$(e2e_shot_when moved moved_on)
read -r ix1 iy1 iw1 ih1 <<<"$(e2e_py ink "$moved" $E2E_CANVAS)"
[ "$ix1 $iy1 $iw1 $ih1" = "$((ix0 + 60)) $iy0 $iw0 $ih0" ] ||
  fail "the stroke went from $ix0 $iy0 $iw0 $ih0 to $ix1 $iy1 $iw1 $ih1" || return 1
[ "$(e2e_py ink "$moved" "$ix0" "$iy0" 60 "$ih0")" = none ] || fail "ink is left where the stroke began" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from before the move, in $box" || return 1
e2e_key ctrl+y
read -r changed box <<<"$(e2e_py diff "$moved" "$(e2e_shot_matching "$moved" redone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Y $changed pixels differ from the moved picture, in $box" || return 1
e2e_quit_unsaved
