# limit: 240
# The pattern fill and the navigator on a white 600 x 300 page shown at full size, the tool
# windows that would cover the canvas and the rulers (which lie over its edges) hidden. A 16 x 16 checker of 8-pixel squares lies in the pattern group "--" before start. With the rectangle selection tool
# (M) the brush panel shows the patterns; a press on its preview box opens "Paste Pattern" with
# the checker previewed on the canvas, and Enter (Paste) fills the layer: the page repeats every
# 16 pixels across and down, and not every 8. Ctrl+Z gives the blank page back, and Shift+Ins
# (Edit > Fill (Pattern)) opens "Paste Pattern" again. Then the
# navigator: a left drag to its picture's corner moves the page off the canvas's centre, and a
# left drag to its picture's centre puts the page's centre at the canvas's centre (within 2 px).
e2e_write_config <<XML
    <MainWindow>
        <Left type="num" value="0" />
        <Top type="num" value="0" />
        <Width type="num" value="1100" />
        <Height type="num" value="950" />
        <WindowState type="num" value="0" />
        <ChildWidth type="num" value="1050" />
        <ChildHeight type="num" value="820" />
        <RulerShow type="bool" value="false" />
    </MainWindow>
    <NewWindow>
        <Width type="num" value="600" />
        <Height type="num" value="300" />
        <Alpha type="num" value="1" />
        <ColorR type="num" value="255" />
        <ColorG type="num" value="255" />
        <ColorB type="num" value="255" />
    </NewWindow>
    <ToolWindow>
        <Left type="num" value="1130" />
        <Top type="num" value="40" />
    </ToolWindow>
    <BrushWindow>
        <Left type="num" value="1200" />
        <Top type="num" value="300" />
        <Width type="num" value="212" />
        <Height type="num" value="260" />
    </BrushWindow>
$(e2e_hidden_windows ColorWindow AlignWindow LayerWindow ObjectWindow PaletteWindow UndoWindow)
    <NaviWindow>
        <Left type="num" value="1200" />
        <Top type="num" value="620" />
        <Width type="num" value="400" />
        <Height type="num" value="260" />
        <Visible type="bool" value="true" />
    </NaviWindow>
XML
patterns="$XDG_DATA_HOME/Tolvex++/pattern/--"
mkdir -p "$patterns"
convert -size 8x8 xc:black xc:white +append \( -size 8x8 xc:white xc:black +append \) -append \
  "PNG24:$patterns/checker.png"

e2e_start || return 1
e2e_new_page || return 1
read -r px py pw ph <<<"$E2E_PAGE"
[ "$pw $ph" = "600 300" ] || fail "the new page shows as $pw x $ph, not at full size" || return 1
xdotool mousemove 5 5
sleep 0.3
before=$(e2e_shot before)

# A sample of 200 x 100 screen pixels inside the page.
sx=$((px + 40))
sy=$((py + 40))
# Pixels of the sample that differ from the sample moved by ($2, $3) in shot $1.
moved_diff() {
  local a="$E2E_WORK/shots/sample_a.png" b="$E2E_WORK/shots/sample_b.png"
  convert "$1" -crop "200x100+$sx+$sy" +repage "$a"
  convert "$1" -crop "200x100+$((sx + $2))+$((sy + $3))" +repage "$b"
  e2e_py diff "$a" "$b" | cut -d' ' -f1
}
# The checker at full size: periodic by 16 both ways, not by 8.
checkered() {
  [ "$(moved_diff "$1" 16 0)" = 0 ] && [ "$(moved_diff "$1" 0 16)" = 0 ] &&
    [ "$(moved_diff "$1" 8 0)" -gt 5000 ]
}
[ "$(moved_diff "$before" 8 0)" = 0 ] || fail "the blank page is not plain over the sample" || return 1

e2e_key m
brush=$(e2e_find_window '^Pattern$') || return 1
# The preview box lies under the group list, below the panel's menu bar.
e2e_click_in "$brush" 100 85
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "Paste Pattern" ] ||
  fail "the press opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Away from the sample, so that the canvas shows the preview.
xdotool windowmove "$dialog" 500 620
xdotool windowfocus --sync "$dialog"
preview=$(e2e_shot_when preview checkered)
checkered "$preview" || fail "the canvas does not preview the checker" || return 1
xdotool key Return
e2e_wait_gone '^Paste Pattern$' || return 1
filled=$(e2e_shot_when filled checkered)
checkered "$filled" || fail "the layer does not show the checker with period 16 after Paste" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the blank page, in $box" || return 1
# Edit > Fill (Pattern)'s key opens the same dialog for the pattern chosen in the panel.
e2e_key shift+Insert
dialog=$(e2e_dialog) || fail "Shift+Ins opened no dialog" || return 1
[ "$(xdotool getwindowname "$dialog")" = "Paste Pattern" ] ||
  fail "Shift+Ins opened \"$(xdotool getwindowname "$dialog")\"" || return 1
xdotool windowfocus --sync "$dialog"
xdotool key Escape
e2e_wait_gone '^Paste Pattern$' || return 1

# The navigator's picture: the blank white page on the panel's grey.
navi=$(e2e_find_window '^Navigator$') || return 1
eval "$(xdotool getwindowgeometry --shell "$navi" | sed 's/^/N/')"
navi_page() { [ "$(e2e_py bbox "$1" "$NX" "$NY" "$NWIDTH" "$NHEIGHT" --is ffffff | cut -d' ' -f3)" -gt 50 ] 2>/dev/null; }
shot=$(e2e_shot_when navi navi_page)
read -r nx ny nw nh <<<"$(e2e_py bbox "$shot" "$NX" "$NY" "$NWIDTH" "$NHEIGHT" --is ffffff)"
[ "${nw:-0}" -gt 50 ] || fail "no page picture in the navigator ('$nx $ny $nw $nh')" || return 1
canvas_x=$(($(cut -d' ' -f1 <<<"$E2E_CANVAS") + $(cut -d' ' -f3 <<<"$E2E_CANVAS") / 2))
canvas_y=$(($(cut -d' ' -f2 <<<"$E2E_CANVAS") + $(cut -d' ' -f4 <<<"$E2E_CANVAS") / 2))
# How far the page's centre lies from the canvas's centre in shot $1, as "dx dy".
off_centre() {
  e2e_locate "$1" || return 1
  read -r qx qy qw qh <<<"$E2E_PAGE"
  echo $((qx + qw / 2 - canvas_x)) $((qy + qh / 2 - canvas_y))
}
away() { read -r dx dy <<<"$(off_centre "$1")"; [ "${dx#-}" -gt 40 ]; }
centred() { read -r dx dy <<<"$(off_centre "$1")"; [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; }

e2e_drag $((nx + nw / 2)) $((ny + nh / 2)) $((nx + nw / 5)) $((ny + nh / 3))
xdotool mousemove 5 5
moved=$(e2e_shot_when moved away)
away "$moved" || fail "a drag to the picture's corner left the page where it was ($(off_centre "$moved"))" || return 1
e2e_drag $((nx + nw / 5)) $((ny + nh / 3)) $((nx + nw / 2)) $((ny + nh / 2))
xdotool mousemove 5 5
back=$(e2e_shot_when back centred)
centred "$back" || fail "after the drag to the picture's centre the page's centre lies $(off_centre "$back") from the canvas's" || return 1
e2e_quit_unsaved
