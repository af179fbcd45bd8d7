# A new 2000 x 2000 page at 600 dpi, zoomed to 100 %: the horizontal ruler's centimetre ticks lie
# 600 / 2.54 window pixels apart (within one), and the red mark on each ruler follows the pointer.
e2e_start || return 1
# The new-document dialog's defaults: 2000 x 2000 pixels at 600 dpi.
e2e_new_page || return 1
# From the fitted zoom (33.25 %) up the zoom steps: 50, 66.5, 100 %.
for _ in 1 2 3; do
  e2e_key ctrl+semicolon
  sleep 0.4
done

# Pixel colours of one screenshot row from x = 0 to 1199, one "r g b" line per pixel.
row_rgb() {
  convert "$1" -crop 1200x1+0+"$2" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p'
}

# Sets band, left and ticks from a screenshot; fails when the ticks are not 236.2 apart.
measure_ticks() {
  # The band's bottom edge (band row 19) is the first row from 30 to 120 that is black across
  # the window.
  band=$(convert "$1" -crop 1200x91+0+30 +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,\([0-9]*\): (0,0,0[,)].*/\1/p' | sort -n | uniq -c |
    awk '$1 > 600 {print $2 + 30 - 18; exit}')
  [ -n "$band" ] || { ticks="no ruler band on screen"; return 1; }
  # That edge starts where the vertical band ends, 18 pixels into the canvas.
  left=$(($(row_rgb "$1" $((band + 19)) | awk '$2 == 0 && $3 == 0 && $4 == 0 {print $1; exit}') - 18))
  # Centimetre ticks are the only columns black from band row 4 to 17; a tick doubled at x + 1
  # counts once. Only the first 1000 columns: the tool windows stand further right.
  ticks=$(convert "$1" -crop 1000x14+0+$((band + 4)) +repage -scale 1000x1\! -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),0: (0,0,0.*/\1/p' |
    awk -v l="$left" '$1 >= l + 20 && $1 != prev + 1 {print $1} {prev = $1}')
  [ "$(echo "$ticks" | wc -w)" -ge 3 ] || return 1
  echo "$ticks" | awk 'NR > 1 {d = $1 - p; if (d < 235.22 || d > 237.22) bad = 1} {p = $1} END {exit bad}'
}

# Each zoom step repaints the whole page: on a loaded machine the last one shows a little later.
for _ in $(seq 1 20); do
  shot=$(e2e_shot zoomed)
  measure_ticks "$shot" && break
  sleep 0.5
done
measure_ticks "$shot" || fail "centimetre ticks not 236.2 apart:" $ticks || return 1

# The red mark: band row 2 at the pointer's x is red, elsewhere not.
red_at() {
  row_rgb "$1" "$2" | awk -v x="$3" '$1 == x {exit !($2 > 200 && $3 < 170 && $4 < 170)}'
}
for x in 500 730; do
  xdotool mousemove --sync $((left + x)) $((band + 300))
  marked() { red_at "$1" $((band + 2)) $((left + x)); }
  shot=$(e2e_shot_when "pointer$x" marked)
  red_at "$shot" $((band + 2)) $((left + x)) || fail "no red mark at x $x" || return 1
  red_at "$shot" $((band + 2)) $((left + x - 40)) && fail "a red mark left of the pointer at $x" && return 1
done
red_at "$shot" $((band + 2)) $((left + 500)) && fail "the mark stayed at x 500" && return 1
# The vertical band marks the pointer's y.
column=$(convert "$shot" -crop 1x1+$((left + 2))+$((band + 300)) +repage -depth 8 txt:- | tail -1)
echo "$column" | grep -qE '\((2[0-9][0-9]),(1[0-6][0-9]|[0-9]?[0-9]),' ||
  fail "no red mark on the vertical ruler: $column" || return 1

e2e_quit
