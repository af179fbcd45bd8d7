# limit: 180
# A transform of a selected part is one step on the page. Two strokes, one above the other; the
# rectangle selection (M) round the upper one; Ctrl+T shows the transform panel at the canvas's foot;
# its rotate-right button turns the part by 15 degrees and Apply writes it into the page: the
# upper stroke's ink box grows taller about the same centre, and not a pixel of the lower stroke
# changes. Ctrl+Z gives back the page as it was before the transform.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
# At 100 %, where a screen pixel is a page pixel; the zoom keeps the page centre in place.
for _ in 1 2 3; do
  e2e_key ctrl+semicolon
  sleep 0.4
done
# Strokes of 60 px: turned by 15 degrees they stay inside the selection drawn round them.
e2e_drag $((cx - 30)) $((cy - 60)) $((cx + 30)) $((cy - 60))
e2e_drag $((cx - 30)) $((cy + 60)) $((cx + 30)) $((cy + 60))
xdotool mousemove $((cx + 200)) $((cy + 200))
read -r kx ky kw kh <<<"$E2E_CANVAS"
# The strokes lie on either side of the page centre's row.
upper="$kx $ky $kw $((cy - ky))"
lower="$kx $cy $kw $((ky + kh - cy))"
both_strokes() { [ "$(e2e_py ink "$1" $upper)" != none ] && [ "$(e2e_py ink "$1" $lower)" != none ]; }
e2e_shot_when strokes both_strokes >/dev/null
strokes=$(e2e_shot_settled strokes $E2E_CANVAS)
read -r ix iy iw ih <<<"$(e2e_py ink "$strokes" $upper)"
[ -n "$ih" ] || fail "no upper stroke on the page" || return 1
[ "$(e2e_py ink "$strokes" $lower)" != none ] || fail "no lower stroke on the page" || return 1

# The selection 20 px round the upper stroke; the ink is measured 3 px inside it, clear of the ants.
e2e_key m
sleep 0.3
e2e_drag $((ix - 20)) $((iy - 20)) $((ix + iw + 20)) $((iy + ih + 20))
xdotool mousemove $((cx + 200)) $((cy + 200))
inside="$((ix - 17)) $((iy - 17)) $((iw + 34)) $((ih + 34))"
# The ants along the selection's top edge (they march: the shot is not waited still).
ants() { e2e_differs "$strokes" $((ix - 22)) $((iy - 22)) $((iw + 44)) 5 "$1"; }
selected=$(e2e_shot_when selected ants)
[ "$(e2e_py ink "$selected" $inside)" = "$ix $iy $iw $ih" ] || fail "the selection changed the stroke" || return 1

e2e_begin_transform "$selected" || return 1
xdotool mousemove --sync $((kx + kw - rotate_right_from_right)) $button_y click 1
sleep 0.5
xdotool mousemove --sync $((kx + kw - apply_from_right)) $button_y click 1
xdotool mousemove $((cx + 200)) $((cy + 200))
e2e_shot_matching "$selected" applied $strip >/dev/null
applied=$(e2e_shot_settled applied $E2E_CANVAS)
[ "$(e2e_py diff "$selected" "$applied" $strip | cut -d' ' -f1)" = 0 ] || fail "the panel stayed after Apply" || return 1

read -r jx jy jw jh <<<"$(e2e_py ink "$applied" $inside)"
[ -n "$jh" ] || fail "the upper stroke is gone after Apply" || return 1
[ "$jh" -gt $((ih + 8)) ] || fail "the upper stroke did not turn: $ix $iy $iw $ih became $jx $jy $jw $jh" || return 1
centre_off() { echo $(((2 * $1 + $2) - (2 * $3 + $4))); }
for d in "$(centre_off "$jx" "$jw" "$ix" "$iw")" "$(centre_off "$jy" "$jh" "$iy" "$ih")"; do
  [ "${d#-}" -le 4 ] || fail "the turned stroke's centre moved: $ix $iy $iw $ih became $jx $jy $jw $jh" || return 1
done
read -r changed box <<<"$(e2e_py diff "$selected" "$applied" $lower)"
[ "$changed" = 0 ] || fail "the transform changed $changed pixels of the lower stroke, in $box" || return 1

e2e_key ctrl+z
sleep 0.5
for region in "$inside" "$lower"; do
  read -r changed box <<<"$(e2e_py diff "$selected" "$(e2e_shot_matching "$selected" undone $region)" $region)"
  [ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from before the transform, in $box" || return 1
done
e2e_quit_unsaved
