# A page saved with Save As heads the recent files, and its folder the recent folders, that
# config.xml keeps when the program quits.
settings="$XDG_DATA_HOME/Tolvex++"
e2e_start || return 1
e2e_new_page || return 1
read -r cx cy <<<"$(e2e_page_centre)"
e2e_drag $((cx - 100)) "$cy" $((cx + 100)) "$cy"
e2e_save_as "$E2E_WORK/page.wqm" || return 1
e2e_quit || return 1

recent() {
  python3 -c 'import sys, xml.etree.ElementTree as E
found = [e.get("value") for e in E.parse(sys.argv[1]).iter(sys.argv[2])]
print(found[0] if found else "")' "$settings/config.xml" "$1"
}
[ "$(recent MRUFiles0)" = "$E2E_WORK/page.wqm" ] || fail "MRUFiles0 is \"$(recent MRUFiles0)\"" || return 1
[ "$(recent MRUFolders0)" = "$E2E_WORK" ] || [ "$(recent MRUFolders0)" = "$E2E_WORK/" ] ||
  fail "MRUFolders0 is \"$(recent MRUFolders0)\"" || return 1
