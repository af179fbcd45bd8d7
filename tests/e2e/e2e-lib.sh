# Helpers of the end-to-end scenarios, sourced inside the scenario's X server.
# A scenario calls e2e_start, drives the program with xdotool, looks with e2e_shot, and may end
# it with e2e_quit; whatever happens, e2e_run stops the program before the X server goes.

E2E_PID=
E2E_WINDOW=
# The menus' language: English under the scenarios' English locale; a scenario whose config.xml
# chooses Japanese ("LangIndex" 1) sets ja, and the menus are reached by the Japanese accelerators.
E2E_LANGUAGE=en

fail() {
  echo "e2e: FAIL: $*" >&2
  # What the screen showed when the check failed, for the log's reader.
  import -window root "$E2E_WORK/shots/fail.png" 2>/dev/null
  return 1
}

# Starts the program and waits until its start has finished: the tool windows made and the file
# named on the command line opened (or refused), as the program notes on its start-up probe. Its
# output goes to the work folder.
# E2E_ONE_CORE set starts the program on one processor, its workers with it: a big page's edit
# then lasts past the progress window's one-second delay however many processors the machine has.
e2e_start() {
  e2e_start_shown "$@" || return 1
  local i
  for i in $(seq 1 600); do
    grep -q '^start-up: files opened' "$E2E_WORK/startup.txt" 2>/dev/null && return 0
    kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended during its start" || return 1
    sleep 0.1
  done
  fail "the start did not finish within a minute: $(tr '\n' ';' <"$E2E_WORK/startup.txt")"
}

# Starts the program and waits only for its main window, for a scenario that acts while the start
# is still going on (cancels the open of the command line's file).
e2e_start_shown() {
  local on=()
  [ -n "${E2E_ONE_CORE:-}" ] && on=(taskset -c "$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')")
  TOLVEX_STARTUP_PROBE_FD=9 "${on[@]}" "$E2E_TOLVEX" "$@" >"$E2E_WORK/tolvex.log" 2>&1 \
    9>"$E2E_WORK/startup.txt" &
  E2E_PID=$!
  local i
  for i in $(seq 1 300); do
    E2E_WINDOW=$(xdotool search --onlyvisible --name '^Tolvex\+' 2>/dev/null | head -1)
    [ -n "$E2E_WINDOW" ] && break
    kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended before showing its window" || return 1
    sleep 0.1
  done
  [ -n "$E2E_WINDOW" ] || fail "no main window appeared" || return 1
  # Without a window manager the keyboard goes where we put it.
  xdotool windowfocus --sync "$E2E_WINDOW"
}

# A screenshot of the whole screen, in X's own dump format; prints its path. shot.py reads a dump
# directly and ImageMagick reads it by its extension, where every check of a PNG cost a decoding
# ImageMagick process. The short pause stands for the moment ImageMagick's import took before it
# grabbed the screen, which the checks after a fixed pause were written against.
e2e_shot() {
  sleep 0.1
  e2e_dump "$1"
}

# X's own dump of the screen; prints its path. Without e2e_shot's pause, for the waits that take a
# screenshot several times a second. run-scenario turns the dumps of a failed run into PNG.
e2e_dump() {
  local path="$E2E_WORK/shots/$1.xwd"
  xwd -root -silent -out "$path"
  echo "$path"
}

# A screenshot named $2 taken as soon as the region (X Y W H, $3..$6) shows what the screenshot
# $1 shows there, or after some twenty seconds; prints its path. For steps whose repaint (or a
# page read at start) may lag on a loaded machine.
e2e_shot_matching() {
  local reference=$1 name=$2 path changed tries=0
  shift 2
  while :; do
    path=$(e2e_dump "$name")
    read -r changed _ <<<"$(e2e_py diff "$reference" "$path" "$@")"
    [ "$changed" = 0 ] && break
    tries=$((tries + 1))
    [ "$tries" -ge 60 ] && break
    sleep 0.25
  done
  echo "$path"
}

# A screenshot named $1 as soon as the check ($2...) holds on it, given the shot's path, or after
# some twenty seconds; prints its path.
e2e_shot_when() {
  local name=$1 shot tries=0
  shift
  while :; do
    shot=$(e2e_dump "$name")
    "$@" "$shot" && break
    tries=$((tries + 1))
    [ "$tries" -ge 80 ] && break
    sleep 0.25
  done
  echo "$shot"
}

# A screenshot named $1 taken once two dumps in a row, a quarter of a second apart and more, agree
# on the region (X Y W H, $2..$5): a repaint or a long command's picture drawn whole. Gives up
# after some twenty seconds; prints its path.
e2e_shot_settled() {
  e2e_shot_changed "" "$@"
}

