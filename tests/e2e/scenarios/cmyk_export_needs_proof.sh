# limit: 150
# File > Rasterize > Export as PSD file in CMYK format, reached by the menu's accelerators
# (Alt+F, I, P), on a new page whose colour management is off: a warning titled "Tolvex+" comes
# up instead of a save dialog; Enter closes it and nothing follows it, no PSD file is written.
e2e_start || return 1
e2e_new_page || return 1
e2e_key alt+f
sleep 0.4
xdotool key i
sleep 0.3
xdotool key p
warning=$(e2e_dialog) || fail "the export showed no warning" || return 1
e2e_shot warning >/dev/null
[ "$(xdotool getwindowname "$warning")" = "Tolvex+" ] ||
  fail "the export opened \"$(xdotool getwindowname "$warning")\", not the warning" || return 1
e2e_answer Return || return 1
e2e_wait_gone '^Tolvex\+$' || return 1
# A save dialog would come at once after the warning on any machine; give it a generous second.
for i in $(seq 1 15); do
  [ -z "$(e2e_dialog_ids)" ] || fail "a dialog followed the warning" || return 1
  sleep 0.1
done
[ -z "$(find "$E2E_WORK" "$HOME" -maxdepth 2 -name '*.psd' 2>/dev/null)" ] || fail "a PSD file was written" || return 1
e2e_quit_unsaved
