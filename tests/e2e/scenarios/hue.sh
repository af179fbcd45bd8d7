# limit: 240
# Hue/Saturation/Value on a red stroke: the foreground is set to red through the colour panel
# ("#FF0000" on the clipboard, taken by the hex text's menu entry Set), a stroke is drawn and
# shown at 100 %; Ctrl+U opens the dialog, Home turns the hue slider to its end (half way round)
# and Enter applies it: the stroke's centre reads cyan, 00ffff. Ctrl+Z gives the red back.
e2e_write_tool_window_config
e2e_start || return 1
colour=$(xdotool search --onlyvisible --name '^(Color|カラー)$' | head -1)
[ -n "$colour" ] || fail "the colour window is not shown" || return 1
printf '#FF0000' | xclip -selection clipboard
# The hex text's menu offers the clipboard's colour; Up from the top reaches its last entry, Set.
e2e_click_in "$colour" 20 130
sleep 0.5
xdotool key Up Return
sleep 0.3
e2e_stroked_page_at_full_size || return 1
before=$(e2e_shot before)
read -r rx ry rw rh <<<"$(e2e_py bbox "$before" $E2E_CANVAS --is ff0000)"
[ "${rw:-0}" -gt 40 ] || fail "no red stroke on the page (box '$rx $ry $rw $rh')" || return 1
mx=$((rx + rw / 2))
my=$((ry + rh / 2))

# Waits up to some twenty seconds for the stroke's centre to read $1; prints the last shot's path.
centre_reads() {
  local path tries=0
  while :; do
    path=$(e2e_shot "$2")
    [ "$(e2e_py pixel "$path" "$mx" "$my")" = "$1" ] && break
    tries=$((tries + 1))
    [ "$tries" -ge 80 ] && break
    sleep 0.25
  done
  echo "$path"
}

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+u
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "Hue Saturation Value" ] ||
  fail "Ctrl+U opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Out of the way of the stroke, so that the canvas shows the preview.
xdotool windowmove "$dialog" 1150 760
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Home
preview=$(centre_reads 00ffff preview)
[ "$(e2e_py pixel "$preview" "$mx" "$my")" = 00ffff ] ||
  fail "the preview shows $(e2e_py pixel "$preview" "$mx" "$my") at the stroke's centre" || return 1
xdotool key Return
for _ in $(seq 1 200); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$dialog" && fail "the dialog is still open" && return 1
cyan=$(centre_reads 00ffff cyan)
[ "$(e2e_py pixel "$cyan" "$mx" "$my")" = 00ffff ] ||
  fail "after Enter the stroke's centre reads $(e2e_py pixel "$cyan" "$mx" "$my")" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
red=$(centre_reads ff0000 undone)
[ "$(e2e_py pixel "$red" "$mx" "$my")" = ff0000 ] ||
  fail "after Ctrl+Z the stroke's centre reads $(e2e_py pixel "$red" "$mx" "$my")" || return 1
read -r changed box <<<"$(e2e_py diff "$before" "$red" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the stroke, in $box" || return 1
e2e_quit_unsaved
