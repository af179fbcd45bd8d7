# A page saved with Save As opens again after a restart through File > Recent files: the menus are
# Japanese here, where the submenu has its accelerator ("最近使ったファイル(&R)"), and the first
# entry is reached by its "&1". The page shows the pixels it was saved with.
# Two starts and a save under the sanitizers: more time than a single start needs.
# limit: 150
e2e_write_japanese_config
e2e_start || return 1
e2e_save_stroked_page_and_quit "$E2E_WORK/page.wqm" || return 1

e2e_start || return 1
e2e_key alt+f
sleep 0.5
e2e_key r
sleep 0.5
e2e_shot recent_submenu >/dev/null
e2e_key 1
reopened=$(e2e_shot_matching "$saved" reopened $canvas)
read -r changed box <<<"$(e2e_py diff "$saved" "$reopened" $canvas)"
[ "$changed" = 0 ] || fail "the page opened from the recent files differs from the saved one in $changed pixels, in $box" || return 1
e2e_quit
