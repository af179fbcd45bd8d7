# Files named on the command line open in their own document windows: the first start shows
# a.png; a later start, from another folder and with a relative name, hands b.png over to the
# running program and ends at once; a file no reader takes is reported by name.
mkdir -p "$E2E_WORK/pictures" "$E2E_WORK/other"
# English messages, whatever the locale.
e2e_write_config <<'XML'
    <MainWindow>
        <LangIndex type="num" value="2" />
    </MainWindow>
XML
convert -size 150x200 xc:'#ff0000' -size 150x200 xc:'#0000ff' +append "$E2E_WORK/pictures/a.png"
convert -size 120x80 xc:'#00ff00' "$E2E_WORK/other/b.png"
echo "not a picture" >"$E2E_WORK/other/x.foo"

# How many pixels of a colour a screenshot holds where the document windows stand (the tool
# windows to their right show colours of their own).
pixels_of() {
  convert "$1" -crop 1000x1000+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# A screenshot named $1, taken again until it holds more than $3 pixels of the colour $2, for
# ten seconds at most; sets shot to it and count to its pixels of the colour.
shot_showing() {
  for _ in $(seq 1 40); do
    shot=$(e2e_shot "$1")
    count=$(pixels_of "$shot" "$2")
    [ "$count" -gt "$3" ] && return
    sleep 0.25
  done
}

e2e_start "$E2E_WORK/pictures/a.png" || return 1
# The window shows before the picture is read into it: the picture within ten seconds.
shot_showing open-a '#ff0000' 10000
red=$count
blue=$(pixels_of "$shot" '#0000ff')
# At 100 % every page pixel shows once (a smaller window shows less, never more).
[ "$red" -gt 10000 ] && [ "$red" -le 30000 ] || fail "a.png shows $red red pixels" || return 1
[ "$blue" -gt 10000 ] && [ "$blue" -le 30000 ] || fail "a.png shows $blue blue pixels" || return 1

# The later start: relative name, another folder; it hands the file over and ends (a start that
# stayed as a second program would meet the time-out).
(cd "$E2E_WORK/other" && timeout 20 "$E2E_TOLVEX" b.png >"$E2E_WORK/second.log" 2>&1)
status=$?
[ $status -eq 0 ] || fail "the second start exited with $status" || return 1
shot_showing open-b '#00ff00' 5000
green=$count
[ "$green" -gt 5000 ] || fail "b.png is not shown ($green green pixels)" || return 1

# A file that exists but that nothing reads: a message box names it.
(cd "$E2E_WORK/other" && timeout 5 "$E2E_TOLVEX" x.foo >>"$E2E_WORK/second.log" 2>&1) ||
  fail "the third start failed" || return 1
box=$(e2e_find_window '^Tolvex\+$') || fail "no message box appeared" || return 1
before=$(pixels_of "$shot" '#00ff00')
shot=$(e2e_shot open-x)
# No window came for it: the page shown is still b.png, less what the box covers.
after=$(pixels_of "$shot" '#00ff00')
[ "$after" -gt 0 ] && [ "$after" -le "$before" ] || fail "the document area changed" || return 1
# The box holds a text of two lines (message, blank line, path) beside its icon: dark text
# pixels in its upper half.
eval "$(xdotool getwindowgeometry --shell "$box")"
dark=$(convert "$shot" -crop "${WIDTH}x$((HEIGHT / 2))+$X+$Y" +repage -colorspace Gray -threshold 50% -negate \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$dark" -gt 100 ] || fail "the message box shows no text" || return 1
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
sleep 0.3
e2e_quit
