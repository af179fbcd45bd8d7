# limit: 150
# A page saved as "page.wqm" and opened again from the command line shows the same pixels, and
# heads the recent files (its folder the recent folders) in config.xml after Quit.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) $((cy + 50))
e2e_save_as "$E2E_WORK/page.wqm" || return 1
saved=$(e2e_shot saved)
canvas=$E2E_CANVAS
e2e_quit || return 1

e2e_start "$E2E_WORK/page.wqm" || return 1
read -r changed box <<<"$(e2e_py diff "$saved" "$(e2e_shot_matching "$saved" reopened $canvas)" $canvas)"
[ "$changed" = 0 ] || fail "the reopened page differs from the saved one in $changed pixels, in $box" || return 1
e2e_quit || return 1

e2e_check_recent "$E2E_WORK/page.wqm"
