# The main window opens where config.xml puts it; File > Shortcut Settings gives View > Zoom In
# the key F5, which then zooms a page while Ctrl+; no longer does; a saved page carries a lock
# file in the user's name while it is open; at Quit the locks go and "shortcut.xml" holds every
# binding, and the next start has F5 again.
settings="$XDG_DATA_HOME/Tolvex++"
# Japanese menus: "ショートカットキーの設定(&K)" has its own accelerator.
e2e_write_japanese_config '
        <Left type="num" value="40" />
        <Top type="num" value="30" />
        <Width type="num" value="900" />
        <Height type="num" value="700" />
        <WindowState type="num" value="0" />
        <FileLock type="bool" value="true" />
        <FileLockUser type="str" value="tester" />'

# The shortcut cell of the command list's first row in a screenshot of the editor.
first_shortcut_cell() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$2")"
  convert "$1" -crop 120x12+$((X + 340))+$((Y + 28)) +repage "$3"
}

e2e_start || return 1
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "40,30,900,700" ] || fail "the window is at $X,$Y size ${WIDTH}x$HEIGHT" || return 1

# File > Shortcut Settings (the menu's accelerators).
e2e_key alt+f
sleep 0.3
xdotool key k
editor=$(e2e_find_window 'Shortcut Settings|ショートカット設定') || return 1
# The category list has the keyboard: down to View, over to its commands, choose Zoom In, Edit.
xdotool key Down Down Down Down
# The editor as the list came to rest on View's commands.
editor_area() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  echo "$X $Y $WIDTH $HEIGHT"
}
first_shortcut_cell "$(e2e_shot_settled before $(editor_area))" "$editor" "$E2E_WORK/before.png"
xdotool key Tab space Tab space
input=$(e2e_find_window 'Shortcut Key Settings|ショートカットキー設定') || return 1
xdotool key F5
sleep 0.3
e2e_shot capture >/dev/null
e2e_click_in "$input" 68 154 # OK
# Whether the first row's shortcut cell in the shot $2 is (0) or is not (1) the one in the picture $1.
cell_is() {
  first_shortcut_cell "$2" "$editor" "$E2E_WORK/shots/cell.png"
  compare -metric AE "$1" "$E2E_WORK/shots/cell.png" null: 2>/dev/null
}
cell_changed() { ! cell_is "$E2E_WORK/before.png" "$1"; }
first_shortcut_cell "$(e2e_shot_when edited cell_changed)" "$editor" "$E2E_WORK/edited.png"
compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/edited.png" null: 2>/dev/null &&
  fail "the list still shows Zoom In's old key" && return 1
e2e_click_in "$editor" 525 251 # OK
sleep 0.3

# F5 zooms a page in one step; Ctrl+; is free again.
page_width() { set -- $(e2e_py bbox "$1" $E2E_CANVAS --not $E2E_OUTSIDE); echo "$3"; }
e2e_new_page || return 1
read -r _ _ width _ <<<"$E2E_PAGE"
e2e_key ctrl+semicolon
sleep 0.5
[ "$(page_width "$(e2e_shot ctrl_semicolon)")" = "$width" ] || fail "Ctrl+; still zooms" || return 1
e2e_key F5
wider() { [ "$(page_width "$1")" -gt "$width" ]; }
[ "$(page_width "$(e2e_shot_when f5 wider)")" -gt "$width" ] || fail "F5 does not zoom in" || return 1

# Saved, the page is locked in the user's name: "tester" in UTF-16LE, nothing more.
e2e_save_as "$E2E_WORK/a.wqm" || return 1
# The lock is taken once the file is whole.
for _ in $(seq 1 50); do grep -q 'a.wqm.lock' "$settings/lock.xml" 2>/dev/null && break; sleep 0.1; done
[ "$(od -An -tx1 "$E2E_WORK/a.wqm.lock" 2>/dev/null | tr -d ' \n')" = 740065007300740065007200 ] ||
  fail "a.wqm.lock holds \"$(od -An -c "$E2E_WORK/a.wqm.lock" 2>&1)\"" || return 1
grep -q 'a.wqm.lock' "$settings/lock.xml" 2>/dev/null || fail "lock.xml does not list a.wqm.lock" || return 1
e2e_quit || return 1
[ ! -e "$E2E_WORK/a.wqm.lock" ] && [ ! -e "$settings/lock.xml" ] || fail "the locks stay after Quit" || return 1

shortcuts="$settings/shortcut.xml"
[ -f "$shortcuts" ] || fail "no shortcut.xml" || return 1
count=$(python3 -c 'import sys, xml.etree.ElementTree as E; print(len(E.parse(sys.argv[1]).getroot().findall("Action")))' "$shortcuts")
[ "$count" = 74 ] || fail "shortcut.xml has $count bindings" || return 1
grep -q '<Action id="ViewZoomIn" key="F5" ctrl="false" shift="false" alt="false" />' "$shortcuts" ||
  fail "Zoom In is not bound to F5: $(grep ViewZoomIn "$shortcuts")" || return 1
grep -q '<FileLockUser type="str" value="tester" />' "$settings/config.xml" ||
  fail "the lock user was not kept" || return 1

# The next start has the binding: the editor shows it.
e2e_start || return 1
e2e_key alt+f
sleep 0.3
xdotool key k
editor=$(e2e_find_window 'Shortcut Settings|ショートカット設定') || return 1
xdotool key Down Down Down Down
# Zoom In's row shows the key it was given, as it did right after the edit.
shows_edited() { cell_is "$E2E_WORK/edited.png" "$1"; }
first_shortcut_cell "$(e2e_shot_when restarted shows_edited)" "$editor" "$E2E_WORK/restarted.png"
compare -metric AE "$E2E_WORK/edited.png" "$E2E_WORK/restarted.png" null: 2>/dev/null ||
  fail "after the restart Zoom In does not show F5" || return 1
xdotool key Escape
e2e_wait_gone 'Shortcut Settings|ショートカット設定' || return 1
e2e_new_page || return 1
read -r _ _ width _ <<<"$E2E_PAGE"
e2e_key F5
[ "$(page_width "$(e2e_shot_when f5_restarted wider)")" -gt "$width" ] || fail "after the restart F5 does not zoom in" || return 1
e2e_quit
