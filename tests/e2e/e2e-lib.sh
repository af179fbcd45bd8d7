# Helpers of the end-to-end scenarios, sourced inside the scenario's X server.
# A scenario calls e2e_start, drives the program with xdotool, looks with e2e_shot, and may end
# it with e2e_quit; whatever happens, e2e_run stops the program before the X server goes.

E2E_PID=
E2E_WINDOW=

fail() {
  echo "e2e: FAIL: $*" >&2
  return 1
}

# Starts the program and waits for its main window; its output goes to the work folder.
e2e_start() {
  "$E2E_TOLVEX" "$@" >"$E2E_WORK/tolvex.log" 2>&1 &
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
  # The first paint.
  sleep 0.5
}

# A screenshot of the whole screen; prints its path.
e2e_shot() {
  local path="$E2E_WORK/shots/$1.png"
  import -window root "$path"
  echo "$path"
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

# Waits for the program to end by itself; its exit status must be 0 (the sanitizers report a
# fault as another status).
e2e_wait_exit() {
  local i
  for i in $(seq 1 150); do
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

# Quits through the File menu, as a person would.
e2e_quit() {
  e2e_key alt+f
  sleep 0.3
  e2e_key x
  e2e_wait_exit
}

e2e_stop() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null
    sleep 1
    kill -9 "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
  fi
  E2E_PID=
}

e2e_run() {
  trap e2e_stop EXIT
  source "$1"
  local status=$?
  e2e_stop
  [ $status -eq 0 ] && echo "e2e: $(basename "$1") passed"
  return $status
}
