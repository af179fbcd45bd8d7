/*
 * Turns the menu table into Qt menus and keeps them in step with the command registry.
 * BuildMainMenu ties each entry to its command's id through a property; when a menu of the bar is
 * about to show, Refresh reads that property back and asks the registry, then Apply lays the
 * menu's state on top. CreateKeyActions makes separate actions for the shortcuts, and ShowMenuKeys
 * copies their key text into the entries, so it must come after both. The handlers hold the
 * registry by reference, so it must outlive the actions that call it.
 */
#include "app/mainwindow/menus/main_menu_builder.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/settings/shortcut_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

QString Caption(const kiln::TMainMenuEntry& entry) {
    return QString::fromWCharArray(entry.caption.ja);
}

QString CommandOf(const QAction* action) {
    return action->property(kMenuCommandProperty).toString();
}

// The caption with the key column kept.
void SetCaption(QAction* action, const QString& caption) {
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // mid(tab) takes the tab along: "Undo\tCtrl+Z" given the caption "Undo Move" becomes "Undo
    // Move\tCtrl+Z".
    action->setText(tab < 0 ? caption : caption + text.mid(tab));
}

void Bind(QAction* action, const kiln::TMainMenuEntry& entry, const kiln::CCommandRegistry& commands) {
    action->setObjectName(QLatin1String(entry.name));
    // The caption is not null here, since BuildMainMenu sends separators another way; an empty one
    // marks an entry that waits for its caption at run time.
    if (*entry.caption.ja == L'\0') action->setVisible(false);
    // Leaving before the properties are set makes CommandOf return an empty id, so Refresh does
    // not ask the registry about this entry and ShowMenuKeys gives it no key. Commands must
    // therefore be registered before the menu is built.
    if (!entry.command || !commands.Contains(entry.command)) {
        action->setEnabled(false);
        return;
    }
    action->setProperty(kMenuCommandProperty, QString::fromLatin1(entry.command));
    action->setProperty(kMenuArgumentProperty, entry.argument);
    const std::string id = entry.command;
    const int argument = entry.argument;
    QObject::connect(action, &QAction::triggered, action, [&commands, id, argument] {
        if (argument == kiln::kOwnArgument)
            commands.Run(id);
        else
            commands.Run(id, argument);
    });
}

// What the menu's state sets of an entry, after the registry: it may disable, never enable.
void Apply(QAction* action, const kiln::TMenuState& state) {
    const auto found = state.find(action->objectName().toStdString());
    if (found == state.end()) return;
    const kiln::TItemState& item = found->second;
    if (item.visible) action->setVisible(*item.visible);
    // An explicit true is passed over, since enabling here would overrule a refusal the registry
    // has just given.
    if (item.enabled && !*item.enabled) action->setEnabled(false);
    if (item.checked) {
        // Qt toggles a checkable action when it is clicked, so the mark is set from the state
        // again at each opening.
        action->setCheckable(true);
        action->setChecked(*item.checked);
    }
    if (item.caption) SetCaption(action, QString::fromStdWString(*item.caption));
}

// The menu's rules keep the submenu open to browse though none of its entries can run.
bool KeptOpen(const QAction* submenu, const kiln::TMenuState& state) {
    const auto found = state.find(submenu->objectName().toStdString());
    // Only an explicit true keeps the submenu open; an unset field counts as no.
    return found != state.end() && found->second.enabled.value_or(false);
}

// The entries of an opening menu, its submenus' too, as the registry and then the menu's state
// have them now. A submenu with no entry shown and enabled, separators aside, is disabled unless
// the menu's rules keep it open and it shows an entry: Qt opens nothing for an empty one.
void Refresh(QMenu* menu, const kiln::CCommandRegistry& commands, const kiln::TMenuState& state) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            // The submenu's entries are settled first, because its own enabled state is worked out
            // from theirs.
            Refresh(sub, commands, state);
            const QList<QAction*> entries = sub->actions();
            const auto shown = [](const QAction* a) { return !a->isSeparator() && a->isVisible(); };
            action->setEnabled(
                std::ranges::any_of(entries, [&](const QAction* a) { return shown(a) && a->isEnabled(); }) ||
                (KeptOpen(action, state) && std::ranges::any_of(entries, shown)));
            // Comes after the computed state, so the menu's rules can still disable a submenu that
            // has entries to run.
            Apply(action, state);
            continue;
        }
        const std::string id = CommandOf(action).toStdString();
        // Separators and entries Bind left without a command: the registry knows nothing of them,
        // and only the menu's state may change them.
        if (id.empty()) {
            Apply(action, state);
            continue;
        }
        const int argument = action->property(kMenuArgumentProperty).toInt();
        if (const std::optional<std::wstring> entry = commands.EntryCaption(id, argument)) {
            action->setVisible(!entry->empty());
            // Replaces the whole text, key column included, unlike SetCaption below; an empty
            // caption hides the entry.
            action->setText(QString::fromStdWString(*entry));
        }
        // The registry is asked by id alone, so entries that share a command but differ in
        // argument get the same answer here; the menu's state can tell them apart by name.
        action->setEnabled(commands.Enabled(id));
        if (const std::optional<bool> checked = commands.Checked(id)) {
            action->setCheckable(true);
            action->setChecked(*checked);
        }
        if (const std::optional<std::wstring> caption = commands.Caption(id))
            SetCaption(action, QString::fromStdWString(*caption));
        Apply(action, state);
    }
}

