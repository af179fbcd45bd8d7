# A two-layer PSD made by ImageMagick, opened from the command line and saved as "x.psd": the PSD
# options window comes up (found by its title) with "Merge All Layers" as config.xml left it,
# unticked, and ImageMagick's identify lists both layers with their pixels. Ticked, the same page
# is saved as one layer; "x.jpg" shows the export window and its quality reaches the file. Saved,
# the page closes without a question.
# limit: 240
e2e_write_config <<'XML'
    <PSDOptionWindow>
        <LayerCombine type="bool" value="false" />
    </PSDOptionWindow>
XML
convert -size 64x48 xc:none -fill red -draw 'rectangle 4,4 20,20' "$E2E_WORK/red.png"
convert -size 64x48 xc:none -fill blue -draw 'rectangle 30,20 50,40' "$E2E_WORK/blue.png"
convert \( "$E2E_WORK/red.png" "$E2E_WORK/blue.png" -background none -flatten \) "$E2E_WORK/red.png" \
  "$E2E_WORK/blue.png" -depth 8 -compress None "$E2E_WORK/src.psd"
e2e_start "$E2E_WORK/src.psd" || return 1

e2e_save_as "$E2E_WORK/x.psd" '^(PSD保存オプション|PSD Option)$' || return 1
layers=$(identify -format '%wx%h%X%Y %[pixel:p{2,2}]\n' "$E2E_WORK/x.psd" | tail -n +2)
echo "$layers" | grep -q '^17x17+4+4 srgba(255,0,0,1)$' || fail "no red layer in x.psd: $layers" || return 1
echo "$layers" | grep -q '^21x21+30+20 srgba(0,0,255,1)$' || fail "no blue layer in x.psd: $layers" || return 1

# Ticked: Tab from OK past Cancel and "Compression" to "Merge All Layers".
e2e_key ctrl+shift+s
e2e_enter_path '^(Save As|名前を付けて保存|另存为)' "$E2E_WORK/merged.psd" || return 1
options=$(e2e_find_window '^(PSD保存オプション|PSD Option)$') || return 1
xdotool windowfocus --sync "$options"
sleep 0.3
xdotool key Tab Tab Tab space Return
e2e_wait_file "$E2E_WORK/merged.psd" || return 1
[ "$(identify -format '%n\n' "$E2E_WORK/merged.psd" | head -1)" = 2 ] ||
  fail "merged.psd holds $(identify -format '%n\n' "$E2E_WORK/merged.psd" | head -1) pictures, not a merged layer" || return 1

# A JPEG merges the two layers: the question first, then the export window, whose quality reaches
# the file.
e2e_key ctrl+shift+s
e2e_enter_path '^(Save As|名前を付けて保存|另存为)' "$E2E_WORK/x.jpg" || return 1
e2e_answer Return || return 1
options=$(e2e_find_window '^(エクスポート設定|Export Settings)$') || return 1
xdotool windowfocus --sync "$options"
sleep 0.2
xdotool key Return
e2e_wait_file "$E2E_WORK/x.jpg" || return 1
[ "$(identify -format '%Q' "$E2E_WORK/x.jpg")" = 80 ] || fail "x.jpg has quality $(identify -format '%Q' "$E2E_WORK/x.jpg")" || return 1

# Saved: closing asks nothing.
e2e_key ctrl+w
sleep 1
[ -z "$(e2e_dialog_ids)" ] || fail "closing the saved page asked something" || return 1
e2e_quit
