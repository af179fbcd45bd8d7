# Under an English locale the File menu reads "File" and "New..."; with config.xml's "LangIndex"
# set to Japanese it reads "ファイル(F)". The menu is opened by the accelerator of the caption it
# shows, and its screenshot differs between the two languages where the captions stand.
e2e_start || return 1
e2e_key alt+f
sleep 0.5
english=$(e2e_shot english)
e2e_key Escape
sleep 0.3
e2e_quit || return 1

e2e_write_japanese_config
e2e_start || return 1
e2e_key alt+f
sleep 0.5
japanese=$(e2e_shot japanese)
e2e_key Escape
sleep 0.3
# The menu bar's first caption and the open File menu: English is narrower than "ファイル(F)".
read -r changed _ <<<"$(e2e_py diff "$english" "$japanese" 0 0 400 200)"
[ "${changed:-0}" -gt 50 ] || fail "the menus look the same in English and Japanese ($changed pixels)" || return 1
e2e_quit
