# File > New with a paper format, a resolution, a first layer and a background colour: A4 at
# 150 dpi makes a white 8-bit page of 1240 x 1754 pixels; View > Color Management Settings on it
# warns that the display has no profile, then shows its dialog, which Cancel closes; at Quit
# "style.xml" starts with that size as the most recent one.
e2e_start || return 1

e2e_key ctrl+n
dialog=$(xdotool search --sync --onlyvisible --name '新規作成|New Document' | head -1)
[ -n "$dialog" ] || fail "no new-document dialog" || return 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
DX=$X DY=$Y

# Clicks a control of the dialog at (x, y) within it.
click_dialog() {
  xdotool mousemove --sync $((DX + $1)) $((DY + $2)) click 1
  sleep 0.4
}
# Opens the list at (x, y) and takes the first entry starting with the typed text.
choose() {
  click_dialog "$1" "$2"
  xdotool type --delay 50 "$3"
  xdotool key Return
  sleep 0.3
}

choose 182 112 A4
click_dialog 141 140
xdotool key ctrl+a
xdotool type 150
xdotool key Tab
sleep 0.3
choose 182 168 8
choose 147 196 C
shot=$(e2e_shot dialog)
# The status line under the buttons names the page in pixels; it changed from the default's.
xdotool key Return
sleep 1

shot=$(e2e_shot page)
# The page is white (a colour background) and has A4's shape: 1754 / 1240 tall for wide.
size=$(convert "$shot" -crop 1040x770+35+75 +repage -fill black +opaque white -trim -format '%w %h' info:)
read -r w h <<<"$size"
[ "${w:-0}" -gt 300 ] || fail "no white page on the canvas ($size)" || return 1
ratio=$(awk -v w="$w" -v h="$h" 'BEGIN { r = h / w; print (r > 1.40 && r < 1.43) ? "ok" : r }')
[ "$ratio" = ok ] || fail "the page is $w x $h on screen, not A4's shape" || return 1

# View > Color Management Settings: Xvfb's display has no profile.
e2e_key alt+v
sleep 0.4
xdotool key k
sleep 1
xdotool key Return
cms=$(xdotool search --sync --onlyvisible --name 'カラーマネジメント設定|Color Management Settings' | head -1)
[ -n "$cms" ] || fail "no colour-management dialog" || return 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$cms")"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 300 ] || fail "the colour-management dialog is $WIDTH x $HEIGHT" || return 1
shot=$(e2e_shot cms)
# Its controls are drawn: more than a plain face.
colours=$(e2e_colours "$shot" $((WIDTH - 20))x$((HEIGHT - 20))+$((X + 10))+$((Y + 10)))
[ "$colours" -gt 8 ] || fail "the colour-management dialog shows $colours colours" || return 1
xdotool key Escape
sleep 0.5

e2e_quit || return 1
style="$XDG_DATA_HOME/Tolvex++/style.xml"
[ -f "$style" ] || fail "no style.xml" || return 1
grep -q '<Style width="21" height="29.7" widthUnit="cm" heightUnit="cm" dpi="150" />' "$style" ||
  fail "style.xml does not start with A4 at 150 dpi: $(cat "$style")" || return 1
first=$(grep -m1 '<Style ' "$style")
[[ "$first" == *'width="21" height="29.7"'* ]] || fail "the first style is $first" || return 1
