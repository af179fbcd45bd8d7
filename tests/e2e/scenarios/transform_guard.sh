# limit: 240
# Keys of commands greyed while a transform is open do nothing to the page. A stroke, Ctrl+C, then
# Ctrl+T and the strip's rotate-right button: the stroke floats turned. Ins (Fill), Del (Clear),
# Ctrl+V (Paste), Ctrl+Alt+I (Image Size), Ctrl+S (Save) and Ctrl+W (Close) each open no dialog
# and leave the screen as it was. The strip's Cancel puts the stroke back; Ctrl+Z then gives the
# blank page (no step was recorded under the transform) and Ctrl+Y the stroke.
# Quit with a turned transform open asks "Apply Transform?" in a message box: Escape (Cancel)
# keeps the program and the transform; the next Quit, answered No, cancels it and goes on to
# "Save before closing?", whose No ends the program.
e2e_start || return 1
e2e_stroked_new_page || return 1
[ "$(e2e_py ink "$stroke" $E2E_CANVAS)" != none ] || fail "no stroke on the page" || return 1
e2e_key ctrl+c

# Ctrl+T and a turn of the floating stroke; sets floating to the shot named $1 of it.
begin_turned() {
  e2e_begin_transform "$stroke" || return 1
  xdotool mousemove --sync $((kx + kw - rotate_right_from_right)) $button_y click 1
  xdotool mousemove $((cx + 200)) $((cy + 200))
  # Above the strip, the stroke turned; then the whole canvas at rest.
  e2e_shot_changed "$stroke" "$1" "$kx" "$ky" "$kw" $((kh - 64)) >/dev/null
  floating=$(e2e_shot_settled "$1" $E2E_CANVAS)
}
begin_turned floating || return 1
[ "$(e2e_py diff "$stroke" "$floating" $E2E_CANVAS | cut -d' ' -f1)" -gt 0 ] ||
  fail "the rotate button did not turn the floating stroke" || return 1

for key in Insert Delete ctrl+v ctrl+alt+i ctrl+s ctrl+w; do
  e2e_key "$key"
  sleep 0.8
  dialog=$(e2e_dialog_ids)
  if [ -n "$dialog" ]; then
    title=$(xdotool getwindowname "${dialog##*$'\n'}")
    fail "$key under the open transform opened \"$title\"" || return 1
  fi
  read -r changed box <<<"$(e2e_py diff "$floating" "$(e2e_shot "after-$key")" $E2E_CANVAS)"
  [ "$changed" = 0 ] || fail "$key under the open transform changed $changed pixels, in $box" || return 1
done

xdotool mousemove --sync $((kx + kw - cancel_from_right)) $button_y click 1
xdotool mousemove $((cx + 200)) $((cy + 200))
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" cancelled $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Cancel $changed pixels differ from the stroke, in $box" || return 1
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$blank" "$(e2e_shot_matching "$blank" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Ctrl+Z after Cancel is not the blank page: $changed pixels differ, in $box" || return 1
e2e_key ctrl+y
read -r changed box <<<"$(e2e_py diff "$stroke" "$(e2e_shot_matching "$stroke" redone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Ctrl+Y did not bring the stroke back: $changed pixels differ, in $box" || return 1

# Quit asks about the turned transform; Cancel keeps everything.
begin_turned floating-again || return 1
e2e_key alt+f
sleep 0.3
e2e_key "$(e2e_quit_key)"
box=$(e2e_find_window '^Tolvex\+$') || return 1
xdotool windowfocus --sync "$box"
xdotool key Escape
e2e_wait_gone '^Tolvex\+$' || return 1
kill -0 "$E2E_PID" 2>/dev/null || fail "Cancel to \"Apply Transform?\" ended the program" || return 1
read -r changed box <<<"$(e2e_py diff "$floating" "$(e2e_shot_matching "$floating" kept $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "Cancel to \"Apply Transform?\" changed $changed pixels, in $box" || return 1
e2e_quit_unsaved