# Whether the shot $6 differs from the shot $1 in the region X Y W H ($2..$5).
e2e_differs() {
  [ "$(e2e_py diff "$1" "$6" "$2" "$3" "$4" "$5" | cut -d' ' -f1)" != 0 ]
}

# A screenshot named $2 taken once the region (X Y W H, $3..$6) differs from the screenshot $1
# there (any picture when $1 is empty) and two dumps in a row agree on it, as e2e_shot_settled;
# prints its path. For the picture after a step, which the checks then read or later steps compare
# against.
e2e_shot_changed() {
  local reference=$1 name=$2 path last="$E2E_WORK/shots/$2.last.xwd" tries=0
  shift 2
  rm -f "$last"
  while :; do
    path=$(e2e_dump "$name")
    if [ -e "$last" ] && [ "$(e2e_py diff "$last" "$path" "$@" | cut -d' ' -f1)" = 0 ]; then
      [ -z "$reference" ] && break
      e2e_differs "$reference" "$@" "$path" && break
    fi
    cp "$path" "$last"
    tries=$((tries + 1))
    [ "$tries" -ge 80 ] && break
    sleep 0.25
  done
  rm -f "$last"
  echo "$path"
}

# Whether the pixel ($1, $2) of the shot $4 has the colour $3 (a check for e2e_shot_when).
e2e_pixel_is() {
  [ "$(e2e_py pixel "$4" "$1" "$2")" = "$3" ]
}

# Waits until the command $@ holds, trying for some twenty seconds; its last status. For a file
# or window the program makes or removes.
e2e_until() {
  local tries
  for tries in $(seq 1 100); do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}

# Waits (up to $2 seconds, default 30) until the file $1 exists, is not empty and keeps its size
# across two looks a fifth of a second apart: written whole, however the program writes it.
e2e_wait_file() {
  local i size last=
  for i in $(seq 1 $((${2:-30} * 5))); do
    size=$(stat -c %s "$1" 2>/dev/null)
    [ -n "$size" ] && [ "$size" != 0 ] && [ "$size" = "$last" ] && return 0
    last=$size
    sleep 0.2
  done
  fail "no whole $1 within ${2:-30} s (size ${size:-none})"
}

# A new page with a stroke 240 screen pixels across its centre, the pointer moved off it. Sets
# blank and stroke (the shots before and after), cx cy (the page centre) and kx ky kw kh (the
# canvas).
e2e_stroked_new_page() {
  e2e_new_page || return 1
  blank=$(e2e_shot blank)
  read -r cx cy <<<"$(e2e_page_centre)"
  e2e_drag $((cx - 120)) "$cy" $((cx + 120)) "$cy"
  xdotool mousemove $((cx + 200)) $((cy + 200))
  read -r kx ky kw kh <<<"$E2E_CANVAS"
  stroke=$(e2e_shot_changed "$blank" stroke $E2E_CANVAS)
}

# The free transform's strip covers the canvas's bottom 64 rows, its controls in one row 20 px
# below its top, anchored at its right; from the right: Cancel, Apply, the interpolation list,
# Perspective, rotate right, rotate left, flip and the anchor list. Sets strip ("x y w h"),
# button_y and the centres of the buttons the scenarios click, from the strip's right edge.
e2e_transform_strip() {
  local kx ky kw kh
  read -r kx ky kw kh <<<"$E2E_CANVAS"
  strip="$kx $((ky + kh - 64)) $kw 64"
  button_y=$((ky + kh - 64 + 20))
  cancel_from_right=52
  apply_from_right=132
  rotate_right_from_right=503
}

# Ctrl+T, then waits until the strip shows over the canvas's foot, against shot $1 from before.
e2e_begin_transform() {
  local shown=0
  e2e_transform_strip
  e2e_key ctrl+t
  for _ in $(seq 1 20); do
    sleep 0.25
    shown=$(e2e_py diff "$1" "$(e2e_shot panel)" $strip | cut -d' ' -f1)
    [ "$shown" -gt 1000 ] && return 0
  done
  fail "Ctrl+T showed no transform panel at the foot of the canvas"
}

# Places the layer window (230 x 340 at 1130, 640) and the object window (225 x 340 at 1370, 640)
# in the config.xml e2e_write_tool_window_config wrote, both shown.
e2e_place_layer_and_object_windows() {
  sed -i 's|</Config>|    <LayerWindow>\n        <Left type="num" value="1130" />\n        <Top type="num" value="640" />\n        <Width type="num" value="230" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </LayerWindow>\n    <ObjectWindow>\n        <Left type="num" value="1370" />\n        <Top type="num" value="640" />\n        <Width type="num" value="225" />\n        <Height type="num" value="340" />\n        <Visible type="bool" value="true" />\n    </ObjectWindow>\n</Config>|' \
    "$XDG_DATA_HOME/Tolvex++/config.xml"
}

