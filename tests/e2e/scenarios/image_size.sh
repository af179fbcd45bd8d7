# limit: 240
# Image Size by its shortcut (Ctrl+Alt+I) on a 600 x 300 page shown at full size, with a stroke:
# the dialog "Change Image Size" opens; "%" chosen for the width, 50 typed with the aspect kept
# and Enter: the page's box on the screen becomes 300 x 150 at the same zoom. Ctrl+Z shows the
# canvas exactly as before. Help > Version (Alt+H, V) opens the about box, whose status line reads
# "ver. " and the build's version; Escape closes it.
e2e_write_config <<XML
    <NewWindow>
        <Width type="num" value="600" />
        <Height type="num" value="300" />
    </NewWindow>
XML
e2e_start || return 1
e2e_new_page || return 1
read -r px py pw ph <<<"$E2E_PAGE"
[ "$pw $ph" = "600 300" ] || fail "the new page shows as $pw x $ph, not 600 x 300" || return 1
blank=$(e2e_dump blank)
e2e_drag $((px + 100)) $((py + 100)) $((px + 500)) $((py + 200))
xdotool mousemove $((px + pw + 150)) $((py + ph + 150))
before=$(e2e_shot_changed "$blank" before $E2E_CANVAS)

e2e_key ctrl+alt+i
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "Change Image Size" ] ||
  fail "Ctrl+Alt+I opened \"$(xdotool getwindowname "$dialog")\"" || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.3
e2e_size_percent 50
e2e_wait_gone '^Change Image Size$' || return 1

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
halved=$(page_sized 300 150 halved)
e2e_locate "$halved" || return 1
read -r hx hy hw hh <<<"$E2E_PAGE"
[ "$hw $hh" = "300 150" ] || fail "after Image Size 50 % the page shows as $hw x $hh, not 300 x 150" || return 1
read -r ix iy iw ih <<<"$(e2e_py ink "$halved" $E2E_PAGE)"
[ "${iw:-0}" -gt 150 ] && [ "${iw:-999}" -lt 260 ] || fail "the scaled stroke's ink box is '$ix $iy $iw $ih'" || return 1

xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the page before, in $box" || return 1

# The about box has no caption: it is the dialog-type window that Help > Version brings up. Its
# texts are read off its screenshot, enlarged for the reader.
untitled_dialog() {
  local i id
  for i in $(seq 1 100); do
    for id in $(xdotool search --onlyvisible --class '.' 2>/dev/null); do
      [ "$id" = "$E2E_WINDOW" ] && continue
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$id" && return 0
    done
    sleep 0.1
  done
  fail "Help > Version showed no dialog"
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(dirname "$E2E_TOLVEX")/../CMakeCache.txt")
[ -n "$version" ] || fail "no version in the build's cache" || return 1
e2e_key alt+h
sleep 0.4
xdotool key v
about=$(untitled_dialog) || return 1
# Read again until the box has drawn its texts.
for _ in $(seq 1 20); do
  import -window "$about" "$E2E_WORK/shots/about.png"
  convert "$E2E_WORK/shots/about.png" -scale 300% "$E2E_WORK/shots/about_large.png"
  texts=$(tesseract "$E2E_WORK/shots/about_large.png" - 2>/dev/null)
  grep -qF "ver. $version" <<<"$texts" && break
  sleep 0.5
done
grep -qF "ver. $version" <<<"$texts" || fail "the about box reads '$(tr '\n' ' ' <<<"$texts")', not ver. $version" || return 1
xdotool windowfocus --sync "$about"
xdotool key Escape
for i in $(seq 1 50); do
  xdotool search --onlyvisible --class '.' 2>/dev/null | grep -qx "$about" || break
  sleep 0.1
done
xdotool search --onlyvisible --class '.' 2>/dev/null | grep -qx "$about" && fail "Escape left the about box open" && return 1

e2e_quit_unsaved
