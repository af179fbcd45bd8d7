# Names are bytes: with the home folder named "ホーム" (no XDG_DATA_HOME), the program starts,
# shows "ページ.png" named on its command line, takes a stroke and saves it as "描画 1.wqm" entered
# into the Save As dialog; after Quit its settings files and auto-save folder are under the home,
# and the next start reads them and reopens the drawing from its command line pixel for pixel. A
# later start with a name that is no UTF-8 at all (the bytes FF FE) hands it to the running
# program, which shows it, and the recent files keep its bytes.
home="$E2E_WORK/ホーム"
settings="$home/.local/share/Tolvex++"
mkdir -p "$settings"
export HOME="$home"
unset XDG_DATA_HOME
cat >"$settings/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<Config>
    <MainWindow>
        <LangIndex type="num" value="2" />
    </MainWindow>
</Config>
XML
# A brush list, which the close writes back.
cat >"$settings/brush.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<Root>
    <Brushes>
        <Brush type="pen" name="Gペン" group="0" R="12.5" minR="0.2" control="1.5" alpha="1" pressWidth="true" pressTrans="false" iriNuki="true" />
    </Brushes>
    <Active index="0" />
    <Version ver="1" />
</Root>
XML
touch -d '2001-01-01' "$settings/brush.xml"
picture="$E2E_WORK/ページ.png"
drawing="$E2E_WORK/描画 1.wqm"
odd="$E2E_WORK/"$'\xff\xfe'".png"
convert -size 300x200 xc:'#ff00ff' "$picture"
convert -size 200x150 xc:'#00ffff' "$odd"

# How many pixels of a colour stand where the document windows are (the tool windows to their
# right show colours of their own).
pixels_of() {
  convert "$1" -crop 1000x1000+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# A screenshot named $1 taken once it holds at least $3 pixels of the colour $2, or after some ten
# seconds (a loaded machine opens the picture after the window shows).
shot_with() {
  local path tries=0
  while :; do
    path=$(e2e_shot "$1")
    [ "$(pixels_of "$path" "$2")" -ge "$3" ] && break
    tries=$((tries + 1))
    [ "$tries" -ge 40 ] && break
    sleep 0.25
  done
  echo "$path"
}
# File > Save As: the folder typed, then the name entered in one piece, as an input method does.
save_as_named() {
  e2e_key ctrl+shift+s
  local dialog
  dialog=$(e2e_find_window '^(Save As|名前を付けて保存|另存为)') || return 1
  xdotool windowfocus --sync "$dialog"
  sleep 0.2
  xdotool type --delay 20 "$1/"
  e2e_paste_text "$2"
  xdotool key Return
  e2e_wait_gone '^(Save As|名前を付けて保存|另存为)' || return 1
  local i
  for i in $(seq 1 600); do
    [ -s "$1/$2" ] && return 0
    sleep 0.1
  done
  fail "Save As wrote no $2 but $(ls "$1")"
}
# The value of a key in the settings file under the home.
config_value() {
  python3 -c 'import sys, xml.etree.ElementTree as E
found = [e.get("value") for e in E.parse(sys.argv[1]).iter(sys.argv[2])]
print(found[0] if found else "")' "$settings/config.xml" "$1"
}

e2e_start "$picture" || return 1
shot=$(shot_with opened '#ff00ff' 50000)
[ "$(pixels_of "$shot" '#ff00ff')" -ge 50000 ] || fail "ページ.png is not shown" || return 1
e2e_locate "$shot" || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
save_as_named "$E2E_WORK" "描画 1.wqm" || return 1
e2e_check_wqm "$drawing" || return 1
saved=$(e2e_shot saved)
canvas=$E2E_CANVAS
[ "$(e2e_py ink "$saved" $E2E_PAGE)" != none ] || fail "no stroke on the page" || return 1
e2e_quit || return 1

for file in config.xml shortcut.xml brush.xml; do
  [ -s "$settings/$file" ] || fail "no $file under the home" || return 1
done
[ "$settings/brush.xml" -nt "$picture" ] || fail "brush.xml was not written" || return 1
grep -q 'name="Gペン"' "$settings/brush.xml" || fail "brush.xml lost its brush" || return 1
[ -d "$settings/autosave" ] || fail "no auto-save folder under the home" || return 1
[ "$(config_value MRUFiles0)" = "$drawing" ] || fail "MRUFiles0 is \"$(config_value MRUFiles0)\"" || return 1

# The next start reads the settings it wrote and shows the drawing as it was saved.
e2e_start "$drawing" || return 1
read -r changed box <<<"$(e2e_py diff "$saved" "$(e2e_shot_matching "$saved" reopened $canvas)" $canvas)"
[ "$changed" = 0 ] || fail "the reopened drawing differs in $changed pixels, in $box" || return 1

# A later start with the name that is no text: the running program shows the picture.
timeout 5 "$E2E_TOLVEX" "$odd" >"$E2E_WORK/second.log" 2>&1 || fail "the later start exited with $?" || return 1
shot=$(shot_with handed-over '#00ffff' 25000)
[ "$(pixels_of "$shot" '#00ffff')" -ge 25000 ] || fail "the FF FE picture is not shown" || return 1
e2e_quit || return 1

# The recent files hold the name's bytes, and the first run's list was read at the second start.
[ "$(config_value MRUFiles0)" = "file://$(python3 -c 'import sys, urllib.parse
print(urllib.parse.quote(sys.argv[1].encode("utf-8", "surrogateescape")))' "$odd")" ] ||
  fail "MRUFiles0 is \"$(config_value MRUFiles0)\"" || return 1
[ "$(config_value MRUFiles1)" = "$drawing" ] || fail "MRUFiles1 is \"$(config_value MRUFiles1)\"" || return 1
[ "$(config_value MRUFiles2)" = "$picture" ] || fail "MRUFiles2 is \"$(config_value MRUFiles2)\"" || return 1
