// TMainForm: start-up. The settings folder and its files, the recent lists, the cursors, the pen
// reader, the settings and the language; then the tool windows and TFormLast, which in the
// program's own start wait for the main window's first paint.
#include "app/mainwindow/main_form.h"

#include "app/mainwindow/form_last.h"

#include "app/document/doc_placement.h"
#include "app/i18n/message_table.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_ticks.h"
#include "app/mainwindow/rest_of_start.h"
#include "app/mainwindow/settings_folder.h"
#include "app/mainwindow/startup_timeline.h"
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
#include "platform/qt_translation.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace {

// The layer and object panels' menu bars share Alt letters with the main one (Edit). Qt hands an
// Alt key that two menu bars claim to the one that claimed it first, and a panel with the
// keyboard must open its own menu: the main menu bar claims its letters again, after the panels.
void ClaimMenuLettersAgain(QMenuBar& bar) {
    for (QAction* top : bar.actions()) {
        const QString text = top->text();
        top->setText(QString());
        top->setText(text);
    }
}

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

// The settings folders, and auto-save's own in them; false, told to the user, when they cannot be
// made.
bool MakeFolders(kiln::TSettingsFolders& folders, kiln::CMainAutoSave& autoSave) {
    const std::filesystem::path settings = kiln::SettingsFolderPath();
    if (!kiln::MakeSettingsFolders(settings, &folders)) {
        kiln::ShowDialog(SettingsFolderFailure(settings), kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    autoSave.SetFolders(folders.autoSave, folders.autoSaveBackup);
    return true;
}

} // namespace

void TMainForm::PlaceOnScreen() {
    const QRect area = ScreenArea();
    const kiln::TPanelRect place = kiln::MainWindowPlace({area.x(), area.y(), area.width(), area.height()},
                                                         m_services.LayoutFrame().frame);
    move(place.left, place.top);
    resize(place.width, place.height);
}

bool TMainForm::ReadSettings() {
    kiln::SetDialogTitle(L"Tolvex+");
    // Only the text tool, the text dialogs and a file's text layers read the fonts: they wait for
    // the listing, which the window need not.
    m_fontList.ListUpFontsInBackground(true, [] { kiln::StartupTimeline().Mark(L"fonts listed"); });
    kiln::NSrand(kiln::NTick());
    if (!MakeFolders(m_folders, m_autoSave)) return false;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
        m_commands->Help().ActionHelpFolderExecute();
    m_config.configPath = m_folders.settings / "config.xml";
    m_config.config.Open(m_config.configPath);
    m_config.labelPath = m_folders.settings / "label.xml";
    m_config.label.Open(m_config.labelPath);
    kiln::CMRU& files = m_openRoad.RecentFiles();
    files.Initialize(&m_config.config, kiln::kRecentFileCapacity, "Config", "MRUFiles");
    files.Open();
    kiln::CMRU& folders = m_openRoad.RecentFolders();
    folders.Initialize(&m_config.config, kiln::kRecentFolderCapacity, "Config", "MRUFolders");
    folders.Open();
    m_tablet = std::make_unique<kiln::CQtTablet>();
    m_tablet->Initialize(0, true);
    // Qt scales the widgets to the screen itself, so the interface scale stays 1.
    m_config.LoadConfig(m_system, 1.0);
    m_config.LoadConfigLabel();
    LoadConfig();
    kiln::ChooseStartupLanguage(m_config.LangIndex);
    kiln::UseToolkitLanguage(kiln::SLocale());
    kiln::StartupTimeline().Mark(L"settings read");
    return true;
}

bool TMainForm::FormCreate() {
    if (!ReadSettings()) return false;
    CreateToolWindows();
    return true;
}

void TMainForm::FinishStartAfterFirstPaint() {
    m_restOfStart.Defer(*this, [this] {
        // Shown, the window has the frame a window manager gave it: a first start's window is fitted
        // to the screen with it, and the tool windows are laid out from the fitted window.
        if (m_placedOnScreen) PlaceOnScreen();
        CreateToolWindows();
        ClaimMenuLettersAgain(*menuBar());
        kiln::MarkAfterFirstPaint(L"tool windows built", m_debugLog);
        TFormLast::FormCreate(*this);
        kiln::MarkAfterFirstPaint(L"start finished", m_debugLog);
    });
}

void TFormLast::FormCreate(TMainForm& main) {
    kiln::CDisplayList displays;
    displays.ListUpDisplay();
    const QRect frame = main.frameGeometry();
    if (!displays.IsInsideDisplay(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2) &&
        kiln::ShowDialog(kiln::S(kiln::MsgInitializeWindowPosition), kiln::DT_Information, kiln::DB_YesNo) ==
            kiln::DA_Yes) {
        main.showNormal();
        main.PlaceOnScreen();
        main.Commands().Window().ActionWindowInitExecute();
    }
    if (kiln::CToolPanelSet* tools = main.ToolWindows()) tools->StartUp();
    kiln::StartupTimeline().Mark(L"tool windows started");
    kiln::CToolControlPanel* options = main.Panels().FormControl;
    const kiln::CTablet* tablet = main.DocHost().window.Tablet();
    if (options && !(tablet && tablet->IsOpen())) options->UntickPressure();
    main.Ticks().Start();
    // The options reach the drawing state only from here on.
    if (options) options->StartTimer();
    main.SetInputReady();
}
