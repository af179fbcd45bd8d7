# limit: 180
# Filter > Draw > Radial Lines, reached by the Japanese menu's accelerators (Alt+L, D, C) on a new
# page: the dialog titled "集中線" opens and Enter paints the focus lines in black: ink along each
# of the page's four edges, none in the box around the page centre where the lines point. Ctrl+Z
# gives the blank page back, and Ctrl+Y the lines: OK left them in the page, not only on screen.
e2e_write_japanese_config
e2e_start || return 1
e2e_new_page || return 1
before=$(e2e_shot before)
read -r px py pw ph <<<"$E2E_PAGE"
bw=$((pw / 20))
bh=$((ph / 20))
# The bands along the top, bottom, left and right edges, and the box around the centre.
bands=("$px $py $pw $bh" "$px $((py + ph - bh)) $pw $bh" "$px $py $bw $ph" "$((px + pw - bw)) $py $bw $ph")
centre="$((px + pw * 3 / 8)) $((py + ph * 3 / 8)) $((pw / 4)) $((ph / 4))"
for band in "${bands[@]}" "$centre"; do
  [ "$(e2e_py ink "$before" $band)" = none ] || fail "the new page already has ink in $band" || return 1
done

e2e_key alt+l
sleep 0.4
xdotool key d
sleep 0.3
xdotool key c
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "集中線" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Off the page, so that the screen shows the whole page once the dialog is gone.
xdotool windowmove "$dialog" 960 640
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key Return
gone() { # waits up to 20 s for the dialog $1 to close (OK paints the lines first)
  local i
  for i in $(seq 1 200); do
    e2e_dialog_ids | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "the dialog is still open"
}
gone "$dialog" || return 1

# Every band inked and the centre clear, polled while the canvas is painted.
painted() {
  local band
  for band in "${bands[@]}"; do
    [ "$(e2e_py ink "$1" $band)" != none ] || return 1
  done
  [ "$(e2e_py ink "$1" $centre)" = none ]
}
for i in $(seq 1 80); do
  lines=$(e2e_shot lines)
  painted "$lines" && break
  sleep 0.25
done
for band in "${bands[@]}"; do
  [ "$(e2e_py ink "$lines" $band)" != none ] || fail "no lines along the page edge in $band" || return 1
done
[ "$(e2e_py ink "$lines" $centre)" = none ] ||
  fail "ink at the page centre: $(e2e_py ink "$lines" $centre)" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the blank page, in $box" || return 1
# The lines again from the undo history: OK recorded them (the shot above may still show the
# preview, drawn at the view's scale).
e2e_key ctrl+y
for i in $(seq 1 80); do
  redone=$(e2e_shot redone)
  painted "$redone" && break
  sleep 0.25
done
painted "$redone" || fail "Ctrl+Y does not bring the lines back" || return 1
e2e_quit_unsaved
