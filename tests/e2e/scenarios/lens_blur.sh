# limit: 240
# Filter > Blur > Lens Blur by the Japanese menu's accelerators (Alt+L, B, L): the dialog titled
# "レンズぼかし" opens; two PageUps widen the radius to 3 and, once the sliders rest, the canvas
# shows the blur under the open dialog; Enter blurs the layer: ink spreads 2 px beside the stroke
# while the page 100 px away keeps its pixels. Ctrl+Z gives the stroke back as it was.
e2e_write_japanese_config
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
before=$(e2e_shot before)
read -r ix iy iw ih <<<"$(e2e_py ink "$before" $E2E_CANVAS)"
[ "${iw:-0}" -gt 40 ] || fail "no stroke to blur (ink box '$ix $iy $iw $ih')" || return 1
mx=$((ix + iw / 2))
near=$((iy - 2))
far=$((iy - 100))
darker() { # is the pixel at ($2, $3) of shot $1 darker than in the shot before?
  local a b
  a=$(e2e_py pixel "$before" "$2" "$3")
  b=$(e2e_py pixel "$1" "$2" "$3")
  [ $((0x${b:2:2})) -lt $((0x${a:2:2})) ]
}
# A screenshot named $1 taken once the pixel 2 px above the stroke has darkened, or after some ten
# seconds (a sanitised build on a loaded machine takes its time).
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

e2e_key alt+l
sleep 0.4
xdotool key b
sleep 0.3
xdotool key l
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "レンズぼかし" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Out of the way of the stroke, so that the canvas shows the preview.
xdotool windowmove "$dialog" 1150 760
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Prior Prior
preview=$(shot_darker preview)
darker "$preview" "$mx" "$near" || fail "the preview shows no blur 2 px above the stroke" || return 1
# The canvas shows the blur from the preview on; the layer has it only once the filter has run
# under its progress window, which takes every key meanwhile (a Ctrl+Z then is lost). The
# navigator's history line names the filter when it is done.
navigator=$(e2e_navigator) || return 1
filtered() { # has the navigator changed since the preview, with the blur beside the stroke?
  [ "$(e2e_py diff "$preview" "$1" $navigator)" != "0 none" ] && darker "$1" "$mx" "$near"
}
xdotool key Return
blurred=$(e2e_shot_when blurred filtered)
filtered "$blurred" || fail "no blur 2 px above the stroke, or no filter in the history, after OK" || return 1
e2e_dialog_ids | grep -qx "$dialog" && fail "the dialog is still open" && return 1
[ "$(e2e_py pixel "$blurred" "$mx" "$far")" = "$(e2e_py pixel "$before" "$mx" "$far")" ] ||
  fail "the page 100 px above the stroke changed" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1
e2e_quit_unsaved
