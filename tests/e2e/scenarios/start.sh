# The program starts with fresh settings and shows its main window, captioned "Tolvex+ (64bit)",
# without a page; it makes its settings folders and writes no settings until it closes.
e2e_start || return 1
caption=$(xdotool getwindowname "$E2E_WINDOW")
[ "$caption" = "Tolvex+ (64bit)" ] || fail "caption is \"$caption\"" || return 1

shot=$(e2e_shot start)
# Below the menu bar and above the status bar the empty MDI area, left of the tool windows that
# stand at the right, is one plain colour.
colours=$(e2e_colours "$shot" 1000x900+0+40)
[ "$colours" = 1 ] || fail "the document area shows $colours colours: a page or something else is there" || return 1

settings="$XDG_DATA_HOME/Tolvex++"
for folder in template autosave autosave_backup icc_profile; do
  [ -d "$settings/$folder" ] || fail "no folder $folder in $settings" || return 1
done
[ ! -e "$settings/config.xml" ] || fail "config.xml was written at start" || return 1

e2e_quit
