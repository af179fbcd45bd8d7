# The snap window places a parallel ruler: a click on its strip chooses "Parallel", its place
# button puts the ruler's handle at the middle of the view, and the ruler then turns about that
# handle towards the pointer: straight right of it the ruler lines run level.
e2e_write_tool_window_config

# Rows of a screen column within y0..y1 whose pixel is reddish (a ruler line), as offsets from y0.
red_rows() {
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 > $4 + 60 && $3 > $5 + 60 { print $2 }'
}

e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
# The snap window stands where config.xml puts it; "Parallel" is the strip's first cell.
xdotool mousemove --sync 1230 634 click 1
sleep 0.3
xdotool mousemove --sync 1369 635 click 1
sleep 0.5
xdotool mousemove --sync $((cx + 50)) $((cy - 5))
xdotool mousemove --sync $((cx + 200)) "$cy"
# A ruler line crossing both columns on one row.
runs_level() {
  local row
  row=$(red_rows "$1" $((cx - 100)) $((cy - 80)) $((cy + 80)) | head -1)
  [ -n "$row" ] && red_rows "$1" $((cx + 100)) $((cy - 80)) $((cy + 80)) | grep -qx "$row"
}
level=$(e2e_shot_when level runs_level)
# A line crossing the column 100 px left of the handle crosses the column 100 px right of it on
# the same row.
rows=$(red_rows "$level" $((cx - 100)) $((cy - 80)) $((cy + 80)))
[ -n "$rows" ] || fail "no ruler line crosses x = $((cx - 100)) near the handle" || return 1
row=$(echo "$rows" | head -1)
red_rows "$level" $((cx + 100)) $((cy - 80)) $((cy + 80)) | grep -qx "$row" ||
  fail "the ruler line at row $((cy - 80 + row)) does not run level to x = $((cx + 100))" || return 1
e2e_quit_unsaved