# Number of distinct colours in a region (WxH+X+Y) of a screenshot.
e2e_colours() {
  convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:
}

# Keys to the main window, as xdotool names them ("ctrl+n").
e2e_key() {
  xdotool windowfocus --sync "$E2E_WINDOW"
  xdotool key --clearmodifiers "$@"
}

# Waits (up to some thirty seconds: the leak check at exit is slow on busy processors) for the
# program to end by itself; its exit status must be 0 (the sanitizers report a fault as another
# status).
e2e_wait_exit() {
  local i
  for i in $(seq 1 300); do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      wait "$E2E_PID"
      local status=$?
      E2E_PID=
      [ $status -eq 0 ] || fail "the program exited with status $status" || return 1
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# File > Quit's accelerator: "&Quit", "終了(&X)".
e2e_quit_key() {
  if [ "$E2E_LANGUAGE" = ja ]; then echo x; else echo q; fi
}

# Quits through the File menu, as a person would.
e2e_quit() {
  e2e_key alt+f
  sleep 0.3
  e2e_key "$(e2e_quit_key)"
  e2e_wait_exit
}

e2e_stop() {
  e2e_xclip_stop
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null
    # A second to end by itself, then no more.
    local i
    for i in $(seq 1 20); do
      kill -0 "$E2E_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
  fi
  E2E_PID=
}

e2e_run() {
  trap e2e_stop EXIT
  # Named first: a scenario may set its own positional parameters.
  local name
  name=$(basename "$1")
  source "$1"
  local status=$?
  e2e_stop
  e2e_window_manager_stop
  [ $status -eq 0 ] && echo "e2e: $name passed"
  return $status
}

# Pixel checks on screenshots (see shot.py).
e2e_py() {
  python3 "$(dirname "$E2E_LIB")/shot.py" "$@"
}

# Prints the id of the visible window whose name matches $1, trying $2 times (default 50) 0.1 s
# apart.
e2e_find_window() {
  local i id
  for i in $(seq 1 "${2:-50}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  fail "no window named $1"
}

# Waits until no window named $1 shows, trying $2 times (default 50) 0.1 s apart.
e2e_wait_gone() {
  local i
  for i in $(seq 1 "${2:-50}"); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window named $1 is still there"
}

# The navigator's window ("x y w h" on the screen). Its history line names the last step, and the
# program sets it only once a command has finished: a change there is the end of a long command
# whose picture the canvas showed before (a filter's preview).
e2e_navigator() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(e2e_find_window '^(ナビゲータ|Navigator|导航器)$') || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# The progress window's title in each interface language.
E2E_PROGRESS='^(処理中\.\.\.|Processing\.\.\.|正在处理\.\.\.)$'

# Waits (up to a minute) until no progress window shows: a long command has finished.
e2e_wait_no_progress() {
  e2e_wait_gone "$E2E_PROGRESS" 600
}

# Picks an item of the layer window's menus by the keys the Japanese captions give them: $1 the
# menu's Alt key, $2 the item's.
e2e_layer_menu() {
  local layers
  layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
  xdotool windowfocus --sync "$layers"
  sleep 0.3
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.4
  xdotool key "$2"
}

# Sets a size dialog whose width has the focus to $1 percent and accepts it: Tab reaches the
# width's unit list, End picks "%", Shift+Tab goes back.
e2e_size_percent() {
  xdotool key Tab End shift+Tab ctrl+a
  xdotool type "$1"
  sleep 0.3
  xdotool key Return
}

# Escape for the progress window of the long operation named $1, which must leave the page as
# the screenshot $2 shows it.
e2e_escape_keeps_page() {
  local kept changed box
  xdotool key Escape
  e2e_wait_no_progress || return 1
  kept=$(e2e_shot_matching "$2" kept $E2E_PAGE)
  read -r changed box <<<"$(e2e_py diff "$2" "$kept" $E2E_PAGE)"
  [ "$changed" = 0 ] || fail "Escape in the $1's progress window changed $changed pixels of the page, in $box"
}

# The canvas's frame grey around the page.
E2E_OUTSIDE=707070

# Sets E2E_CANVAS and E2E_PAGE ("x y w h" on the screen) from a screenshot of a page shown whole:
# the canvas is the frame grey's box, the page what is not frame grey within it.
e2e_locate() {
  E2E_CANVAS=$(e2e_py area "$1" $E2E_OUTSIDE 60)
  [ "$E2E_CANVAS" != none ] || fail "no canvas on the screen" || return 1
  E2E_PAGE=$(e2e_py bbox "$1" $E2E_CANVAS --not $E2E_OUTSIDE)
  [ "$E2E_PAGE" != none ] || fail "no page on the canvas" || return 1
}

# Waits (up to 15 s) for the page a start opened to show whole (two shots in a row agree on the
# canvas), and locates it.
e2e_wait_opened_page() {
  local i shot last=
  for i in $(seq 1 60); do
    sleep 0.25
    shot=$(e2e_dump "opened_$((i % 2))")
    if e2e_locate "$shot" 2>/dev/null; then
      [ -n "$last" ] && [ "$(e2e_py diff "$last" "$shot" $E2E_CANVAS | cut -d' ' -f1)" = 0 ] && return 0
      last=$shot
    else
      last=
    fi
  done
  fail "the page never showed"
}

# File > New (Ctrl+N), its dialog accepted with Enter; waits for the page and locates it.
e2e_new_page() {
  e2e_key ctrl+n
  local dialog
  dialog=$(e2e_find_window '^(新規作成|New|新建)') || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  e2e_wait_gone '^(新規作成|New|新建)' || return 1
  # Until two screenshots in a row find the same page: the window may still be settling.
  local i last=
  for i in $(seq 1 30); do
    sleep 0.2
    e2e_locate "$(e2e_dump new_page)" 2>/dev/null || continue
    [ "$E2E_CANVAS $E2E_PAGE" = "$last" ] && return 0
    last="$E2E_CANVAS $E2E_PAGE"
  done
  fail "no page settled on the screen"
}

# Help > Developer > Benchmark... by the Japanese menu's accelerators (Alt+H, D, B): sets E2E_BENCH
# to the modal "Dev Bench" window and E2E_BENCH_MEMO to the inside of its log ("x y w h": 425 x 232
# at the window's top left, clear of its frame and scroll bar).
e2e_open_dev_bench() {
  xdotool windowfocus --sync "$E2E_WINDOW"
  e2e_key alt+h
  sleep 0.4
  xdotool key d
  sleep 0.3
  xdotool key b
  E2E_BENCH=$(e2e_find_window '^Dev Bench$') || return 1
  sleep 0.5
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$E2E_BENCH")"
  E2E_BENCH_MEMO="$((X + 3)) $((Y + 3)) 400 226"
}

# The centre of E2E_PAGE as "x y".
e2e_page_centre() {
  set -- $E2E_PAGE
  echo $(($1 + $3 / 2)) $(($2 + $4 / 2))
}

# Clicks at x, y within a window: e2e_click_in WINDOW X Y
e2e_click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}

# A mouse drag with real button events in steps of at most 8 pixels:
#   e2e_drag X0 Y0 X1 Y1 [button]
e2e_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 button=${5:-1}
  local dx=$((x1 - x0)) dy=$((y1 - y0))
  local length=$(((dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy) ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy)))
  local steps=$(((length + 7) / 8)) i
  # No --sync to the start: a move to where the pointer already is would wait for ever. The
  # steps of a drag are each a new place.
  xdotool mousemove "$x0" "$y0"
  sleep 0.2
  xdotool mousedown "$button"
  sleep 0.05
  for i in $(seq 1 $steps); do
    xdotool mousemove --sync $((x0 + dx * i / steps)) $((y0 + dy * i / steps))
    sleep 0.01
  done
  sleep 0.05
  xdotool mouseup "$button"
  sleep 0.3
}

