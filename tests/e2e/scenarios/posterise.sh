# limit: 240
# A grey ramp (1024 x 200, grey x / 4) written by Python, opened from the command line at 100 %,
# its left part at least as far as the middle shown whole in height; Filter >
# Color > Posterization by the Japanese menu's accelerators (Alt+L, C, P): the dialog
# "ポスタリゼーション" previews on the canvas at once; "2" and Enter leave the page black and
# white only, switching between grey 127 and 128, in the ramp's middle. Ctrl+Z gives the ramp
# back; Ctrl+L opens Levels, and Escape leaves the canvas as it was.
e2e_write_japanese_config
python3 - "$E2E_WORK/ramp.png" <<'PY'
import struct, sys, zlib
w, h = 1024, 200
row = bytes(c for x in range(w) for c in (x // 4,) * 3)
raw = b"".join(b"\0" + row for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
PY
e2e_start "$E2E_WORK/ramp.png" || return 1

# The ramp is read after the window shows: wait until the page stands still on the canvas.
last=
for _ in $(seq 1 60); do
  sleep 0.25
  e2e_locate "$(e2e_shot opened)" 2>/dev/null || continue
  [ "$E2E_CANVAS $E2E_PAGE" = "$last" ] && break
  last="$E2E_CANVAS $E2E_PAGE"
done
read -r px py pw ph <<<"$E2E_PAGE"
# At 100 % in a document window narrower than the ramp: a part of it, whole in height.
[ "${pw:-0}" -ge 600 ] && [ "${ph:-0}" = 200 ] || fail "the ramp shows as '$E2E_PAGE'" || return 1
region="${pw}x${ph}+${px}+${py}"
before=$(e2e_shot before)
[ "$(e2e_colours "$before" "$region")" -ge 150 ] || fail "the page shows no ramp" || return 1
grey() { # the grey byte at screen x $2, on the page's middle row, of shot $1
  local c
  c=$(e2e_py pixel "$1" "$2" $((py + ph / 2)))
  echo $((0x${c:0:2}))
}
# One grey step every 4 pixels: the page is shown at 100 %.
g=$(grey "$before" $((px + 100)))
[ "$(grey "$before" $((px + 104)))" = $((g + 1)) ] && [ "$(grey "$before" $((px + 140)))" = $((g + 10)) ] ||
  fail "the ramp does not rise one grey per 4 pixels" || return 1

# A screenshot named $1 once the page shows $2 colours, or after some fifteen seconds.
shot_colours() {
  local path
  for _ in $(seq 1 60); do
    path=$(e2e_shot "$1")
    [ "$(e2e_colours "$path" "$region")" = "$2" ] && break
    sleep 0.25
  done
  echo "$path"
}

e2e_key alt+l
sleep 0.4
xdotool key c
sleep 0.3
xdotool key p
dialog=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$dialog")" = "ポスタリゼーション" ] ||
  fail "the filter opened \"$(xdotool getwindowname "$dialog")\"" || return 1
# Below the page, so that the canvas shows the preview.
xdotool windowmove "$dialog" 1150 760
xdotool windowfocus --sync "$dialog"
preview=$(shot_colours preview 2)
[ "$(e2e_colours "$preview" "$region")" = 2 ] || fail "the preview shows $(e2e_colours "$preview" "$region") colours" || return 1
xdotool key 2 Return
for _ in $(seq 1 200); do
  e2e_dialog_ids | grep -qx "$dialog" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$dialog" && fail "the dialog is still open" && return 1
xdotool windowfocus --sync "$E2E_WINDOW"
after=$(shot_colours posterised 2)
[ "$(e2e_colours "$after" "$region")" = 2 ] || fail "the page shows $(e2e_colours "$after" "$region") colours" || return 1
# Black up to where the ramp held 127, white from its 128 on.
read -r wx _ <<<"$(e2e_py bbox "$after" $px $py $pw $ph --is ffffff)"
[ "${wx:-none}" != none ] && [ "$wx" -gt "$px" ] || fail "no black to white switch on the page" || return 1
[ "$(grey "$after" $((wx - 1)))" = 0 ] && [ "$(grey "$before" $((wx - 1)))" = 127 ] &&
  [ "$(grey "$before" "$wx")" = 128 ] ||
  fail "the page turns white where the ramp read $(grey "$before" $((wx - 1))) | $(grey "$before" "$wx")" || return 1

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $px $py $pw $ph)" $px $py $pw $ph)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the ramp, in $box" || return 1

e2e_key ctrl+l
levels=$(e2e_dialog) || return 1
[ "$(xdotool getwindowname "$levels")" = "レベル補正" ] ||
  fail "Ctrl+L opened \"$(xdotool getwindowname "$levels")\"" || return 1
xdotool windowmove "$levels" 1150 500
xdotool windowfocus --sync "$levels"
# The ramp holds every grey equally often: its histogram is one black block of 256 x 100.
read -r lw lh <<<"$(xdotool getwindowgeometry "$levels" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
black_in_dialog() {
  convert "$1" -crop "${lw}x${lh}+1150+500" +repage -fill white +opaque black -fill black -opaque black \
    -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}
for _ in $(seq 1 40); do
  black=$(black_in_dialog "$(e2e_shot levels)")
  [ "$black" -ge 25600 ] && break
  sleep 0.25
done
[ "$black" -ge 25600 ] || fail "the Levels dialog shows no histogram ($black black pixels)" || return 1
xdotool key Escape
for _ in $(seq 1 100); do
  e2e_dialog_ids | grep -qx "$levels" || break
  sleep 0.1
done
e2e_dialog_ids | grep -qx "$levels" && fail "Escape left the Levels dialog open" && return 1
xdotool windowfocus --sync "$E2E_WINDOW"
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" escaped $px $py $pw $ph)" $px $py $pw $ph)"
[ "$changed" = 0 ] || fail "Escape left $changed pixels changed, in $box" || return 1
e2e_quit_unsaved
