# limit: 150
# A page saved as "page.wqm" and opened again from the command line shows the same pixels, and
# heads the recent files (its folder the recent folders) in config.xml after Quit.
e2e_start || return 1
e2e_save_stroked_page_and_quit "$E2E_WORK/page.wqm" || return 1

e2e_start "$E2E_WORK/page.wqm" || return 1
read -r changed box <<<"$(e2e_py diff "$saved" "$(e2e_shot_matching "$saved" reopened $canvas)" $canvas)"
[ "$changed" = 0 ] || fail "the reopened page differs from the saved one in $changed pixels, in $box" || return 1
e2e_quit || return 1

e2e_check_recent "$E2E_WORK/page.wqm"
