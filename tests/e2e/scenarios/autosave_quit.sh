# An auto-save never stands in for a save. A picture opened, a stroke, the page auto-saved (its
# copy found in the settings folder); File > Quit still asks "Save before closing?" (a message
# box); No ends the program, the picture on disk is as it was, and the next start offers no
# recovery, for the artist chose to drop the edits.
# limit: 200
settings="$XDG_DATA_HOME/Tolvex++"
convert -size 400x300 xc:white "$E2E_WORK/picture.png"
cp "$E2E_WORK/picture.png" "$E2E_WORK/before.png"
e2e_start "$E2E_WORK/picture.png" || return 1
e2e_wait_opened_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) $((cy + 30)) $((cx + 100)) $((cy - 30))
xdotool mousemove $((cx + 300)) $((cy + 250))

copy=
for _ in $(seq 1 100); do
  copy=$(ls "$settings"/autosave/*/auto_save.wqm 2>/dev/null | head -1)
  [ -n "$copy" ] && [ -f "$(dirname "$copy")/auto_save_path.xml" ] && break
  sleep 1
done
[ -n "$copy" ] || fail "no auto-saved copy after 100 s" || return 1
# The copy is complete once it stops growing.
e2e_wait_file "$copy" || return 1

e2e_key alt+f
sleep 0.3
e2e_key "$(e2e_quit_key)"
prompt=$(e2e_find_window '^Tolvex\+$') || fail "Quit after an auto-save asked nothing" || return 1
sleep 0.3
e2e_shot quit_prompt >/dev/null
xdotool windowfocus --sync "$prompt"
xdotool key n
e2e_wait_exit || return 1
cmp -s "$E2E_WORK/picture.png" "$E2E_WORK/before.png" || fail "No changed the picture on disk" || return 1
[ -z "$(ls "$settings"/autosave/*/auto_save.wqm 2>/dev/null)" ] ||
  fail "the auto-saved copy stayed after No: $(ls "$settings"/autosave/*/auto_save.wqm)" || return 1

"$E2E_TOLVEX" >"$E2E_WORK/tolvex2.log" 2>&1 &
E2E_PID=$!
E2E_WINDOW=$(e2e_find_window '^Tolvex\+ \(64bit\)') || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
sleep 3
xdotool search --onlyvisible --name '^Tolvex\+$' >/dev/null 2>&1 &&
  fail "the next start offered to recover the edits dropped at Quit" && return 1
e2e_quit
