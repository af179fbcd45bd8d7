# limit: 150
# The interface speaks one language in what it shows, read from the caption dump's "shown." lines
# (what each window displays once it is on the screen): under an English locale the File menu
# reads "&New...", the New dialog "New Document" with "Cancel", the layer panel "Blend"; every
# menu of the bar, the New and Image Size dialogs and every tool window then show no Japanese or
# Chinese character. With config.xml's "LangIndex" set to Japanese the same places read
# "新規作成(&N)...", "新規作成", "キャンセル" and "ブレンド", and the open File menu looks different
# on the screen where its captions stand.

# Fails unless the dump $1 has the "shown." line $2 (a whole line, tab-separated).
shown() {
  grep -qxF -- "$2" "$1" || fail "never shown: $2 (shown instead: $(grep -F -- "${2%%$'\t'*}" "$1" | head -3 | tr '\t\n' ' |'))"
}

# Opens the menus of the bar one after another, then the New and Image Size dialogs on a page.
walk() {
  local key dialog
  for key in alt+f alt+e alt+s alt+v alt+w alt+h; do
    e2e_key "$key"
    sleep 0.4
    xdotool key Escape
    sleep 0.2
  done
  e2e_key ctrl+n
  dialog=$(e2e_dialog) || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  sleep 0.3
  e2e_new_page || return 1
  e2e_key ctrl+alt+i
  dialog=$(e2e_dialog) || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  sleep 0.3
}

dump="$E2E_WORK/english.txt"
TOLVEX_CAPTION_DUMP="$dump" e2e_start || return 1
walk || return 1
# Has the File menu dropped down over the window's top left, shot $1 before and $2 now?
menu_open() { [ "$(e2e_py diff "$1" "$2" 0 30 300 300 | cut -d' ' -f1)" -gt 2000 ]; }
closed=$(e2e_shot_settled closed 0 0 400 200)
e2e_key alt+f
english=$(e2e_shot_when english menu_open "$closed")
xdotool key Escape
sleep 0.3
e2e_quit_unsaved || return 1
shown "$dump" $'shown.FileItem.FileItem\t&New...\tCtrl+N' || return 1
shown "$dump" $'shown.FormNew.title\tNew Document' || return 1
shown "$dump" $'shown.FormNew.BitBtnCancel\tCancel' || return 1
shown "$dump" $'shown.LayerWindow.LabelMode\tBlend' || return 1
for window in FileItem EditItem SelectItem ViewItem WindowItem HelpItem FormNew FormCanvasReso ControlWindow; do
  grep -q "^shown\.$window\." "$dump" || fail "the walk never showed $window" || return 1
done
cjk=$(grep '^shown\.' "$dump" | grep -P '[\x{3040}-\x{30FF}\x{3400}-\x{9FFF}\x{FF00}-\x{FFEF}]')
[ -z "$cjk" ] || fail "Japanese or Chinese shown under English: $(head -5 <<<"$cjk" | tr '\t\n' ' |')" || return 1

e2e_write_japanese_config
dump="$E2E_WORK/japanese.txt"
TOLVEX_CAPTION_DUMP="$dump" e2e_start || return 1
e2e_key ctrl+n
dialog=$(e2e_dialog) || return 1
xdotool windowfocus --sync "$dialog"
xdotool key Escape
e2e_wait_gone '^新規作成' || return 1
closed=$(e2e_shot_settled closed 0 0 400 200)
e2e_key alt+f
japanese=$(e2e_shot_when japanese menu_open "$closed")
xdotool key Escape
sleep 0.3
shown "$dump" $'shown.FileItem.FileItem\t新規作成(&N)...\tCtrl+N' || return 1
shown "$dump" $'shown.FormNew.title\t新規作成' || return 1
shown "$dump" $'shown.FormNew.BitBtnCancel\tキャンセル' || return 1
shown "$dump" $'shown.LayerWindow.LabelMode\tブレンド' || return 1
# The menu bar's first caption and the open File menu: English is narrower than "ファイル(F)".
read -r changed _ <<<"$(e2e_py diff "$english" "$japanese" 0 0 400 200)"
[ "${changed:-0}" -gt 50 ] || fail "the menus look the same in English and Japanese ($changed pixels)" || return 1
e2e_quit
