# limit: 180
# The navigator shows a page's vector objects on every road to it: a vector layer file of one
# blue rectangle opened from the command line shows the rectangle in the navigator; File > New
# shows the new blank page there, and Window > 1 back on the first page shows the rectangle
# again; the page saved as a .wqm and opened at the next start shows it too.
e2e_write_config <<XML
    <MainWindow>
        <Left type="num" value="0" />
        <Top type="num" value="0" />
        <Width type="num" value="1100" />
        <Height type="num" value="950" />
        <WindowState type="num" value="0" />
        <ChildWidth type="num" value="1050" />
        <ChildHeight type="num" value="820" />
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
$(e2e_hidden_windows BrushWindow ColorWindow AlignWindow LayerWindow ObjectWindow PaletteWindow UndoWindow)
    <NaviWindow>
        <Left type="num" value="1150" />
        <Top type="num" value="560" />
        <Width type="num" value="400" />
        <Height type="num" value="300" />
        <Visible type="bool" value="true" />
    </NaviWindow>
XML
mkdir -p "$E2E_WORK/layers"
cat >"$E2E_WORK/layers/box.vov" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<VL w="640" h="400">
<S type="rect" x="200" y="100" w="240" h="200" c="0000FF" alpha="255" />
</VL>
XML

# The blue in the navigator's window of shot $1, as "x y w h" or "none".
navi_blue() {
  e2e_py bbox "$1" $navi --is 0000ff
}
# The rectangle in the navigator: about 240 / 640 of the picture's width, which fills most of the
# window's 400.
shows_box() {
  local bx by bw bh
  read -r bx by bw bh <<<"$(navi_blue "$1")"
  [ "${bw:-0}" -gt 80 ] && [ "${bh:-0}" -gt 60 ]
}
shows_no_box() { [ "$(navi_blue "$1")" = none ]; }

e2e_start "$E2E_WORK/layers/box.vov" || return 1
navi=$(e2e_navigator) || return 1
opened=$(e2e_shot_when opened shows_box)
shows_box "$opened" || fail "the navigator shows no rectangle of the opened page ($(navi_blue "$opened"))" || return 1

e2e_new_page || return 1
second=$(e2e_shot_when second shows_no_box)
shows_no_box "$second" || fail "the navigator still shows the rectangle on the new page" || return 1
# Window > 1: the first page again.
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key alt+w
sleep 0.4
xdotool key 1
back=$(e2e_shot_when back shows_box)
shows_box "$back" || fail "back on the first page the navigator shows no rectangle ($(navi_blue "$back"))" || return 1

e2e_save_as "$E2E_WORK/page.wqm" || return 1
e2e_quit_unsaved || return 1
e2e_start "$E2E_WORK/page.wqm" || return 1
navi=$(e2e_navigator) || return 1
reopened=$(e2e_shot_when reopened shows_box)
shows_box "$reopened" || fail "the reopened page shows no rectangle in the navigator ($(navi_blue "$reopened"))" || return 1
e2e_quit
