# limit: 120
# Del clears the active layer: the checkerboard of the empty page shows again where the stroke
# was; Ctrl+Z brings the stroke back, the picture as it was after the stroke.
e2e_start || return 1
e2e_new_page || return 1
blank=$(e2e_shot blank)
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 150)) "$cy" $((cx + 150)) "$cy"
xdotool mousemove $((cx + 200)) $((cy + 200))
sleep 0.3
stroke=$(e2e_shot stroke)
[ "$(e2e_py run "$stroke" "$cx" "$cy" 0 1)" -gt 0 ] || fail "no ink under the stroke" || return 1

e2e_key Delete
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" cleared $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Del $changed pixels differ from the empty page, in $box" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1
e2e_quit_unsaved
