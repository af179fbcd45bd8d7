# limit: 240
# The gap-closing bucket on a big page runs under the progress window, whose Escape stops it: on a
# 5000 x 5000 page holding a square outline, the bucket (Alt+T, K) with "close the gap" on,
# clicked inside, shows the progress window (by its title); Escape there leaves the page as it
# was, and a second click fills the square.
convert -size 5000x5000 xc:white -fill none -stroke black -strokewidth 12 -draw 'rectangle 1000,1000 4000,4000' \
  PNG32:"$E2E_WORK/big.png"
E2E_LANGUAGE=ja
e2e_write_config <<XML
    <MainWindow>
        <LangIndex type="num" value="1" />
    </MainWindow>
    <ControlWindow>
        <FillBucketLeak type="bool" value="true" />
        <FillBucketLeakIndex type="num" value="4" />
    </ControlWindow>
XML
e2e_start "$E2E_WORK/big.png" || return 1
e2e_wait_opened_page || return 1
opened=$(e2e_shot opened)
read -r cx cy <<<"$(e2e_page_centre)"
e2e_key alt+t
sleep 0.4
xdotool key k
sleep 0.3
xdotool mousemove --sync "$cx" "$cy" click 1
progress=$(e2e_find_window "$E2E_PROGRESS" 300) || fail "the bucket on a big page showed no progress window" ||
  return 1
e2e_escape_keeps_page bucket "$opened" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
xdotool mousemove --sync "$cx" "$cy" click 1
e2e_wait_no_progress || return 1
filled() { [ "$(e2e_py pixel "$1" "$cx" "$cy")" != ffffff ]; }
filled "$(e2e_shot_when filled filled)" || fail "the second click filled nothing" || return 1
e2e_quit_unsaved
