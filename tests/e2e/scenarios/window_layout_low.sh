# limit: 60
# screen: 1366x768
# At the first start on a 1366x768 screen every tool window is whole and visible, none covers another,
# and a modal dialog (File > New) comes above them all.
e2e_start || return 1
e2e_wait_layout
e2e_shot first
e2e_check_first_layout || return 1
e2e_quit
