# limit: 150
# A right drag across a drawn line clears the crossing only; so does a drag with Z held, and
# after Z is released a drag draws again.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
blank=$(e2e_shot blank)
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
line=$(e2e_shot_changed "$blank" line $E2E_CANVAS)

# Checks that a vertical drag at x changed the line only where it crossed it, back to the blank
# page: crossing_cleared <before> <after> <x> <what>
crossing_cleared() {
  local changed box bx by bw bh
  [ "$(e2e_py pixel "$2" "$3" "$cy")" = "$(e2e_py pixel "$blank" "$3" "$cy")" ] ||
    fail "$4: the crossing at ($3, $cy) is not the blank page again" || return 1
  read -r changed box <<<"$(e2e_py diff "$1" "$2" $E2E_CANVAS)"
  read -r bx by bw bh <<<"$box"
  [ "$changed" -gt 0 ] && [ "$bx" -ge $(($3 - 15)) ] && [ $((bx + bw)) -le $(($3 + 15)) ] &&
    [ "$by" -ge $((cy - 15)) ] && [ $((by + bh)) -le $((cy + 15)) ] ||
    fail "$4 changed $changed pixels in $box, not just the crossing at ($3, $cy)" || return 1
  # The rest of the line stays ink.
  [ "$(e2e_py run "$2" $(($3 - 30)) "$cy" 0 1)" -gt 0 ] && [ "$(e2e_py run "$2" $(($3 + 30)) "$cy" 0 1)" -gt 0 ] ||
    fail "$4 took the line away beside the crossing" || return 1
}

e2e_drag "$cx" $((cy - 60)) "$cx" $((cy + 60)) 3
right=$(e2e_shot_changed "$line" right $E2E_CANVAS)
crossing_cleared "$line" "$right" "$cx" "the right drag" || return 1

xdotool keydown z
sleep 0.3
e2e_drag $((cx + 50)) $((cy - 60)) $((cx + 50)) $((cy + 60))
xdotool keyup z
held=$(e2e_shot_changed "$right" z_held $E2E_CANVAS)
crossing_cleared "$right" "$held" $((cx + 50)) "the drag with Z held" || return 1

e2e_drag $((cx - 50)) $((cy - 60)) $((cx - 50)) $((cy + 60))
drawn=$(e2e_shot_changed "$held" z_released $E2E_CANVAS)
for y in $((cy - 50)) $((cy + 50)); do
  [ "$(e2e_py run "$drawn" $((cx - 50)) "$y" 1 0)" -gt 0 ] ||
    fail "after Z was released the drag drew nothing at ($((cx - 50)), $y)" || return 1
done
e2e_quit_unsaved