// The key column of the entry as the key action carries its key now.
void ShowKey(QAction* entry, const QAction& key) {
    // Only the part before the first tab is kept, so a new key replaces the old one instead of
    // following it, and a cleared key takes its tab away.
    const QString caption = entry->text().section(QLatin1Char('\t'), 0, 0);
    const QString keyText = key.shortcut().toString(QKeySequence::NativeText);
    const QString text = keyText.isEmpty() ? caption : caption + QLatin1Char('\t') + keyText;
    if (entry->text() != text) entry->setText(text);
}

} // namespace

// One pass is enough because a parent stands before its entries: rows of level 0, 1, 2, 1 give a
// menu, a submenu, an entry in it and again an entry of the menu. A level 0 row needs a deeper row
// after it, since the other branches use parent unchecked, and a level 2 row must not be a
// submenu, since open has two places.
void BuildMainMenu(QMenuBar* bar, const kiln::CCommandRegistry& commands, TMenuOpening opening) {
    const auto table = kiln::MainMenuTable();
    // The open menu of each level: [0] a menu of the bar, [1] a submenu of it.
    std::array<QMenu*, 2> open{};
    for (size_t i = 0; i < table.size(); ++i) {
        const kiln::TMainMenuEntry& entry = table[i];
        QMenu* parent = entry.level > 0 ? open[entry.level - 1] : nullptr;
        const bool submenu = i + 1 < table.size() && table[i + 1].level > entry.level;
        if (submenu) {
            QMenu* menu = parent ? parent->addMenu(Caption(entry)) : bar->addMenu(Caption(entry));
            menu->menuAction()->setObjectName(QLatin1String(entry.name));
            // Submenus get no connection of their own, as Refresh goes down into them. Without an
            // opening function the state is empty and the registry alone decides.
            if (!parent) {
                const std::string name = entry.name;
                QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &commands, opening, name] {
                    Refresh(menu, commands, opening ? opening(name) : kiln::TMenuState());
                });
            }
            open[entry.level] = menu;
        } else if (kiln::IsSeparator(entry)) {
            QAction* separator = parent->addSeparator();
            // The menu's state finds items by name, so a named separator can start hidden and be
            // shown by Apply together with its entries.
            if (entry.name) {
                separator->setObjectName(QLatin1String(entry.name));
                separator->setVisible(false);
            }
        } else {
            Bind(parent->addAction(Caption(entry)), entry, commands);
        }
    }
}

kiln::TCaptionTable MainMenuCaptions() {
    static const std::vector<kiln::TCaptionRow> rows = [] {
        std::vector<kiln::TCaptionRow> made;
        for (const kiln::TMainMenuEntry& entry : kiln::MainMenuTable()) {
            // A row needs a name to be found by and at least one translation; the other may stay
            // null.
            if (!entry.name || kiln::IsSeparator(entry) || (!entry.caption.en && !entry.caption.zh)) continue;
            made.push_back({entry.name, kiln::TCaptionProperty::Caption, entry.caption.ja, entry.caption.en,
                            entry.caption.zh});
        }
        return made;
    }();
    return {"MainForm", rows};
}

// The actions start without keys. Each is named by its command's id, which is how ShowMenuKeys
// finds it, and runs the command with no argument.
void CreateKeyActions(QWidget* owner, const kiln::CCommandRegistry& commands) {
    for (const kiln::TShortcutCommand& command : kiln::ShortcutCommands()) {
        const std::string id = command.action;
        auto* action = new QAction(owner);
        action->setObjectName(QString::fromStdString(id));
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (commands.Contains(id))
            QObject::connect(action, &QAction::triggered, action, [&commands, id] { commands.Run(id); });
        else
            action->setEnabled(false);
        // Being a child of owner is not enough: Qt heeds an action's shortcut only once the action
        // is added to a widget.
        owner->addAction(action);
    }
}

void ShowMenuKeys(QMenuBar* bar, const QWidget& owner) {
    // The search is recursive, so it reaches the entries of submenus too.
    for (QAction* entry : bar->findChildren<QAction*>()) {
        const QString id = CommandOf(entry);
        if (id.isEmpty()) continue;
        const QAction* key = owner.findChild<QAction*>(id, Qt::FindDirectChildrenOnly);
        if (!key) continue;
        ShowKey(entry, *key);
        // ShowKey changes the entry and not the key action, so it cannot set this signal off
        // again. With the entry as context, the connection ends when either action goes.
        QObject::connect(key, &QAction::changed, entry, [entry, key] { ShowKey(entry, *key); });
    }
}
