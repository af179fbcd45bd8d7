# limit: 150
# View > Show Grid by its key (Ctrl+G): on a page at 100 % the grid's lines cross the page from
# edge to edge, every centimetre, where the page was plain; Ctrl+G again takes them away, the
# canvas as it was.
e2e_start || return 1
e2e_stroked_page_at_full_size || return 1
plain=$(e2e_shot plain)
# At 100 % the page may fill the canvas, which stays where it was: the page's part of it found again.
set -- $(e2e_py bbox "$plain" $E2E_CANVAS --not $E2E_OUTSIDE)
px=$1 py=$2 pw=$3 ph=$4

# A screenshot named $1 taken once the canvas differs from the plain one, or after some ten seconds.
shot_changed() {
  local path tries=0
  while :; do
    path=$(e2e_shot "$1")
    [ "$(e2e_py diff "$plain" "$path" $E2E_CANVAS | cut -d' ' -f1)" != 0 ] && break
    tries=$((tries + 1))
    [ "$tries" -ge 40 ] && break
    sleep 0.25
  done
  echo "$path"
}

e2e_key ctrl+g
grid=$(shot_changed grid)
read -r changed _ <<<"$(e2e_py diff "$plain" "$grid" $E2E_CANVAS)"
[ "$changed" != 0 ] || fail "Ctrl+G drew no grid" || return 1
# A line across the page: the first changed pixel down a column near the page's centre lies on a
# row that changed from one side of the shown page to the other.
set -- $E2E_CANVAS
x0=$((px > $1 ? px : $1)) x1=$((px + pw < $1 + $3 ? px + pw : $1 + $3))
y0=$((py > $2 ? py : $2)) y1=$((py + ph < $2 + $4 ? py + ph : $2 + $4))
column=$(((x0 + x1) / 2 + 3))
read -r _ _ ly _ _ <<<"$(e2e_py diff "$plain" "$grid" "$column" "$y0" 1 $((y1 - y0)))"
[ -n "$ly" ] && [ "$ly" != none ] || fail "no grid line crosses column $column" || return 1
read -r across _ <<<"$(e2e_py diff "$plain" "$grid" "$x0" "$ly" $((x1 - x0)) 1)"
[ "$across" -ge $(((x1 - x0) * 9 / 10)) ] ||
  fail "the line at y $ly changed $across of $((x1 - x0)) pixels across the page" || return 1

e2e_key ctrl+g
read -r changed box <<<"$(e2e_py diff "$plain" "$(e2e_shot_matching "$plain" hidden $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after the second Ctrl+G $changed pixels differ from the plain page, in $box" || return 1
e2e_quit_unsaved
