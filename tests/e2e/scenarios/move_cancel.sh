# The move tool (V) drags the layer and the page shows it moved; Esc drops the pending move and
# the page is as it was before the drag.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
blank=$(e2e_dump blank)
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
xdotool mousemove $((cx + 200)) $((cy + 200))
stroke=$(e2e_shot_changed "$blank" stroke $E2E_CANVAS)

e2e_key v
sleep 0.3
e2e_drag "$cx" "$cy" "$cx" $((cy + 80))
xdotool mousemove $((cx + 200)) $((cy + 200))
# A loaded machine may take a while to repaint: each picture is waited for.
ink_below() { [ "$(e2e_py run "$1" "$cx" $((cy + 80)) 0 1)" -gt 0 ]; }
moved=$(e2e_shot_when moved ink_below)
[ "$(e2e_py run "$moved" "$cx" $((cy + 80)) 0 1)" -gt 0 ] || fail "no ink 80 px below after the move" || return 1
# The ink shows moved while the button is still down too: give a loaded machine time to take the
# release before the Esc, which is meant for the pending move after it.
sleep 1

# Straight to the focused canvas: focusing the main window again can pass through an inactive
# program under a bare X server, and the program commits a pending move when it is deactivated.
xdotool key --clearmodifiers Escape
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" cancelled $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Esc $changed pixels differ from before the move, in $box" || return 1
e2e_quit_unsaved
