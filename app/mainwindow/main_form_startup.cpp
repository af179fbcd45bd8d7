// TMainForm: start-up. The settings folder and its files, the recent lists, the cursors, the pen
// reader, the settings and the language; then TFormLast once every window exists.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_placement.h"
#include "app/docwindow/screen_cursors.h"
#include "app/i18n/message_table.h"
#include "app/mainwindow/settings_folder.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/display_list.h"
#include "core/base/path_text.h"
#include "core/base/random.h"
#include "core/base/system_dialogs.h"
#include "core/base/tick.h"
#include "core/base/ui_services.h"
#include "core/text/language_choice.h"
#include "core/text/language_index.h"
#include "core/text/message_catalogue.h"
#include "platform/qt_tablet.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace {

// Shown before the settings say which language to speak, so in the language of the user's locale.
std::wstring SettingsFolderFailure(const std::filesystem::path& folder) {
    static constexpr kiln::MessageText kText{
        L"設定フォルダーを作成できないため、終了します。",
        L"The settings folder cannot be created, so the program will close.",
        L"无法创建设置文件夹，程序将关闭。"};
    const int language = kiln::StartupLanguage(0, kiln::UserMessagesLocale());
    const wchar_t* text = language == kiln::kLanguageEnglish   ? kText.en
                          : language == kiln::kLanguageChinese ? kText.zh
                                                               : kText.ja;
    return text + (L"\n\n" + kiln::PathText(folder));
}

QRect ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

bool TMainForm::MakeSettingsFolders() {
    kiln::TSettingsFolders folders;
    const std::filesystem::path settings = kiln::SettingsFolderPath();
    if (!kiln::MakeSettingsFolders(settings, &folders)) {
        kiln::ShowDialog(SettingsFolderFailure(settings), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    m_settingsFolder = folders.settings;
    m_templateFolder = folders.templates;
    m_autoSaveFolder = folders.autoSave;
    m_autoSaveBackupFolder = folders.autoSaveBackup;
    m_iccProfileFolder = folders.iccProfile;
    m_autoSave.SetFolders(m_autoSaveFolder, m_autoSaveBackupFolder);
    return true;
}

void TMainForm::OpenSettingsFiles() {
    m_config.configPath = m_settingsFolder / "config.xml";
    m_config.config.Open(m_config.configPath);
    m_config.labelPath = m_settingsFolder / "label.xml";
    m_config.label.Open(m_config.labelPath);
}

// The placement of a first start: at the top left, as large as the screen leaves room for.
void TMainForm::PlaceOnScreen() {
    move(0, 0);
    resize(ScreenArea().size());
}

bool TMainForm::FormCreate() {
    kiln::SetDialogTitle(L"Tolvex+");
    m_fontList.ListUpFonts(true);
    kiln::NSrand(kiln::NTick());
    if (!MakeSettingsFolders()) return false;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ActionHelpFolderExecute();
    OpenSettingsFiles();
    m_recentFiles.Initialize(&m_config.config, kiln::kRecentFileCapacity, "Config", "MRUFiles");
    m_recentFiles.Open();
    m_recentFolders.Initialize(&m_config.config, kiln::kRecentFolderCapacity, "Config", "MRUFolders");
    m_recentFolders.Open();
    LoadScreenCursors();
    m_tablet = std::make_unique<kiln::CQtTablet>();
    m_tablet->Initialize(0, true);
    // Qt scales the widgets to the screen itself, so the interface scale stays 1.
    m_config.LoadConfig(m_system, 1.0);
    m_config.LoadConfigLabel();
    LoadConfig();
    kiln::ChooseStartupLanguage(m_config.LangIndex);
    CreateToolWindows();
    return true;
}

void TMainForm::ActionHelpFolderExecute() {
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(m_settingsFolder.c_str())));
    kiln::EndWaitCursor(previous);
}

void TMainForm::ActionWindowInitExecute() {
    if (kiln::ShowDialog(Str(29), kiln::DT_Information, kiln::DB_OKCancel) != kiln::DA_OK) return;
    if (m_toolWindows) m_toolWindows->InitWindowPos();
    kiln::InitWindowPos(m_config, PlacementArea());
    AfterSelectMenu();
}

void TFormLast::FormCreate(TMainForm& main) {
    kiln::CDisplayList displays;
    displays.ListUpDisplay();
    const QRect frame = main.frameGeometry();
    if (!displays.IsInsideDisplay(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2) &&
        kiln::ShowDialog(kiln::S(kiln::MsgInitializeWindowPosition), kiln::DT_Information, kiln::DB_YesNo) ==
            kiln::DA_Yes) {
        main.showNormal();
        main.move(0, 0);
        main.resize(ScreenArea().size());
        main.ActionWindowInitExecute();
    }
    main.StartToolWindows();
    main.SetInputReady();
    main.StartTimers();
}
