# limit: 240
# Filter > Draw > Japanese Pattern on a new page at 100 %, reached by the Japanese menu's
# accelerators (Alt+L, D, J): the dialog titled "和柄" opens on its first pattern, the wave fans at
# size 32, and previews them on the canvas; Enter fills the layer: the canvas repeats every 64
# pixels across and 32 down (and not every 32 across), black fans on white. Ctrl+Z twice (the
# fill's step, then the filter's) gives the blank page back.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1
for _ in 1 2 3; do
  e2e_key ctrl+semicolon
  sleep 0.4
done
read -r cx cy <<<"$(e2e_page_centre)"
# Off the canvas, so that no brush outline lies over the sample.
xdotool mousemove 5 5
sleep 0.3

# The sample: 300 x 200 screen pixels above and left of the page centre, away from the dialog.
sx=$((cx - 400))
sy=$((cy - 300))
# Pixels of the sample at (sx, sy) that differ from the sample moved by ($2, $3) in shot $1.
moved_diff() {
  local a="$E2E_WORK/shots/sample_a.png" b="$E2E_WORK/shots/sample_b.png"
  convert "$1" -crop "300x200+$sx+$sy" +repage "$a"
  convert "$1" -crop "300x200+$((sx + $2))+$((sy + $3))" +repage "$b"
  e2e_py diff "$a" "$b" | cut -d' ' -f1
}
# Has shot $1 the pattern over the sample: periodic by 64 across and 32 down, not by 32 across.
patterned() {
  [ "$(moved_diff "$1" 64 0)" = 0 ] && [ "$(moved_diff "$1" 0 32)" = 0 ] &&
    [ "$(moved_diff "$1" 32 0)" -gt 1000 ]
}
# The page repaints after the zoom steps on its own time: the blank page once it shows plain.
plain() { [ "$(moved_diff "$1" 32 0)" = 0 ]; }
# At 100 % the checkerboard's squares are 8 px: moved by 8 the sample differs (at 50 % it would
# not).
at_full_size() { plain "$1" && [ "$(moved_diff "$1" 8 0)" != 0 ]; }
before=$(e2e_shot_when before at_full_size)
plain "$before" || fail "the blank page is not plain over the sample" || return 1

e2e_key alt+l
sleep 0.4
xdotool key d
sleep 0.3
xdotool key j
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "和柄" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Below and right of the sample, so that the canvas shows the preview.
xdotool windowmove "$dialog" $((cx + 100)) $((cy + 100))
xdotool windowfocus --sync "$dialog"
preview=$(e2e_shot_when preview patterned)
patterned "$preview" || fail "the canvas shows no pattern under the open dialog" || return 1

xdotool key Return
for _ in $(seq 1 200); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
! e2e_dialog_ids | grep -qx "$dialog" || fail "the dialog is still open" || return 1
# The canvas keeps showing the preview while OK fills the layer; the fill is done once the layer
# window beside the canvas (its thumbnail, the undo memory) has changed as well.
beside_changed() {
  local all canvas
  all=$(e2e_py diff "$before" "$1" | cut -d' ' -f1)
  canvas=$(e2e_py diff "$before" "$1" $E2E_CANVAS | cut -d' ' -f1)
  [ "$all" -gt "$canvas" ]
}
tries=0
while :; do
  filled=$(e2e_shot_when filled patterned)
  beside_changed "$filled" && break
  tries=$((tries + 1))
  [ "$tries" -ge 80 ] && break
  sleep 0.25
done
beside_changed "$filled" || fail "the layer window did not change after OK" || return 1
patterned "$filled" || fail "no repeating pattern on the canvas after OK" || return 1
# Black fans on white.
colours=$(convert "$filled" -crop "300x200+$sx+$sy" +repage -format %k info:)
dark=$(e2e_py ink "$filled" "$sx" "$sy" 300 200)
[ "$dark" != none ] || fail "the pattern has no black" || return 1
[ "$colours" -gt 2 ] || fail "the fans have no anti-aliased edges ($colours colours)" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
sleep 0.3
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z twice $changed pixels differ from the blank page, in $box" || return 1
e2e_quit_unsaved
