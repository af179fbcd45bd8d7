# limit: 150
# The Select menu on a rectangle selection: Ctrl+Shift+I inverts it (the tint of what lies
# outside the selection moves inside the rectangle), Ctrl+A selects the whole page (no tint),
# Ctrl+D deselects (the canvas as it was before any selection), and Select > From Layer Image
# (Alt+S, L) selects the stroke's pixels, so that the page around them is tinted.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
plain=$(e2e_shot plain)
inside="$cx $((cy + 80))"
outside="$((cx - 300)) $((cy + 250))"
# Whether the point's colour differs from the plain page's: 1 tinted, 0 not.
tinted() { # shot x y
  local a b
  a=$(e2e_py pixel "$plain" "$2" "$3")
  b=$(e2e_py pixel "$1" "$2" "$3")
  [ "$a" != "$b" ] && echo 1 || echo 0
}
expect() { # step shot inside-tinted outside-tinted
  local i o
  i=$(tinted "$2" $inside)
  o=$(tinted "$2" $outside)
  [ "$i$o" = "$3$4" ] || fail "$1: inside tinted $i, outside tinted $o; wanted $3 and $4"
}
# Whether the shot $3 has the inside tinted $1 and the outside $2 (a check for e2e_shot_when).
tints_are() { [ "$(tinted "$3" $inside)$(tinted "$3" $outside)" = "$1$2" ]; }

e2e_key m
sleep 0.3
e2e_drag $((cx - 100)) $((cy + 20)) $((cx + 100)) $((cy + 150))
xdotool mousemove $((cx + 250)) $((cy - 250))
expect "a rectangle selection" "$(e2e_shot_when rect tints_are 0 1)" 0 1 || return 1

e2e_key ctrl+shift+i
expect "Ctrl+Shift+I" "$(e2e_shot_when inverted tints_are 1 0)" 1 0 || return 1

e2e_key ctrl+a
expect "Ctrl+A" "$(e2e_shot_when all tints_are 0 0)" 0 0 || return 1

e2e_key ctrl+d
read -r changed box <<<"$(e2e_py diff "$plain" "$(e2e_shot_matching "$plain" cleared $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+D $changed pixels differ from the page before, in $box" || return 1

e2e_key alt+s
sleep 0.5
xdotool key l
expect "Select > From Layer Image" "$(e2e_shot_when from_layer tints_are 1 1)" 1 1 || return 1
e2e_quit_unsaved