# Prints the id of a visible top-level window other than the main window (a dialog), waiting.
# The visible dialogs (message boxes, file and option dialogs), oldest first: windows Qt marks
# as dialogs, so the tool windows standing beside the canvas are never taken for one.
e2e_dialog_ids() {
  local id kind known="$E2E_WORK/windows"
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null | sort -n); do
    [ "$id" = "$E2E_WINDOW" ] && continue
    # X is asked once per window, and bash matches its answer: the waits call this several times a
    # second, and a window keeps its type.
    if [ ! -e "$known/$id" ]; then
      kind=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) || continue
      [[ $kind == *_NET_WM_WINDOW_TYPE_DIALOG* ]] && kind=dialog || kind=other
      mkdir -p "$known" && echo "$kind" >"$known/$id"
    fi
    read -r kind <"$known/$id"
    [ "$kind" = dialog ] && echo "$id"
  done
}

e2e_dialog() {
  local i id
  for i in $(seq 1 50); do
    id=$(e2e_dialog_ids)
    id=${id##*$'\n'}
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  fail "no dialog appeared"
}

# Answers the dialog that is up by a key ("n" for No in a question).
e2e_answer() {
  local dialog
  dialog=$(e2e_dialog) || return 1
  xdotool windowfocus --sync "$dialog"
  sleep 0.2
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

# Quits through the File menu, answering No to every "Save before closing?" that shows. It looks
# for a question only while the program runs: waiting for one that never comes would cost each
# scenario seconds of polling. On processors shared with other work a question can take many
# seconds to show, so it keeps looking for up to two minutes, as long as the program runs.
e2e_quit_unsaved() {
  e2e_key alt+f
  sleep 0.3
  e2e_key "$(e2e_quit_key)"
  local i id
  for i in $(seq 1 600); do
    sleep 0.2
    kill -0 "$E2E_PID" 2>/dev/null || break
    id=$(e2e_dialog_ids)
    id=${id##*$'\n'}
    [ -n "$id" ] || continue
    xdotool windowfocus --sync "$id"
    sleep 0.2
    xdotool key --clearmodifiers n
  done
  e2e_wait_exit
}

# Accepts, with Enter, a dialog that shows within a second, if one does.
e2e_confirm_if_any() {
  local i id
  for i in $(seq 1 10); do
    sleep 0.1
    id=$(e2e_dialog_ids)
    id=${id##*$'\n'}
    [ -n "$id" ] || continue
    xdotool windowfocus --sync "$id"
    xdotool key Return
    sleep 0.3
    return 0
  done
}

# Types the path $2 into the file dialog named $1 and accepts it with Enter, until the dialog goes.
# Qt's dialog selects the folders the path passes while it is typed; on a loaded machine a folder
# may stay selected, and Enter then only opens it. A person types the name again, as this does.
e2e_enter_path() {
  local dialog tries
  dialog=$(e2e_find_window "$1") || return 1
  for tries in 1 2 3; do
    xdotool windowfocus --sync "$dialog"
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    e2e_wait_gone "$1" 2>/dev/null && return 0
  done
  fail "the dialog named $1 takes no $2"
}

# File > Save As (Ctrl+Shift+S): types the path into the dialog; each further argument names a
# window that must follow (an option window, a question), and Enter accepts it.
e2e_save_as() {
  e2e_key ctrl+shift+s
  e2e_enter_path '^(Save As|名前を付けて保存|另存为)' "$1" || return 1
  # The dialogs that follow, named by the further arguments, answered with Return in turn.
  local title options
  for title in "${@:2}"; do
    options=$(e2e_find_window "$title") || return 1
    xdotool windowfocus --sync "$options"
    sleep 0.2
    xdotool key Return
  done
  # A large page under the sanitizers on two cores takes seconds to write; the file appears
  # only once it is whole.
  local i
  for i in $(seq 1 600); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "Save As wrote no $1"
}

# Writes the settings file the program reads at start; standard input holds its folders
# ("<MainWindow>" ... "</MainWindow>").
e2e_write_config() {
  mkdir -p "$XDG_DATA_HOME/Tolvex++"
  {
    printf '<?xml version="1.0" encoding="UTF-8" ?>\n<Config>\n'
    cat
    printf '</Config>\n'
  } >"$XDG_DATA_HOME/Tolvex++/config.xml"
}

# The config.xml folders of tool windows kept hidden, one per name given (for a heredoc passed to
# e2e_write_config).
e2e_hidden_windows() {
  local name
  for name in "$@"; do
    printf '    <%s>\n        <Left type="num" value="1450" />\n        <Top type="num" value="40" />\n' "$name"
    printf '        <Visible type="bool" value="false" />\n    </%s>\n' "$name"
  done
}

# Writes config.xml choosing Japanese menus ("LangIndex" 1), which are then reached by their
# Japanese accelerators; an argument is put into the main window's folder as it stands.
e2e_write_japanese_config() {
  E2E_LANGUAGE=ja
  e2e_write_config <<XML
    <MainWindow>
        <LangIndex type="num" value="1" />
${1:-}
    </MainWindow>
XML
}

# A new page with a stroke right of its centre, saved with Save As as $1; then Quit. Sets saved
# to the screenshot of the saved page and canvas to the page's region in it.
e2e_save_stroked_page_and_quit() {
  e2e_new_page || return 1
  read -r cx cy <<<"$(e2e_page_centre)"
  e2e_drag $((cx - 100)) "$cy" $((cx + 100)) $((cy + 50))
  local stroked
  stroked=$(e2e_shot stroked)
  e2e_save_as "$1" || return 1
  # The file is whole before the canvas under the closed dialog is painted again.
  saved=$(e2e_shot_matching "$stroked" saved $E2E_CANVAS)
  canvas=$E2E_CANVAS
  e2e_quit
}

# A new page with a short stroke above its centre, zoomed up from the new page's 33.25 % to
# 100 %, where a screen pixel is a page pixel (the page keeps to whole page pixels as it moves,
# so only there is every hand drag matched exactly); the pointer rests off the stroke. Sets cx and
# cy to the page centre the stroke was drawn by.
e2e_stroked_page_at_full_size() {
  e2e_new_page || return 1
  read -r cx cy <<<"$(e2e_page_centre)"
  local blank drawn
  blank=$(e2e_dump before_stroke)
  e2e_drag $((cx - 80)) $((cy - 40)) $((cx + 40)) $((cy - 40))
  drawn=$(e2e_shot_changed "$blank" stroke $E2E_CANVAS)
  e2e_zoom_in_thrice "$drawn" $((cx - 20)) $((cy - 40)) || return 1
  xdotool mousemove $((cx + 200)) $((cy + 200))
  sleep 0.3
}

# Zooms in three steps (Ctrl+;, from a new page's 33.25 % to 100 %) and waits for each to be drawn:
# the stroke through ($2, $3) in the shot $1 grows with each. The zoom keeps the page centre.
e2e_zoom_in_thrice() {
  local ink size step shot
  ink=$(e2e_py pixel "$1" "$2" "$3")
  # The box of the stroke's colour, its width and height added.
  e2e_stroke_size() {
    local box
    box=$(e2e_py bbox "$1" $E2E_CANVAS --is "$ink")
    [ "$box" = none ] && echo 0 && return
    set -- $box
    echo $(($3 + $4))
  }
  e2e_stroke_grown() { [ "$(e2e_stroke_size "$1")" -gt "$size" ]; }
  size=$(e2e_stroke_size "$1")
  for step in 1 2 3; do
    e2e_key ctrl+semicolon
    shot=$(e2e_shot_when "zoom_$step" e2e_stroke_grown)
    e2e_stroke_grown "$shot" || fail "zoom step $step did not grow the stroke" || return 1
    size=$(e2e_stroke_size "$shot")
  done
}

# Whether the page covers the whole canvas in the shot $1: no frame grey shows.
e2e_page_covers() {
  [ "$(e2e_py bbox "$1" $E2E_CANVAS --is $E2E_OUTSIDE)" = none ]
}

# View > Zoom > 100 % by the Japanese menu's accelerators (Alt+V, Z, Enter) on a new page, which
# then covers the canvas; waits until it does.
e2e_zoom_full_size() {
  e2e_key alt+v
  sleep 0.3
  xdotool key z Return
  e2e_page_covers "$(e2e_shot_when full_size e2e_page_covers)" || fail "View > Zoom > 100 % left the page smaller than the canvas"
}

# Writes config.xml with the main window at the top left (1100 x 950) and the tool bar, colour,
# brush and snap windows in a column right of it, where scenarios click them by screen place (the
# brush panel low enough that the brush size window above it, which keeps room for its tallest,
# leaves the colour window whole); an argument is put into the main window's folder as it stands.
e2e_write_tool_window_config() {
  e2e_write_config <<XML
    <MainWindow>
        ${1:-}
        <Left type="num" value="0" />
        <Top type="num" value="0" />
        <Width type="num" value="1100" />
        <Height type="num" value="950" />
        <WindowState type="num" value="0" />
    </MainWindow>
    <ToolWindow>
        <Left type="num" value="1130" />
        <Top type="num" value="40" />
    </ToolWindow>
    <ColorWindow>
        <Left type="num" value="1200" />
        <Top type="num" value="40" />
        <Width type="num" value="212" />
        <Height type="num" value="196" />
    </ColorWindow>
    <BrushWindow>
        <Left type="num" value="1200" />
        <Top type="num" value="380" />
        <Width type="num" value="212" />
        <Height type="num" value="230" />
    </BrushWindow>
    <AlignWindow>
        <Left type="num" value="1200" />
        <Top type="num" value="620" />
    </AlignWindow>
XML
}

# Presses in the brush size window's top-left corner, which opens the size picker 200 pixels wide
# and 10 left of it, and with the button held moves in small steps to ($2, $3) of the picker,
# where a later "xdotool mouseup 1" picks that cell. $1 is the size window. Sets picker_x and
# picker_y to the picker's screen place.
e2e_hold_size_picker_at() {
  local X Y WIDTH HEIGHT SCREEN WINDOW step
  eval "$(xdotool getwindowgeometry --shell "$1")"
  picker_x=$((X - 210)) picker_y=$Y
  xdotool mousemove --sync $((X + 10)) $((Y + 10))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.5
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((X + 10 + (picker_x + $2 - X - 10) * step / 8)) \
      $((Y + 10 + (picker_y + $3 - Y - 10) * step / 8))
    sleep 0.02
  done
  sleep 0.3
}

# Writes brush.xml with plain pens, each given as NAME:SIZE, the first one chosen.
e2e_write_pens() {
  local pen
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<Root>\n    <Brushes>\n'
    for pen in "$@"; do
      printf '        <Brush name="%s" R="%s" type="pen" group="-1" minR="1" control="1" alpha="1" pressWidth="false" pressTrans="false" iriNuki="false" />\n' \
        "${pen%%:*}" "${pen#*:}"
    done
    printf '    </Brushes>\n    <Groups />\n    <Active index="0" />\n    <Version ver="1" />\n</Root>\n'
  } >"$XDG_DATA_HOME/Tolvex++/brush.xml"
}

# Rows of the screenshot $1's column $2 whose pixels are darker than mid grey within y $3..$4.
e2e_dark_rows() {
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:round(mean*h)]' info:
}

# File > New Project by the Japanese menu's accelerators (Alt+F, P, which Print shares, so Enter):
# 4 pages, page numbers shown, the small-press format at 150 dpi, saved as "book.wqms" in the
# folder $1.
e2e_new_book() {
  e2e_key alt+f
  sleep 0.4
  xdotool key p
  sleep 0.3
  xdotool key Return
  local dialog
  dialog=$(e2e_find_window '^(新規プロジェクト|New Project|新建项目)$') || return 1
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  # The page count has the focus; then the first page, the binding side, the numbers box, width,
  # its unit, height, its unit, the format and the resolution. The resolution first: a typed one
  # clears the format, whose list then starts before its first entry.
  xdotool type --delay 50 4
  xdotool key Tab Tab Tab space Tab Tab Tab Tab Tab Tab
  xdotool key ctrl+a
  xdotool type --delay 50 150
  xdotool key shift+Tab Down Down
  sleep 0.3
  e2e_shot new_project_dialog >/dev/null
  xdotool key Return
  e2e_wait_gone '^(新規プロジェクト|New Project|新建项目)$' || return 1
  e2e_enter_path '^(Save As|名前を付けて保存|另存为|Save)' "$1/book.wqms"
}

# The value of the first element of that name in the settings file config.xml ("" without one).
e2e_config_value() {
  python3 -c 'import sys, xml.etree.ElementTree as E
found = [e.get("value") for e in E.parse(sys.argv[1]).iter(sys.argv[2])]
print(found[0] if found else "")' "$XDG_DATA_HOME/Tolvex++/config.xml" "$1"
}

# Checks that the file heads the recent files and its folder the recent folders in config.xml.
e2e_check_recent() {
  local file folder
  file=$(e2e_config_value MRUFiles0)
  folder=$(e2e_config_value MRUFolders0)
  [ "$file" = "$1" ] || fail "MRUFiles0 is \"$file\", not $1" || return 1
  [ "${folder%/}" = "$(dirname "$1")" ] || fail "MRUFolders0 is \"$folder\", not $(dirname "$1")" || return 1
}

# Checks a packed document's frame: "wqdpack\0", a zero word, the two parts' lengths, and a size
# of exactly the 20 header bytes and both parts.
e2e_check_wqm() {
  local verdict
  verdict=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
if len(data) < 20:
    sys.exit(f"{len(data)} bytes, no header")
magic, zero, first, second = struct.unpack("<8sIII", data[:20])
if magic != b"wqdpack\0" or zero != 0 or len(data) != 20 + first + second:
    sys.exit(f"{magic} {zero} lengths {first} and {second}, {len(data)} bytes")' "$1" 2>&1) ||
    fail "$1: $verdict"
}

# Enters $1 into the focused field in one piece, as an input method enters Japanese: through the
# clipboard and Ctrl+V. xdotool's own typing of characters beyond ASCII remaps a spare key for
# each, and on a loaded machine a character may be lost on its way to the window.
# The clipboard is served until another owner takes it or the scenario ends, and Ctrl+V goes only
# once it offers the text.
e2e_paste_text() {
  e2e_xclip_stop
  printf '%s' "$1" | xclip -selection clipboard -quiet &
  E2E_XCLIP=$!
  e2e_clipboard_holds() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
  e2e_until e2e_clipboard_holds "$1" || fail "xclip put no \"$1\" on the clipboard" || return 1
  xdotool key ctrl+v
  sleep 0.3
}

# The xclip that holds another program's clipboard, started by a scenario into E2E_XCLIP; stopped
# here (nothing when none runs).
E2E_XCLIP=
e2e_xclip_stop() {
  if [ -n "$E2E_XCLIP" ]; then
    kill "$E2E_XCLIP" 2>/dev/null
    wait "$E2E_XCLIP" 2>/dev/null
  fi
  E2E_XCLIP=
}

# A window's outer rectangle on the screen, "x y w h": its client area where X shows it (inside a
# window manager's frame or not) grown by the frame the window manager says it put around it.
# (xdotool's geometry counts a reparenting window manager's frame offset twice.)
e2e_outer_rect() {
  local info x y w h l=0 r=0 t=0 b=0 extents
  info=$(xwininfo -id "$1") || return 1
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
  [ -n "$extents" ] && IFS=', ' read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Starts openbox, a real window manager, on the scenario's X server with settings folders of its
# own, and waits until it has taken the screen (it names its check window on the root window).
E2E_WM_PID=
e2e_window_manager() {
  mkdir -p "$E2E_WORK/wm"
  XDG_CONFIG_HOME="$E2E_WORK/wm" XDG_CACHE_HOME="$E2E_WORK/wm" XDG_DATA_HOME="$E2E_WORK/wm" \
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_WM_PID=$!
  local i
  for i in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$E2E_WM_PID" 2>/dev/null || fail "openbox ended: $(cat "$E2E_WORK/openbox.log")" || return 1
    sleep 0.1
  done
  fail "openbox did not take the screen"
}

e2e_window_manager_stop() {
  [ -n "$E2E_WM_PID" ] && kill "$E2E_WM_PID" 2>/dev/null && wait "$E2E_WM_PID" 2>/dev/null
  E2E_WM_PID=
}

# Every visible window but the main one, each with its frame, whole on the screen (E2E_SCREEN) and
# none over another; at least eight of them. Prints the windows it checked, one "name x y w h" a
# line, to the log; quiet with $1 = -q, for a wait that asks again until it holds.
e2e_check_windows_apart() {
  local width=${E2E_SCREEN%x*} height=${E2E_SCREEN#*x} id X Y WIDTH HEIGHT say=fail
  [ "${1:-}" = -q ] && say=false
  E2E_TOOL_IDS=()
  local -a rects=() names=()
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$id" = "$E2E_WINDOW" ] && continue
    read -r X Y WIDTH HEIGHT <<<"$(e2e_outer_rect "$id")" || continue
    [ "${WIDTH:-0}" -le 1 ] && continue
    E2E_TOOL_IDS+=("$id") rects+=("$X $Y $WIDTH $HEIGHT") names+=("$(xdotool getwindowname "$id")")
    [ $say = fail ] && echo "layout: ${names[-1]} $X $Y $WIDTH $HEIGHT" >&2
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$width" ] && [ $((Y + HEIGHT)) -le "$height" ] ||
      $say "${names[-1]} ($X,$Y ${WIDTH}x$HEIGHT) is not whole on the $E2E_SCREEN screen" || return 1
  done
  [ "${#E2E_TOOL_IDS[@]}" -ge 8 ] || $say "only ${#E2E_TOOL_IDS[@]} tool windows at the first start" || return 1
  local i j ax ay aw ah bx by bw bh
  for ((i = 0; i < ${#E2E_TOOL_IDS[@]}; i++)); do
    read -r ax ay aw ah <<<"${rects[i]}"
    for ((j = i + 1; j < ${#E2E_TOOL_IDS[@]}; j++)); do
      read -r bx by bw bh <<<"${rects[j]}"
      [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ] ||
        $say "${names[i]} (${rects[i]}) and ${names[j]} (${rects[j]}) overlap" || return 1
    done
  done
}

# The main window with its frame whole on the screen, so its status bar (the foot of its client
# area) is seen. Quiet with $1 = -q.
e2e_check_main_inside() {
  local width=${E2E_SCREEN%x*} height=${E2E_SCREEN#*x} X Y WIDTH HEIGHT say=fail
  [ "${1:-}" = -q ] && say=false
  read -r X Y WIDTH HEIGHT <<<"$(e2e_outer_rect "$E2E_WINDOW")"
  [ $say = fail ] && echo "layout: main window $X $Y $WIDTH $HEIGHT" >&2
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$width" ] && [ $((Y + HEIGHT)) -le "$height" ] ||
    $say "the main window ($X,$Y ${WIDTH}x$HEIGHT) is not whole on the $E2E_SCREEN screen"
}

# Waits (some ten seconds at most) until the main window and the tool windows stand as the two
# checks above want them: a window manager frames and moves windows in its own time.
e2e_wait_layout() {
  local until=$((SECONDS + 10))
  while [ $SECONDS -lt $until ]; do
    e2e_check_main_inside -q && e2e_check_windows_apart -q && return 0
    sleep 0.1
  done
}

# The first start's tool windows on this screen (E2E_SCREEN): each whole on the screen, none over
# another, and the New dialog above all of them (without a window manager, which would list its
# frames). Prints the windows it checked to the log.
e2e_check_first_layout() {
  e2e_check_windows_apart || return 1
  local id
  # The X server lists the screen's windows top-most first.
  xdotool windowfocus --sync "$E2E_WINDOW"
  e2e_key ctrl+n
  local dialog stack
  dialog=$(e2e_find_window '^(新規作成|New|新建)') || return 1
  stack=$(xwininfo -root -children | while read -r hex _; do [[ $hex == 0x* ]] && echo $((hex)); done)
  local dialogAt toolAt
  dialogAt=$(grep -nx "$dialog" <<<"$stack" | cut -d: -f1)
  for id in "${E2E_TOOL_IDS[@]}"; do
    toolAt=$(grep -nx "$id" <<<"$stack" | cut -d: -f1)
    [ "$dialogAt" -lt "$toolAt" ] || fail "$(xdotool getwindowname "$id") stands above the New dialog" || return 1
  done
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  e2e_wait_gone '^(新規作成|New|新建)'
}
