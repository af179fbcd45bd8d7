# limit: 240
# The interface language from its first appearance, in four starts: config.xml's "LangIndex" 1
# (Japanese), 2 (English), 3 (Chinese), and 0 (automatic) under the locale zh_CN.UTF-8. The
# caption dump (TOLVEX_CAPTION_DUMP) shows the File menu's entries captioned from the menu
# table's column of that language; Ctrl+N's dialog is titled in it; the open File menu is
# screenshotted (kept in $E2E_KEEP when that names a folder). Under English, Filter > Blur >
# Gaussian Blur on a new page opens "Gaussian Blur", whose Cancel reads "Cancel".

# The File menu's first entries as the menu table gives them, per language.
declare -A expected=(
  [ja]=$'FileItem\tファイル(&F)\nFileNewItem\t新規作成(&N)...\nFileNewProjectItem\t新規プロジェクト(&P)...\nFileNewClipItem\tクリップボードから新規作成(&B)\nFileOpenItem\t開く(&O)...'
  [en]=$'FileItem\t&File\nFileNewItem\t&New...\nFileNewProjectItem\tNew Project...\nFileNewClipItem\tNew via Clip&board\nFileOpenItem\t&Open...'
  [zh]=$'FileItem\t文件(&F)\nFileNewItem\t新建(&N)...\nFileNewProjectItem\t新建项目(&P)...\nFileNewClipItem\t从剪贴板新建(&B)\nFileOpenItem\t打开(&O)...'
)
declare -A title=([ja]="新規作成" [en]="New Document" [zh]="新建图像")

# One start: $1 the LangIndex, $2 the language it gives, $3 the locale to start under.
start_in() {
  local index=$1 language=$2 locale=$3 dump="$E2E_WORK/captions-$1.txt"
  # Chinese captions carry the Japanese accelerators.
  E2E_LANGUAGE=$([ "$language" = en ] && echo en || echo ja)
  e2e_write_config <<XML
    <MainWindow>
        <LangIndex type="num" value="$index" />
    </MainWindow>
XML
  TOLVEX_CAPTION_DUMP="$dump" LC_ALL=$locale LANG=$locale e2e_start || return 1
  local menu
  menu=$(grep -E $'^MainForm\\.File(Item|NewItem|NewProjectItem|NewClipItem|OpenItem)\t' "$dump" | sed 's/^MainForm\.//')
  [ "$menu" = "${expected[$language]}" ] ||
    fail "LangIndex $index: the File menu was captioned \"$menu\"" || return 1

  # Ctrl+N's dialog, titled in the language from its first showing.
  e2e_key ctrl+n
  local dialog name
  dialog=$(e2e_dialog) || return 1
  name=$(xdotool getwindowname "$dialog")
  [ "$name" = "${title[$language]}" ] || fail "LangIndex $index: Ctrl+N opened \"$name\"" || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  e2e_wait_gone "^${title[$language]}\$" || return 1

  # The open File menu, as the artist sees it.
  local closed open
  closed=$(e2e_shot "closed-$index")
  e2e_key alt+f
  open=$(e2e_shot_when "file-menu-$index" menu_open "$closed")
  menu_open "$closed" "$open" || fail "LangIndex $index: the File menu did not open" || return 1
  [ -n "${E2E_KEEP:-}" ] && cp "$open" "$E2E_KEEP/"
  xdotool key Escape
  if [ "$language" = en ]; then gauss_in_english "$dump" || return 1; fi
  e2e_quit
}

# Filter (Alt+L, its letter in every language) > Blur > Gaussian Blur on a new page, by the arrow
# keys (the English Blur entries carry no accelerator): the dialog found by its English title, its Cancel captioned "Cancel" at its first
# showing (read from the caption dump $1).
gauss_in_english() {
  e2e_new_page || return 1
  e2e_key alt+l
  sleep 0.4
  xdotool key Down
  sleep 0.3
  xdotool key Right
  sleep 0.3
  xdotool key Return
  local dialog shot
  dialog=$(e2e_find_window '^Gaussian Blur$') || return 1
  grep -qx $'FormFilterGauss\.BitBtnCancel\tCancel' "$1" ||
    fail "the Gaussian blur's Cancel was captioned \"$(grep '^FormFilterGauss\.BitBtnCancel' "$1")\"" || return 1
  shot=$(e2e_shot gauss-en)
  [ -n "${E2E_KEEP:-}" ] && cp "$shot" "$E2E_KEEP/"
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  e2e_wait_gone '^Gaussian Blur$'
}

# Has the File menu dropped down over the window's top left, shot $1 before and $2 now?
menu_open() {
  local changed
  changed=$(e2e_py diff "$1" "$2" 0 30 300 300 | cut -d' ' -f1)
  [ "${changed:-0}" -gt 2000 ]
}

start_in 1 ja en_US.UTF-8 || return 1
start_in 2 en en_US.UTF-8 || return 1
start_in 3 zh en_US.UTF-8 || return 1
start_in 0 zh zh_CN.UTF-8 || return 1
