# File > Save As "page.png" writes a picture ImageMagick reads with its alpha; Save As
# "page.wqm" writes a packed document; with AutoBackup a second save keeps the first file in
# "_backup_"; File > Close of an edited page asks "Save before closing?" and No closes it.
e2e_write_config <<'XML'
    <MainWindow>
        <AutoBackup type="bool" value="true" />
    </MainWindow>
XML
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"

e2e_save_as "$E2E_WORK/page.png" '^(エクスポート設定|Export Settings)' || return 1
[ "$(identify -format '%w %h %[channels]' "$E2E_WORK/page.png")" = "2000 2000 srgba" ] ||
  fail "page.png is $(identify -format '%w %h %[channels]' "$E2E_WORK/page.png")" || return 1
# The stroke across the page's middle is opaque ink, a far corner transparent.
[ "$(convert "$E2E_WORK/page.png" -format '%[pixel:p{1000,1000}]' info:)" = "srgba(0,0,0,1)" ] ||
  fail "the stroke in page.png is $(convert "$E2E_WORK/page.png" -format '%[pixel:p{1000,1000}]' info:)" || return 1
[ "$(convert "$E2E_WORK/page.png" -format '%[fx:p{40,40}.a]' info:)" = 0 ] ||
  fail "a far pixel of page.png is not transparent" || return 1

# The packed document.
e2e_save_as "$E2E_WORK/page.wqm" || return 1
e2e_check_wqm "$E2E_WORK/page.wqm" || return 1
cp "$E2E_WORK/page.wqm" "$E2E_WORK/first.wqm"
saved=$(e2e_shot saved)
[ ! -e "$E2E_WORK/_backup_" ] || fail "the first save made a backup" || return 1

# Another stroke, saved in place (Ctrl+S): the first file goes to the backup folder.
e2e_drag "$cx" $((cy - 100)) "$cx" $((cy + 100))
e2e_key ctrl+s
backed_up() { [ -n "$(ls "$E2E_WORK/_backup_" 2>/dev/null)" ]; }
e2e_until backed_up
e2e_wait_file "$E2E_WORK/_backup_/$(ls "$E2E_WORK/_backup_" 2>/dev/null | head -1)" || return 1
saved_again() { ! cmp -s "$E2E_WORK/first.wqm" "$E2E_WORK/page.wqm"; }
e2e_until saved_again
e2e_wait_file "$E2E_WORK/page.wqm" || return 1
backups=$(ls "$E2E_WORK/_backup_" 2>/dev/null)
[ "$(echo "$backups" | grep -cE '^page_[0-9]{8}-[0-9]{4}-[0-9]{2}\.wqm$')" = 1 ] ||
  fail "the backup folder holds \"$backups\"" || return 1
cmp -s "$E2E_WORK/first.wqm" "$E2E_WORK/_backup_/$backups" || fail "the backup differs from the first file" || return 1
e2e_check_wqm "$E2E_WORK/page.wqm" || return 1
cmp -s "$E2E_WORK/first.wqm" "$E2E_WORK/page.wqm" && fail "the second save left page.wqm as it was" && return 1
cp "$E2E_WORK/page.wqm" "$E2E_WORK/second.wqm"

# A third stroke, then File > Close (Ctrl+W): the question, answered No, closes the page.
e2e_drag $((cx - 100)) $((cy - 100)) $((cx + 100)) $((cy + 100))
e2e_key ctrl+w
prompt=$(e2e_dialog) || return 1
sleep 0.3
e2e_shot close_prompt >/dev/null
[ "$(xdotool getwindowname "$prompt")" = "Tolvex+" ] || fail "the close asked \"$(xdotool getwindowname "$prompt")\"" || return 1
e2e_answer n || return 1
e2e_wait_gone '^Tolvex\+$' || return 1
no_canvas() { [ "$(e2e_py area "$1" $E2E_OUTSIDE 60)" = none ]; }
closed=$(e2e_shot_when closed no_canvas)
[ "$(e2e_py area "$closed" $E2E_OUTSIDE 60)" = none ] || fail "the page is still shown" || return 1
cmp -s "$E2E_WORK/page.wqm" "$E2E_WORK/second.wqm" || fail "No saved the page" || return 1
e2e_quit
