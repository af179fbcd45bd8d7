# A minute after a stroke the page is auto-saved; killed, the program offers the copy at the
# next start ("Recover Auto Saved Image?"), Yes shows the stroke pixel for pixel, and closing it
# unsaved (No) removes the copy.
# limit: 160
settings="$XDG_DATA_HOME/Tolvex++"
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
blank=$(e2e_dump blank)
e2e_drag $((cx - 100)) $((cy + 30)) $((cx + 100)) $((cy - 30))
xdotool mousemove $((cx + 300)) $((cy + 250))
drawn=$(e2e_shot_changed "$blank" drawn $E2E_CANVAS)
canvas=$E2E_CANVAS

# The copy and its backup appear together a minute after the change.
copy= backup=
for _ in $(seq 1 100); do
  copy=$(ls "$settings"/autosave/*/auto_save.wqm 2>/dev/null | head -1)
  backup=$(ls "$settings"/autosave_backup/*.wqm 2>/dev/null | head -1)
  [ -n "$copy" ] && [ -n "$backup" ] && [ -f "$(dirname "$copy")/auto_save_path.xml" ] && break
  sleep 1
done
[ -n "$copy" ] && [ -n "$backup" ] || fail "no auto-saved copy after 100 s: \"$copy\" \"$backup\"" || return 1
id=$(basename "$(dirname "$copy")")
[ "$(basename "$backup")" = "$id.wqm" ] || fail "the backup $backup does not carry the id $id" || return 1
e2e_check_wqm "$copy" || return 1
e2e_check_wqm "$backup" || return 1

kill -9 "$E2E_PID"
wait "$E2E_PID" 2>/dev/null
E2E_PID=

# The next start asks once its main window is first activated.
"$E2E_TOLVEX" >"$E2E_WORK/tolvex2.log" 2>&1 &
E2E_PID=$!
E2E_WINDOW=$(e2e_find_window '^Tolvex\+ \(64bit\)') || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
question=$(e2e_find_window '^Tolvex\+$') || fail "no recovery question at the next start" || return 1
sleep 0.5
e2e_shot question >/dev/null
xdotool windowfocus --sync "$question"
xdotool key y
e2e_wait_gone '^Tolvex\+$' || return 1
# The copy is read after the answer: on a loaded machine the page comes some seconds later.
recovered=$(e2e_shot_matching "$drawn" recovered $canvas)
read -r changed box <<<"$(e2e_py diff "$drawn" "$recovered" $canvas)"
[ "$changed" = 0 ] || fail "the recovered page differs from the drawn one in $changed pixels, in $box" || return 1

# Closed unsaved, the recovered copy goes.
e2e_key ctrl+w
e2e_answer n || return 1
e2e_until test ! -e "$settings/autosave/$id" || fail "the auto-save folder $id is still there" || return 1
e2e_quit
