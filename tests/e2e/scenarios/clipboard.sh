# limit: 150
# A picture another program put on the clipboard (a PNG with alpha, by xclip) pastes with Ctrl+V
# as a new layer at the page's corner after the question whether to keep its opacity: No makes it
# opaque in the PNG's colours, Yes keeps the alpha, Ctrl+Z takes the layer away again. Then a box
# selected over a stroke goes to the clipboard with Ctrl+C, where other programs read it as a PNG
# of the box's size equal, alpha included, to that box of the page saved as a PNG.
# The pixel of a saved picture as "r,g,b,alpha" in 0..255.
e2e_rgba() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)],%[fx:int(255*p{$2,$3}.a+0.5)]" info:
}

# Ctrl+V, the question answered by the key.
e2e_paste_answering() {
  e2e_key ctrl+v
  local question
  question=$(e2e_dialog) || fail "Ctrl+V asked nothing about the opacity" || return 1
  e2e_shot "question_$1" >/dev/null
  [ "$(xdotool getwindowname "$question")" = "Tolvex+" ] ||
    fail "the question is titled \"$(xdotool getwindowname "$question")\"" || return 1
  e2e_answer "$1" || return 1
  e2e_wait_gone '^Tolvex\+$' || return 1
}

# A 32-bit page saves as a picture after its export settings; a page of two layers first asks
# whether to merge them. Each answered OK.
export_settings='^(エクスポート設定|Export Settings)'
save_merged() {
  e2e_save_as "$1" '^Tolvex\+$' "$export_settings"
}

e2e_start || return 1
e2e_new_page || return 1

# Left half half-transparent red, right half quarter-opaque blue: 300 x 200, 8-bit RGBA.
picture="$E2E_WORK/picture.png"
convert -size 300x200 xc:'rgba(255,0,0,0.5)' \( -size 150x200 xc:'rgba(0,0,255,0.25)' \) \
  -geometry +150+0 -compose copy -composite "PNG32:$picture" || fail "no picture made" || return 1
xclip -selection clipboard -i -t image/png -quiet "$picture" &
E2E_XCLIP=$!
sleep 0.5

# No: an opaque layer in the picture's colours at the corner.
e2e_paste_answering n || { e2e_xclip_stop; return 1; }
e2e_shot pasted_opaque >/dev/null
save_merged "$E2E_WORK/opaque.png" || { e2e_xclip_stop; return 1; }
for probe in "10 10 255,0,0,255" "299 199 0,0,255,255" "300 10 0,0,0,0" "10 200 0,0,0,0"; do
  set -- $probe
  [ "$(e2e_rgba "$E2E_WORK/opaque.png" "$1" "$2")" = "$3" ] ||
    fail "after No, page pixel $1,$2 is $(e2e_rgba "$E2E_WORK/opaque.png" "$1" "$2"), not $3" || { e2e_xclip_stop; return 1; }
done

# Ctrl+Z takes the layer away.
e2e_key ctrl+z
sleep 0.5
e2e_save_as "$E2E_WORK/undone.png" "$export_settings" || { e2e_xclip_stop; return 1; }
[ "$(e2e_rgba "$E2E_WORK/undone.png" 10 10)" = "0,0,0,0" ] ||
  fail "after Ctrl+Z the corner is $(e2e_rgba "$E2E_WORK/undone.png" 10 10)" || { e2e_xclip_stop; return 1; }

# Yes keeps the alpha.
e2e_paste_answering y || { e2e_xclip_stop; return 1; }
save_merged "$E2E_WORK/kept.png" || { e2e_xclip_stop; return 1; }
# The PNG's own pixels, as ImageMagick reads them from it (its half is 127, not 128).
for probe in "10 10" "299 199"; do
  set -- $probe
  want=$(e2e_rgba "$picture" "$1" "$2")
  [ "$(e2e_rgba "$E2E_WORK/kept.png" "$1" "$2")" = "$want" ] ||
    fail "after Yes, page pixel $1,$2 is $(e2e_rgba "$E2E_WORK/kept.png" "$1" "$2"), not $want" || { e2e_xclip_stop; return 1; }
done
case "$(e2e_rgba "$E2E_WORK/kept.png" 10 10)" in *,255) fail "after Yes the picture is opaque" || { e2e_xclip_stop; return 1; } ;; esac
e2e_key ctrl+z
sleep 0.5

# A stroke, a box over part of it (the rectangle selection, M), Ctrl+C.
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 120)) "$cy" $((cx + 120)) $((cy + 30))
e2e_key m
sleep 0.3
e2e_drag $((cx - 40)) $((cy - 30)) $((cx + 60)) $((cy + 50))
e2e_shot selected >/dev/null
e2e_key ctrl+c
# Our copy took the clipboard from xclip, which ends with it; whatever is left of it goes.
xclip_ended() { ! kill -0 "$E2E_XCLIP" 2>/dev/null; }
e2e_until xclip_ended
e2e_xclip_stop
timeout 10 xclip -selection clipboard -o -t image/png >"$E2E_WORK/copy.png" ||
  fail "no PNG on the clipboard after Ctrl+C" || return 1
read -r w h <<<"$(identify -format '%w %h' "$E2E_WORK/copy.png" 2>/dev/null)"
[ -n "$h" ] || fail "the clipboard's PNG does not read" || return 1

# The box is 100 x 80 screen pixels; the page shows 2000 pixels in E2E_PAGE's width.
set -- $E2E_PAGE
px=$1 py=$2 pw=$3
ew=$((100 * 2000 / pw)) eh=$((80 * 2000 / pw))
[ $((w - ew)) -le 4 ] && [ $((ew - w)) -le 4 ] && [ $((h - eh)) -le 4 ] && [ $((eh - h)) -le 4 ] ||
  fail "the copy is ${w}x${h}, the box about ${ew}x${eh}" || return 1
e2e_save_as "$E2E_WORK/page.png" "$export_settings" || return 1
# Where the box lies on the page, to a pixel or two: the place where ImageMagick finds them equal.
x0=$(((cx - 40 - px) * 2000 / pw)) y0=$(((cy - 30 - py) * 2000 / pw))
# The page is cut down to the neighbourhood once, so each try reads a small file.
convert "$E2E_WORK/page.png" -crop "$((w + 6))x$((h + 6))+$((x0 - 3))+$((y0 - 3))" +repage "PNG32:$E2E_WORK/near.png"
found=
for dy in -3 -2 -1 0 1 2 3; do
  for dx in -3 -2 -1 0 1 2 3; do
    convert "$E2E_WORK/near.png" -crop "${w}x${h}+$((dx + 3))+$((dy + 3))" +repage "PNG32:$E2E_WORK/box.png"
    if [ "$(compare -metric AE "$E2E_WORK/copy.png" "$E2E_WORK/box.png" null: 2>&1)" = 0 ]; then
      found="$((x0 + dx)) $((y0 + dy))"
      break 2
    fi
  done
done
[ -n "$found" ] || fail "the copy equals no box of the page near $x0,$y0" || return 1
# The box holds ink and transparency both, so the comparison saw the alpha.
[ "$(convert "$E2E_WORK/copy.png" -format '%[fx:minima.a]' info:)" = 0 ] || fail "the copy has no transparent pixel" || return 1
[ "$(convert "$E2E_WORK/copy.png" -format '%[fx:maxima.a]' info:)" = 1 ] || fail "the copy has no ink" || return 1
e2e_quit_unsaved
