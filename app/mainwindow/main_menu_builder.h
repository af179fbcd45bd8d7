#pragma once
// Builds the main window's menu bar from the menu table: every menu and entry named as the table
// names it and captioned in Japanese, the window's layout language. An entry runs its handler,
// a slot of the handler object; an entry whose command does not exist yet is disabled, and the
// entries that code captions at run time (recent lists, window list, saved rulers) start hidden
// with their named separator.
class QMenuBar;
class QObject;

// The property of an entry's action that holds its handler's slot name.
inline constexpr char kMenuHandlerProperty[] = "menuHandler";

void BuildMainMenu(QMenuBar* bar, QObject* handlers);
