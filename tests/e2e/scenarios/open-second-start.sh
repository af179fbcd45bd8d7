# limit: 150
# Two starts at the same moment, each naming a file: one becomes the program and the other hands
# its file over and ends, so one main window shows both pictures; a start without a file only
# brings the running program forward and ends too.
convert -size 120x80 xc:'#ff00ff' "$E2E_WORK/m.png"
convert -size 120x80 xc:'#00ffff' "$E2E_WORK/c.png"

# How many pixels of a colour stand where the document windows are (the tool windows to their
# right show colours of their own).
pixels_of() {
  convert "$1" -crop 1100x1000+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

"$E2E_TOLVEX" "$E2E_WORK/m.png" >"$E2E_WORK/first.log" 2>&1 &
first=$!
"$E2E_TOLVEX" "$E2E_WORK/c.png" >"$E2E_WORK/second.log" 2>&1 &
second=$!
windows=
for _ in $(seq 1 100); do
  windows=$(xdotool search --onlyvisible --name '^Tolvex\+ \(64bit\)$' 2>/dev/null | wc -l)
  [ "$windows" -ge 1 ] && break
  sleep 0.1
done
one_ended() { ! kill -0 "$first" 2>/dev/null || ! kill -0 "$second" 2>/dev/null; }
e2e_until one_ended
# Exactly one of the two is still running: the program; the other ended with status 0.
if kill -0 "$first" 2>/dev/null; then E2E_PID=$first; ended=$second; else E2E_PID=$second; ended=$first; fi
kill -0 "$ended" 2>/dev/null && fail "both starts are still running" && return 1
wait "$ended" || fail "the handing start ended with $?" || return 1
windows=$(xdotool search --onlyvisible --name '^Tolvex\+ \(64bit\)$' 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "$windows main windows" || return 1
E2E_WINDOW=$(xdotool search --onlyvisible --name '^Tolvex\+ \(64bit\)$' | head -1)

# The program opens the handed file some turns after the handing start ends, and the screen cannot
# tell one window from two (the later lies exactly over the first): a pause lets it arrive.
sleep 2
shows_one() { [ $(($(pixels_of "$1" '#ff00ff') + $(pixels_of "$1" '#00ffff'))) -ge 9600 ]; }
shot=$(e2e_shot_when both shows_one)
magenta=$(pixels_of "$shot" '#ff00ff')
cyan=$(pixels_of "$shot" '#00ffff')
# The later window lies over the first: one picture shows; closing it (Ctrl+W) shows the other.
[ $((magenta + cyan)) -ge 9600 ] || fail "no picture is shown ($magenta, $cyan)" || return 1
e2e_key ctrl+w
if [ "$magenta" -gt 0 ]; then other='#00ffff'; else other='#ff00ff'; fi
shows_other() { [ "$(pixels_of "$1" "$other")" -ge 9600 ]; }
shot=$(e2e_shot_when behind shows_other)
shows_other "$shot" || fail "the first file's window is not there" || return 1
magenta=$(pixels_of "$shot" '#ff00ff')
cyan=$(pixels_of "$shot" '#00ffff')

# No file: the start ends at once and opens nothing.
timeout 5 "$E2E_TOLVEX" >"$E2E_WORK/third.log" 2>&1 || fail "the start without a file failed" || return 1
sleep 0.5
shot=$(e2e_shot after-empty)
[ "$(pixels_of "$shot" '#ff00ff')" -eq "$magenta" ] && [ "$(pixels_of "$shot" '#00ffff')" -eq "$cyan" ] ||
  fail "a start without a file changed what is shown" || return 1
e2e_quit
