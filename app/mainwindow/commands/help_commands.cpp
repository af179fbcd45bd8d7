/*
 * Fills the Help menu's rows in the command registry and carries them out. The enabled and ticked
 * states are lambdas that read this object or the shell whenever they are called, so a row follows
 * later changes without being registered again. The handlers work through the shell, and a newly
 * chosen language is written to the window's configuration before the program is asked to quit.
 */
#include "app/mainwindow/commands/help_commands.h"

#include "app/document/doc_host.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/commands/command_ids.h"
#include "core/control/main_config.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <iterator>

namespace kiln {

void CHelpCommands::Register(CCommandRegistry& registry) {
    TCommand version = Command(kActionHelpVersion, this, &CHelpCommands::ActionHelpVersionExecute);
    // Tested at each call, so the about box may be given after registration; the row captures this
    // object, which must therefore live as long as the row can run.
    version.enabled = [this] { return bool(m_showAbout); };
    registry.Add(std::move(version));
    registry.Add(Command(kActionHelpFolder, this, &CHelpCommands::ActionHelpFolderExecute));
    TCommand trace = Command(kHelpDevDebugWMItemClick, this, &CHelpCommands::HelpDevDebugWMItemClick);
    trace.checked = [this] { return m_shell.MessageLog(); };
    registry.Add(std::move(trace));
    TCommand fast = Command(kHelpSaveWQMFastItemClick, this, &CHelpCommands::HelpSaveWQMFastItemClick);
    fast.checked = [this] { return m_saveWQMFast; };
    registry.Add(std::move(fast));
    // The position here is the number that ChooseLanguage stores in LangIndex: Japanese, at
    // position 1, stores 1. Reordering the array would change what each row selects.
    constexpr const char* kLanguages[] = {kHelpLangAutoItemClick, kHelpLangJapaneseItemClick,
                                          kHelpLangEnglishItemClick, kHelpLangChineseItemClick};
    for (int index = 0; index < int(std::size(kLanguages)); ++index)
        registry.Add(Command(kLanguages[index], this, &CHelpCommands::ChooseLanguage, index));
}

void CHelpCommands::ActionHelpVersionExecute() {
    if (!m_showAbout) return;
    m_showAbout();
    m_shell.AfterSelectMenu();
}

void CHelpCommands::ChooseLanguage(int index) {
    // A reference into the configuration, so the assignment below changes the setting itself.
    int& current = m_shell.Host().window.Config().LangIndex;
    if (current == index) return;
    current = index;
    // The menus and panels are built in one language: the new one takes effect at the next start,
    // the settings being saved as the window closes.
    ShowDialog(MainStr(47), DT_Information, DB_OK);
    m_shell.Quit();
}

void CHelpCommands::ActionHelpFolderExecute() {
    const TCursor previous = BeginWaitCursor();
    // The folder's name as the bytes it has on disk, which need not be text.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(m_shell.Host().files.SettingsFolder().c_str())));
    EndWaitCursor(previous);
}

void CHelpCommands::HelpDevDebugWMItemClick() {
    m_shell.SetMessageLog(!m_shell.MessageLog());
}

} // namespace kiln
