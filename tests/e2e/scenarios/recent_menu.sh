# A page saved with Save As opens again after a restart through File > Recent files: the menus are
# Japanese here, where the submenu has its accelerator ("最近使ったファイル(&R)"), and the first
# entry is reached by its "&1". The page shows the pixels it was saved with.
# Two starts and a save under the sanitizers: more time than a single start needs.
# limit: 150
E2E_LANGUAGE=ja
e2e_write_config <<'XML'
    <MainWindow>
        <LangIndex type="num" value="1" />
    </MainWindow>
XML
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) $((cy + 50))
e2e_save_as "$E2E_WORK/page.wqm" || return 1
saved=$(e2e_shot saved)
canvas=$E2E_CANVAS
e2e_quit || return 1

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
