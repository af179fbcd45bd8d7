# A page saved with Save As heads the recent files, and its folder the recent folders, that
# config.xml keeps when the program quits.
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
e2e_save_as "$E2E_WORK/page.wqm" || return 1
e2e_quit || return 1

e2e_check_recent "$E2E_WORK/page.wqm"
