# limit: 240
# Filter > Blur > Gaussian Blur, reached by the Japanese menu's accelerators (Alt+L, B, G): the
# dialog titled "ガウスぼかし" opens; two PageUps widen the radius and, once the slider rests, the
# canvas shows the blur under the open dialog; Enter blurs the layer: ink spreads 4 px beside the
# stroke while the page 100 px away keeps its pixels. Ctrl+Z gives the stroke back as it was;
# Ctrl+F (Last Filter) opens the dialog again at the radius chosen, and Escape changes nothing.
e2e_write_japanese_config
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
before=$(e2e_shot before)
read -r ix iy iw ih <<<"$(e2e_py ink "$before" $E2E_CANVAS)"
[ "${iw:-0}" -gt 40 ] || fail "no stroke to blur (ink box '$ix $iy $iw $ih')" || return 1
mx=$((ix + iw / 2))
near=$((iy - 4))
far=$((iy - 100))
darker() { # is the pixel at ($2, $3) of shot $1 darker than in the shot before?
  local a b
  a=$(e2e_py pixel "$before" "$2" "$3")
  b=$(e2e_py pixel "$1" "$2" "$3")
  [ $((0x${b:2:2})) -lt $((0x${a:2:2})) ]
}
# A screenshot named $1 taken once the pixel 4 px above the stroke has darkened, or after some ten
# seconds (the blur of a sanitised build on a small machine takes its time).
shot_darker() {
  local path tries=0
  while :; do
    path=$(e2e_shot "$1")
    darker "$path" "$mx" "$near" && break
    tries=$((tries + 1))
    [ "$tries" -ge 40 ] && break
    sleep 0.25
  done
  echo "$path"
}
gone() { # waits up to 20 s for the dialog $1 to close (OK blurs the layer first)
  local i
  for i in $(seq 1 200); do
    e2e_dialog_ids | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "the dialog is still open"
}

open_gauss() {
  e2e_key alt+l
  sleep 0.4
  xdotool key b
  sleep 0.3
  xdotool key g
  dialog=$(e2e_dialog) || return 1
  [ "$(xdotool getwindowname "$dialog")" = "ガウスぼかし" ] ||
    fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
  # Out of the way of the stroke, so that the canvas shows the preview.
  xdotool windowmove "$dialog" 1150 760
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
}

open_gauss || return 1
xdotool key Prior Prior
# The preview waits for the slider to rest for half a second.
sleep 1
preview=$(shot_darker preview)
darker "$preview" "$mx" "$near" || fail "the preview shows no blur 4 px above the stroke" || return 1
xdotool key Return
gone "$dialog" || return 1
blurred=$(shot_darker blurred)
darker "$blurred" "$mx" "$near" || fail "no blur 4 px above the stroke after OK" || return 1
[ "$(e2e_py pixel "$blurred" "$mx" "$far")" = "$(e2e_py pixel "$before" "$mx" "$far")" ] ||
  fail "the page 100 px above the stroke changed" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1

# Last Filter reopens the dialog at the radius chosen: the dialog looks as it did at OK.
e2e_key ctrl+f
again=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$again")" = "ガウスぼかし" ] || fail "Ctrl+F opened \"$(xdotool getwindowname "$again")\"" || return 1
xdotool windowmove "$again" 1150 760
xdotool windowfocus --sync "$again"
read -r dw dh <<<"$(xdotool getwindowgeometry "$again" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
reopened=$(e2e_shot_matching "$preview" reopened 1150 760 "$dw" "$dh")
read -r changed box <<<"$(e2e_py diff "$preview" "$reopened" 1150 760 "$dw" "$dh")"
[ "$changed" = 0 ] || fail "the reopened dialog differs from the one closed with OK ($changed pixels in $box)" || return 1
xdotool key Escape
gone "$again" || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" escaped $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Escape left $changed pixels changed, in $box" || return 1
e2e_quit_unsaved
