# The brush panel's menu and the brush keys: "]" steps from "Thin" (4 px) to "Thick" (40 px) and
# the next stroke is thick; the panel's Brush menu duplicates it; "@" steps the copy's size up the
# size list to 50 and the next stroke is that thick. At Quit "brush.xml" holds the copy, chosen,
# with its registered size kept at 40.
settings="$XDG_DATA_HOME/Tolvex++"
# Japanese menus: the Brush menu's "複製(&C)" has an accelerator, its English "Duplicate" none.
E2E_LANGUAGE=ja
e2e_write_tool_window_config '<LangIndex type="num" value="1" />'
e2e_write_pens Thin:4 Thick:40

e2e_start || return 1
brushes=$(xdotool search --onlyvisible --name '^(Brush|ブラシ)$' | head -1)
[ -n "$brushes" ] || fail "the brush window is not shown" || return 1

# A new page at 100 %, so screen pixels are page pixels.
e2e_new_page || return 1
e2e_zoom_full_size || return 1

e2e_key bracketright
sleep 0.3
blank=$(e2e_dump blank)
e2e_drag 150 300 450 300
thick=$(e2e_dark_rows "$(e2e_shot_changed "$blank" next $E2E_CANVAS)" 300 250 350)
[ "$thick" -ge 36 ] && [ "$thick" -le 44 ] || fail "after ] the stroke is $thick px thick" || return 1

# The panel's Brush menu is the first of its menu bar.
e2e_click_in "$brushes" 20 9
sleep 0.5
e2e_shot brush_menu >/dev/null
xdotool key c
sleep 0.3

e2e_key at
sleep 0.3
before=$(e2e_dump before_larger)
e2e_drag 150 450 450 450
larger=$(e2e_dark_rows "$(e2e_shot_changed "$before" larger $E2E_CANVAS)" 300 380 520)
[ "$larger" -ge 46 ] && [ "$larger" -le 54 ] || fail "after @ the stroke is $larger px thick" || return 1

e2e_quit_unsaved || return 1
python3 - "$settings/brush.xml" <<'PY' || fail "brush.xml: $(cat "$settings/brush.xml")" || return 1
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
brushes = root.find("Brushes").findall("Brush")
assert [b.get("name") for b in brushes] == ["Thin", "Thick", "Thickのコピー"], [b.get("name") for b in brushes]
assert float(brushes[2].get("R")) == 40, brushes[2].get("R")
assert root.find("Active").get("index") == "2"
PY
