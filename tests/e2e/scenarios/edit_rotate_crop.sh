# limit: 240
# Edit > Rotate > Rotate Right and Edit > Crop, reached by the Japanese menu's accelerators, on a
# 600 x 300 page shown at full size. A stroke near the page's left edge: Alt+E, O, R turns the
# page, whose box on the screen now stands 300 x 600 with the stroke along its top; Ctrl+Z shows
# the canvas exactly as before. A rectangle selection (M) over the page's upper-left quarter and
# Alt+E, R answered Yes cut the page down to that quarter, 300 x 150; Ctrl+Z gives the full page.
E2E_LANGUAGE=ja
e2e_write_config <<XML
    <MainWindow>
        <LangIndex type="num" value="1" />
    </MainWindow>
    <NewWindow>
        <Width type="num" value="600" />
        <Height type="num" value="300" />
    </NewWindow>
XML
e2e_start || return 1
e2e_new_page || return 1
read -r px py pw ph <<<"$E2E_PAGE"
[ $((pw * 10 / ph)) = 20 ] || fail "the new page shows as $pw x $ph, not 2:1" || return 1
blank=$(e2e_dump blank)
e2e_drag $((px + 25)) $((py + ph / 2 - 60)) $((px + 25)) $((py + ph / 2 + 60))
xdotool mousemove $((px + pw + 150)) $((py + ph + 150))
before=$(e2e_shot_changed "$blank" before $E2E_CANVAS)

# The page's box, waiting until it is $1 x $2 on the screen or some twenty seconds have gone; sets
# E2E_PAGE and prints the path of the screenshot named $3.
page_sized() {
  local i path
  for i in $(seq 1 80); do
    path=$(e2e_shot "$3")
    e2e_locate "$path" 2>/dev/null && [ "$(cut -d' ' -f3,4 <<<"$E2E_PAGE")" = "$1 $2" ] && break
    sleep 0.25
  done
  echo "$path"
}

e2e_key alt+e
sleep 0.4
xdotool key o
sleep 0.3
xdotool key r
turned=$(page_sized "$ph" "$pw" turned)
e2e_locate "$turned" || return 1
read -r tx ty tw th <<<"$E2E_PAGE"
[ "$tw $th" = "$ph $pw" ] || fail "after Rotate Right the page shows as $tw x $th, not $ph x $pw" || return 1
read -r ix iy iw ih <<<"$(e2e_py ink "$turned" $E2E_PAGE)"
[ "${iw:-0}" -gt 80 ] && [ "${ih:-99}" -lt 40 ] || fail "the turned stroke's ink box is '$ix $iy $iw $ih'" || return 1
[ $((iy - ty)) -lt 60 ] || fail "the turned stroke lies $((iy - ty)) px below the page's top" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the page before the turn, in $box" || return 1

e2e_key m
sleep 0.3
e2e_drag "$px" "$py" $((px + pw / 2)) $((py + ph / 2))
xdotool mousemove $((px + pw + 150)) $((py + ph + 150))
sleep 0.3
e2e_key alt+e
sleep 0.4
xdotool key r
e2e_answer y || return 1
page_sized $((pw / 2)) $((ph / 2)) cropped >/dev/null
read -r _ _ cw ch <<<"$E2E_PAGE"
[ "$cw $ch" = "$((pw / 2)) $((ph / 2))" ] || fail "after Crop the page shows as $cw x $ch, not $((pw / 2)) x $((ph / 2))" || return 1

e2e_key ctrl+z
page_sized "$pw" "$ph" uncropped >/dev/null
read -r _ _ uw uh <<<"$E2E_PAGE"
[ "$uw $uh" = "$pw $ph" ] || fail "after undoing the crop the page shows as $uw x $uh, not $pw x $ph" || return 1
e2e_quit_unsaved
