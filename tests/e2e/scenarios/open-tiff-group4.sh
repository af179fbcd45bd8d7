# limit: 150
# Bilevel TIFFs that once failed to read open as ink pages at 100 %: a Group 4 page as scanners
# write it, and ImageMagick's monochrome LZW page of 16-bit samples. Each shows as many black
# pixels as the file has, and its white is no ink: around them the page shows the transparency
# checks, never opaque white.
e2e_write_config <<'XML'
    <MainWindow>
        <LangIndex type="num" value="2" />
    </MainWindow>
XML
convert -size 300x200 xc:white -fill black -draw 'rectangle 100,50 199,149' -monochrome -depth 1 \
  -compress Group4 "$E2E_WORK/scan.tif"
convert -size 64x64 xc:white -fill black -draw 'circle 32,32 32,10' -monochrome -compress LZW \
  "$E2E_WORK/disc.tif"

black_pixels() {
  convert "$@" +repage -fill white +opaque black -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The box of the black pixels: WxH+X+Y.
black_box() {
  convert "$@" +repage -fill white +opaque black -format '%@' info:
}

# Whether the shot $3 shows $2 black pixels in the region $1 (WxH+X+Y).
shows_black() {
  [ "$(black_pixels "$3" -crop "$1")" = "$2" ]
}

check_page() {
  local file=$1
  e2e_start "$file" || return 1
  # The canvas of the document window, inside its rulers and scroll bars.
  local canvas=990x770+30+70
  local shot black expected
  expected=$(black_pixels "$file")
  shot=$(e2e_shot_when "$(basename "$file" .tif)" shows_black "$canvas" "$expected")
  black=$(black_pixels "$shot" -crop "$canvas")
  [ "$black" = "$expected" ] || fail "$file shows $black black pixels, not $expected" || return 1
  # The page on screen: back from the ink's box by as much as the ink stands in from the file's
  # corner.
  local width height fx fy sx sy white
  IFS='x+' read -r _ _ fx fy <<<"$(black_box "$file")"
  IFS='x+' read -r _ _ sx sy <<<"$(black_box "$shot" -crop "$canvas")"
  read -r width height <<<"$(identify -format '%w %h' "$file")"
  white=$(convert "$shot" -crop "$canvas" +repage -crop "${width}x$height+$((sx - fx))+$((sy - fy))" \
    +repage -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$white" = 0 ] || fail "$file shows $white opaque white pixels: not an ink page" || return 1
  e2e_quit
}

check_page "$E2E_WORK/scan.tif" || return 1
check_page "$E2E_WORK/disc.tif" || return 1
