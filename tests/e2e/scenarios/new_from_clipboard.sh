# limit: 150
# New via Clipboard from another program's picture: a half-transparent red PNG put on the
# clipboard by xclip; Ctrl+Shift+N asks whether to keep the opacity, and No opens a new document
# whose page is the picture's size in opaque red all over, no checkerboard showing through. Then
# Ctrl+O with the same file's name typed: the open dialog's preview pane shows the picture fitted
# into its box, flattened onto white (a light red, not red over a checkerboard); Escape.
# Waits until the clipboard offers the picture as image/png.
clipboard_holds_png() {
  local i
  for i in $(seq 1 100); do
    xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx image/png && return 0
    sleep 0.1
  done
  fail "xclip put no image/png on the clipboard"
}

# Until two screenshots in a row find the same page: the new window may still be settling.
page_settled() {
  local i last=
  for i in $(seq 1 60); do
    sleep 0.2
    e2e_locate "$(e2e_shot new_from_clipboard)" 2>/dev/null || continue
    [ "$E2E_CANVAS $E2E_PAGE" = "$last" ] && return 0
    last="$E2E_CANVAS $E2E_PAGE"
  done
  fail "no page settled on the screen"
}

new_from_clipboard() {
  picture="$E2E_WORK/picture.png"
  convert -size 300x200 xc:'rgba(255,0,0,0.5)' "PNG32:$picture" || fail "no picture made" || return 1
  e2e_start || return 1
  xclip -selection clipboard -i -t image/png -quiet "$picture" &
  E2E_XCLIP=$!
  clipboard_holds_png || return 1

  e2e_key ctrl+shift+n
  local question
  question=$(e2e_dialog) || fail "Ctrl+Shift+N asked nothing about the opacity" || return 1
  e2e_shot question >/dev/null
  [ "$(xdotool getwindowname "$question")" = "Tolvex+" ] ||
    fail "the question is titled \"$(xdotool getwindowname "$question")\"" || return 1
  e2e_answer n || return 1
  e2e_wait_gone '^Tolvex\+$' || return 1
  page_settled || return 1

  set -- $E2E_PAGE
  [ "$3 $4" = "300 200" ] || fail "the page shows as $3 x $4, not 300 x 200" || return 1
  local shot colours
  # Opaque red all over, once the page is drawn.
  opaque_red() {
    local shot=$1
    set -- $E2E_PAGE
    [ "$(e2e_colours "$shot" "$3x$4+$1+$2")" = 1 ] && e2e_pixel_is $(e2e_page_centre) ff0000 "$shot"
  }
  shot=$(e2e_shot_when opaque opaque_red)
  colours=$(e2e_colours "$shot" "$3x$4+$1+$2")
  [ "$colours" = 1 ] || fail "the page shows $colours colours, not one opaque red" || return 1
  [ "$(e2e_py pixel "$shot" $(e2e_page_centre))" = ff0000 ] ||
    fail "the page's centre is $(e2e_py pixel "$shot" $(e2e_page_centre)), not opaque red" || return 1
}

# The open dialog's preview of the picture file, once its name is typed.
open_preview() {
  e2e_key ctrl+o
  local dialog i X Y WIDTH HEIGHT SCREEN WINDOW shot box=none
  dialog=$(e2e_find_window '^(開く|Open|打开)') || return 1
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool type --delay 20 "$picture"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  for i in $(seq 1 80); do
    shot=$(e2e_shot preview)
    box=$(e2e_py bbox "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" --is ff7f7f --is ff8080)
    [ "$box" != none ] && break
    sleep 0.25
  done
  [ "$box" != none ] || fail "the preview pane shows no light red" || return 1
  set -- $box
  [ "$3 $4" = "192 128" ] || fail "the preview is $3 x $4, not 192 x 128 (the box fitted)" || return 1
  # The first Escape may close only the name's completion list.
  for i in 1 2 3; do
    xdotool key Escape
    e2e_wait_gone '^(開く|Open|打开)' 2>/dev/null && return 0
  done
  fail "Escape leaves the open dialog up"
}

new_from_clipboard && open_preview
status=$?
e2e_xclip_stop
[ "$status" = 0 ] || return 1
e2e_quit_unsaved
