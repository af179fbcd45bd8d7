# limit: 180
# The artist picks a brush, a colour and a tool from the tool windows that config.xml places:
# a stroke with the brush "Thin" (4 px) is thin, one with "Thick" (40 px) thick; "#FF0000" on the
# clipboard is taken through the colour panel's hex-text menu and the next stroke is red; the
# eraser dragged across that stroke clears the page there only. Tab hides the tool windows and
# brings them back. At Quit "brush.xml" has Thick
# chosen and "ToolWindow" the tool bar's place.
settings="$XDG_DATA_HOME/Tolvex++"
# Japanese menus: View > "表示倍率(&Z)" has an accelerator, its English "Zoom" none.
E2E_LANGUAGE=ja
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
e2e_write_pens Thin:4 Thick:40

# The colour of one screen pixel as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

e2e_start || return 1
toolbar=$(xdotool search --onlyvisible --name '^(Tools|ツール)$' | head -1)
brushes=$(xdotool search --onlyvisible --name '^(Brush|ブラシ)$' | head -1)
colour=$(xdotool search --onlyvisible --name '^(Color|カラー)$' | head -1)
[ -n "$toolbar" ] && [ -n "$brushes" ] && [ -n "$colour" ] || fail "the tool windows are not shown" || return 1
eval "$(xdotool getwindowgeometry --shell "$toolbar")"
[ "$X,$Y" = "1130,40" ] || fail "the tool bar is at $X,$Y" || return 1

# A new page at 100 %, so screen pixels are page pixels.
e2e_new_page || return 1
e2e_zoom_full_size || return 1

blank=$(e2e_dump blank)
e2e_drag 150 300 450 300
shot=$(e2e_shot_changed "$blank" thin $E2E_CANVAS)
thin=$(e2e_dark_rows "$shot" 300 250 350)
[ "$thin" -ge 1 ] && [ "$thin" -le 6 ] || fail "the Thin stroke is $thin px thick" || return 1

# The second row of the brush list (below the menu bar of 19 pixels and the 70-pixel preview,
# rows of 20 pixels).
e2e_click_in "$brushes" 60 120
sleep 0.3
last=$shot
e2e_drag 150 450 450 450
shot=$(e2e_shot_changed "$last" thick $E2E_CANVAS)
thick=$(e2e_dark_rows "$shot" 300 400 500)
[ "$thick" -ge 36 ] && [ "$thick" -le 44 ] || fail "the Thick stroke is $thick px thick" || return 1

# The hex text's menu offers the clipboard's colour; Up from the top reaches its last entry, Set.
printf '#FF0000' | xclip -selection clipboard
e2e_click_in "$colour" 20 130
sleep 0.5
e2e_shot menu >/dev/null
xdotool key Up Return
sleep 0.3
last=$shot
e2e_drag 150 650 450 650
shot=$(e2e_shot_changed "$last" red $E2E_CANVAS)
[ "$(pixel "$shot" 300 650)" = "255,0,0" ] || fail "the stroke is $(pixel "$shot" 300 650), not red" || return 1
before=$(pixel "$shot" 300 700)

# The eraser (key E) across the red stroke's middle.
e2e_key e
sleep 0.3
last=$shot
e2e_drag 300 600 300 700
shot=$(e2e_shot_changed "$last" erased $E2E_CANVAS)
[ "$(pixel "$shot" 300 650)" = "$before" ] || fail "the erased stroke shows $(pixel "$shot" 300 650)" || return 1
[ "$(pixel "$shot" 200 650)" = "255,0,0" ] || fail "the eraser reached $(pixel "$shot" 200 650) outside its path" || return 1

# Tab hides the tool windows and brings them back.
e2e_key Tab
e2e_wait_gone '^(Tools|ツール)$' || fail "Tab left the tool bar shown" || return 1
e2e_key Tab
e2e_find_window '^(Tools|ツール)$' >/dev/null || fail "Tab did not bring the tool bar back" || return 1

# Quit without saving the page.
e2e_key alt+f
sleep 0.3
xdotool key x
e2e_answer n || return 1
e2e_wait_exit || return 1
grep -q '<Active index="1"' "$settings/brush.xml" || fail "brush.xml: $(grep Active "$settings/brush.xml")" || return 1
python3 - "$settings/config.xml" <<'PY' || fail "config.xml does not hold the tool bar's place" || return 1
import sys, xml.etree.ElementTree as E
tool = E.parse(sys.argv[1]).getroot().find("ToolWindow")
sys.exit(0 if tool is not None and tool.find("Left").get("value") == "1130" and tool.find("Top").get("value") == "40" else 1)
PY
