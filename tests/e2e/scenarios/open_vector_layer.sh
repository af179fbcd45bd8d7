# A vector layer file of many objects opens from the command line with every object drawn in the
# order of the file: 300 pairs of boxes, a red one and a blue one half over it, show blue where
# they overlap (a reversed order would show twice as much red as blue), and the stroke after them
# is drawn too.
mkdir -p "$E2E_WORK/layers"
e2e_write_config <<'XML'
    <MainWindow>
        <LangIndex type="num" value="2" />
    </MainWindow>
XML
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<VL w="640" h="400">'
  for row in $(seq 0 19); do
    for col in $(seq 0 29); do
      x=$((col * 20 + 10))
      y=$((row * 12 + 10))
      [ $((col % 2)) -eq 0 ] || continue
      echo "<S type=\"rect\" x=\"$x\" y=\"$y\" w=\"20\" h=\"10\" c=\"FF0000\" alpha=\"255\" />"
      echo "<S type=\"rect\" x=\"$((x + 10))\" y=\"$y\" w=\"20\" h=\"10\" c=\"0000FF\" alpha=\"255\" />"
    done
  done
  echo '<S p="10.5,300.25,1,200.125,300.25,1,400,310.5,1" r="6" c="00C000" />'
  echo '</VL>'
} >"$E2E_WORK/layers/many.vov"

# How many pixels of a colour a screenshot holds where the document windows stand.
pixels_of() {
  convert "$1" -crop 1000x1000+0+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

e2e_start "$E2E_WORK/layers/many.vov" || return 1
# The squares and the stroke, once drawn.
drawn() {
  [ "$(pixels_of "$1" '#0000ff')" -gt 30000 ] && [ "$(pixels_of "$1" '#ff0000')" -gt 15000 ] &&
    [ "$(pixels_of "$1" '#00c000')" -gt 500 ]
}
shot=$(e2e_shot_when opened drawn)
red=$(pixels_of "$shot" '#ff0000')
blue=$(pixels_of "$shot" '#0000ff')
green=$(pixels_of "$shot" '#00c000')
# 300 pairs: 10 x 10 red and 20 x 10 blue each at 100 %; edges may be blended.
[ "$blue" -gt 30000 ] || fail "the squares show $blue blue pixels" || return 1
[ "$red" -gt 15000 ] || fail "the squares show $red red pixels" || return 1
[ "$blue" -gt $((red * 3 / 2)) ] || fail "$red red against $blue blue: objects drawn out of order" || return 1
[ "$green" -gt 500 ] || fail "the stroke shows $green green pixels" || return 1
e2e_quit || return 1
