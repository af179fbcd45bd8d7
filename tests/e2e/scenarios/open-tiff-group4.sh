# A bilevel TIFF in Group 4, as scanners and ImageMagick write it, opens as a 1-bit page at
# 100 %: its black square shows black, whole and at its size, and nothing else of the page does;
# its white is no ink, so the page shows the transparency checks there, never opaque white.
e2e_write_config <<'XML'
    <MainWindow>
        <LangIndex type="num" value="2" />
    </MainWindow>
XML
convert -size 300x200 xc:white -fill black -draw 'rectangle 100,50 199,149' -monochrome -depth 1 \
  -compress Group4 "$E2E_WORK/scan.tif"

e2e_start "$E2E_WORK/scan.tif" || return 1
sleep 0.5
shot=$(e2e_shot open-group4)
# The canvas of the document window, inside its rulers and scroll bars.
canvas=990x770+30+70
box=$(convert "$shot" -crop "$canvas" +repage -fill white +opaque black -format '%@' info:)
black=$(convert "$shot" -crop "$canvas" +repage -fill white +opaque black -negate \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "${box%%+*}" = 100x100 ] && [ "$black" = 10000 ] ||
  fail "the page shows $black black pixels within $box" || return 1
# The page around the square: 100 pixels to its left and right, 50 above and below.
IFS='x+' read -r _ _ bx by <<<"$box"
white=$(convert "$shot" -crop "$canvas" +repage -crop "300x200+$((bx - 100))+$((by - 50))" +repage \
  -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$white" = 0 ] || fail "the page shows $white opaque white pixels: not an ink page" || return 1
e2e_quit
