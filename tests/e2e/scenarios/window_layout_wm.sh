# limit: 90
# screen: 1366x768
# At the first start under a window manager (openbox) on a 1366x768 screen, the main window with its
# frame lies on the screen, so its status bar is seen, and every tool window with its frame (as the
# window manager reports it) is whole on the screen, none covering another.
e2e_window_manager || return 1
e2e_start || return 1
e2e_wait_layout
e2e_shot first
e2e_check_main_inside || return 1
e2e_check_windows_apart || return 1
e2e_quit
