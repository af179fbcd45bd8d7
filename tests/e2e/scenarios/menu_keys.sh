# limit: 150
# The menus show the keys in force: with a shortcut.xml in the settings folder that binds Color >
# Exchange Fore/BG to J and nothing else, the Color menu opened by its key reads "J" beside the
# entry and no "X", on the screen (read by tesseract) as in the caption dump, and File > Open
# shows no Ctrl+O. J swaps the colours the colour window shows; X, unbound, does not.
e2e_write_tool_window_config
cat >"$XDG_DATA_HOME/Tolvex++/shortcut.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<Shortcut>
    <Action id="ColorSwap" key="J" ctrl="false" shift="false" alt="false" />
</Shortcut>
XML

dump="$E2E_WORK/captions.txt"
TOLVEX_CAPTION_DUMP="$dump" e2e_start || return 1

# What tesseract reads, three times enlarged, in the drop-down menu that key $1 opens, against
# shot $2 of the closed menus: the menu hangs under its title, which the bar highlights. Waits
# until the menu is painted and reads $3 (or some twenty seconds), and prints what it reads.
read_menu() {
  local shot box x texts tries=0
  e2e_key "$1"
  while :; do
    shot=$(e2e_dump menu)
    read -r _ box <<<"$(e2e_py diff "$2" "$shot" 0 0 1100 18)"
    if [ "$box" != none ]; then
      read -r x _ <<<"$box"
      # X's dump leaves the drop-down black; ImageMagick's grab shows it.
      import -window root -crop "240x200+$x+20" "$E2E_WORK/shots/grab.png"
      convert "$E2E_WORK/shots/grab.png" +repage -scale 300% "$E2E_WORK/shots/ocr.png"
      # One thread: on busy cores tesseract's own threads take minutes. Read as one block, the
      # key column stays on its entry's line.
      texts=$(OMP_THREAD_LIMIT=1 tesseract "$E2E_WORK/shots/ocr.png" - --psm 6 2>/dev/null)
      grep -qF "$3" <<<"$texts" && break
    fi
    tries=$((tries + 1))
    [ "$tries" -ge 20 ] && break
    sleep 0.25
  done
  echo "$texts"
}

closed=$(e2e_shot closed)
texts=$(read_menu alt+c "$closed" Exchange)
xdotool key Escape
line=$(grep -F 'Exchange' <<<"$texts")
[ -n "$line" ] || fail "the Color menu reads '$(tr '\n' '|' <<<"$texts")', no Exchange Fore/BG" || return 1
[[ "$line" =~ [[:space:]]J[[:space:]]*$ ]] || fail "Exchange Fore/BG reads '$line', not its key J" || return 1
grep -qxF $'shown.ColorItem.ColorItem\tExchange Fore/BG\tJ' "$dump" ||
  fail "the dump shows: $(grep -F 'Exchange' "$dump" | tr '\t\n' ' |')" || return 1

e2e_shot_matching "$closed" menus_closed 0 0 1100 18 >/dev/null
e2e_key alt+f
for _ in $(seq 1 80); do
  grep -q '^shown\.FileItem\.' "$dump" && break
  sleep 0.25
done
xdotool key Escape
grep -qxF $'shown.FileItem.FileItem\t&Open...' "$dump" ||
  fail "File > Open shows: $(grep -F 'Open...' "$dump" | tr '\t\n' ' |')" || return 1

# J swaps the colours; X, then J again, brings them back only if X did nothing. Looked at: the
# colour window's column of swatches and values (the picker beside it keeps no hue for grey).
colour=$(xdotool search --onlyvisible --name '^Color$' | head -1)
[ -n "$colour" ] || fail "the colour window is not shown" || return 1
eval "$(xdotool getwindowgeometry --shell "$colour")"
area="$X $Y 52 150"
e2e_shot_matching "$closed" menus_closed 0 0 1100 18 >/dev/null
before=$(e2e_shot colours)
e2e_key j
swapped() { [ "$(e2e_py diff "$before" "$1" $area | cut -d' ' -f1)" != 0 ]; }
swapped "$(e2e_shot_when swapped swapped)" || fail "J did not change the colour window" || return 1
e2e_key x
e2e_key j
back=$(e2e_shot_matching "$before" back $area)
read -r changed _ <<<"$(e2e_py diff "$before" "$back" $area)"
[ "$changed" = 0 ] || fail "after X and J the colour window differs in $changed pixels: X swapped too" || return 1
e2e_quit
