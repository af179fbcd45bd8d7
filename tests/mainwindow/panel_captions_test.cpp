// The tool panels and the project window take their captions in the language chosen at start
// from their first showing, and their caption tables fit the real windows.
#include "app/dialogs/form_new.h"
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/i18n/panel_captions.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_project.h"
#include "app/toolpanels/tool_buttons.h"
#include "core/base/config_file.h"
#include "core/text/language_index.h"
#include "east_asian_texts.h"
#include "main_form_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <set>
#include <string>
#include <vector>

namespace kiln {
namespace {

class PanelCaptionsTest : public MainFormFixture {
protected:
    ~PanelCaptionsTest() override { SetSLocale(kLanguageJapanese); }
    // The main window and its panels, all shown, in the language of langIndex.
    void StartWith(int langIndex) {
        const std::filesystem::path settings = data.path() / "Tolvex++";
        std::filesystem::create_directories(settings);
        CConfigFile config;
        ConfigSetNum(config, "MainWindow", "LangIndex", langIndex);
        config.Save(settings / "config.xml");
        ASSERT_TRUE(form.FormCreate());
        ShowActive();
        for (const TCaptionTable* table : Tables())
            if (QWidget* panel = Panel(table->form)) panel->show();
    }
    static std::vector<const TCaptionTable*> Tables() {
        std::vector<const TCaptionTable*> tables;
        for (const char* name : {"FormColor", "FormPalette", "FormToolbar", "FormNavi", "FormControl",
                                 "FormBrush", "FormBrushControl", "FormLayer", "FormObject", "FormProject"})
            tables.push_back(PanelCaptions(name));
        return tables;
    }
    // The window whose class is "T" + form, or whose object name is form.
    static QWidget* Panel(const char* form) {
        const QString className = QLatin1Char('T') + QLatin1String(form);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (QLatin1String(window->metaObject()->className()) == className ||
                window->objectName() == QLatin1String(form))
                return window;
        return nullptr;
    }
    static QString Text(const char* form, const char* object) {
        QWidget* panel = Panel(form);
        if (!panel) return QStringLiteral("(no window)");
        QObject* target = object ? panel->findChild<QObject*>(QLatin1String(object)) : panel;
        if (auto* menu = qobject_cast<QMenu*>(target)) target = menu->menuAction();
        if (auto* action = qobject_cast<QAction*>(target)) return action->text();
        if (auto* button = qobject_cast<QAbstractButton*>(target)) return button->text();
        if (auto* label = qobject_cast<QLabel*>(target)) return label->text();
        return target ? qobject_cast<QWidget*>(target)->windowTitle() : QStringLiteral("(none)");
    }
    static QString Hint(const char* form, const char* object) {
        return Panel(form)->findChild<QWidget*>(QLatin1String(object))->toolTip();
    }

    CConfigFile projectConfig;
    // The project window is made when a project opens; here it is made at start.
    TFormProject project{projectConfig, [] { return QPoint(); }, form.Drawing().pages};
};

struct TShown {
    const char* form;
    const char* object;
    const wchar_t* en;
    const wchar_t* zh;
};

constexpr TShown kPanelCaptions[] = {
    {"FormColor", nullptr, L"Color", L"颜色"},
    {"FormToolbar", nullptr, L"Tools", L"工具"},
    {"FormBrushControl", nullptr, L"Brush Control", L"画笔控制"},
    {"FormBrush", "BrushSmallItem", L"Small Size", L"减小直径"},
    {"FormBrush", "BrushExportItem", L"Export...", L"Export..."},
    {"FormBrush", "ViewPatternItem", L"View", L"查看(&H)"},
    {"FormLayer", nullptr, L"Layer", L"图层"},
    {"FormLayer", "LabelMode", L"Blend", L"混合模式"},
    {"FormLayer", "CheckBoxProtect", L"Lock Alpha", L"锁定透明度"},
    {"FormLayer", "LayerAddFileItem", L"Add From File...", L"从文件添加(I)..."},
    {"FormLayer", "PopupSelectImport", L"Import As Selection", L"Import As Selection"},
    {"FormObject", "ObjectItem", L"&Object", L"对象(&O)"},
    {"FormObject", "ObjectStretchFixedItem", L"Stretch/PositionFixed...", L"缩放(固定位置)(&F)..."},
    {"FormProject", nullptr, L"Project", L"项目"},
    {"FormProject", "ManageExportDigit3Item", L"&3 digit File Name (000.xxx)",
     L"&3 digit File Name (000.xxx)"},
    {"FormProject", "PageCreateItem", L"&Create...", L"创建(&N)..."},
};

// Every panel made at start and the project window, shown, read as kPanelCaptions says.
void ExpectShown(int language, QString (*text)(const char*, const char*)) {
    for (const TShown& row : kPanelCaptions) {
        const wchar_t* shown = language == kLanguageEnglish ? row.en : row.zh;
        EXPECT_EQ(text(row.form, row.object), QString::fromWCharArray(shown))
            << row.form << "." << (row.object ? row.object : "");
    }
}

TEST_F(PanelCaptionsTest, EnglishFromTheFirstShowing) {
    StartWith(2);
    project.show();
    ExpectShown(kLanguageEnglish, &Text);
    EXPECT_EQ(Hint("FormLayer", "SpeedButtonAdd1"), QStringLiteral("Add 1 bpp Layer"));
}

TEST_F(PanelCaptionsTest, ChineseFromTheFirstShowing) {
    StartWith(3);
    project.show();
    ExpectShown(kLanguageChinese, &Text);
    EXPECT_EQ(Hint("FormLayer", "SpeedButtonAdd1"), QStringLiteral("添加 1 bpp 图层"));
}

TEST_F(PanelCaptionsTest, JapaneseKeepsTheLayouts) {
    StartWith(1);
    project.show();
    EXPECT_EQ(Text("FormLayer", "LabelMode"), QStringLiteral("ブレンド"));
    EXPECT_EQ(Text("FormBrush", "BrushSmallItem"), QStringLiteral("直径を小さくする"));
    EXPECT_EQ(Text("FormProject", "ManageItem"), QStringLiteral("管理(&M)"));
    EXPECT_EQ(Hint("FormLayer", "SpeedButtonAdd1"), QStringLiteral("1 bpp レイヤーを追加"));
}

TEST_F(PanelCaptionsTest, ALaterActivationChangesNothing) {
    StartWith(2);
    QWidget* layer = Panel("FormLayer");
    layer->setWindowTitle(QStringLiteral("Retitled"));
    layer->hide();
    layer->show();
    QApplication::setActiveWindow(layer);
    QApplication::processEvents();
    EXPECT_EQ(layer->windowTitle(), QStringLiteral("Retitled"));
}

// A dialog is made when first asked for and takes its captions at its first showing.
TEST_F(PanelCaptionsTest, TheNewDialogShowsItsTitleInChinese) {
    StartWith(3);
    TFormNew& dialog = form.Dialogs().FormNew();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建图像"));
    EXPECT_EQ(dialog.BitBtnCancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog.BitBtnOk->text(), QStringLiteral("OK"));
    dialog.hide();
}

// Each table names only controls its window has, in both languages; a window not built yet is
// skipped, and so are the controls listed here, which their windows do not have yet.
TEST_F(PanelCaptionsTest, EveryRowFindsItsControl) {
    StartWith(2);
    const std::set<std::string> notBuiltYet{"FormNew.LabelType", "FormNew.LabelPreview2",
                                            "FormNew.LabelTemplateFile"};
    std::vector<const TCaptionTable*> tables = Tables();
    tables.push_back(DialogCaptions("FormNew"));
    form.Dialogs().FormNew();
    for (const TCaptionTable* table : tables) {
        QWidget* panel = Panel(table->form);
        if (!panel) continue;
        for (int language : {kLanguageEnglish, kLanguageChinese})
            for (const std::string& missing : ApplyCaptions(*panel, *table, language))
                EXPECT_TRUE(notBuiltYet.contains(missing)) << missing << " in language " << language;
    }
}

// Under English no window shows Japanese or Chinese: every title, label, button, box and list
// item of every window the program makes, each shown once as the artist would open it.
TEST_F(PanelCaptionsTest, NoEastAsianTextInTheEnglishWindows) {
    StartWith(2);
    std::set<std::string> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(window)) continue;
        const bool shown = window->isVisible();
        window->show();
        QApplication::processEvents();
        for (const std::string& text : test::EastAsianTexts(*window)) found.insert(text);
        if (!shown) window->hide();
    }
    std::string all;
    for (const std::string& line : found) all += line + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " texts:\n" << all;
}

// Under English every caption of the tool windows fits its control, in a smaller face where it
// must: none is cut to "Opac".
TEST_F(PanelCaptionsTest, EnglishCaptionsFitTheirControls) {
    StartWith(2);
    std::set<std::string> cut;
    // The tool options show the page of the tool: each tool in turn.
    for (int tool = 0; tool < kToolCount; ++tool) {
        form.PanelHost().RunCommand(ToolCommandId(tool));
        QApplication::processEvents();
        for (const TCaptionTable* table : Tables()) {
            QWidget* panel = Panel(table->form);
            if (!panel) continue;
            for (const QLabel* label : panel->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(panel) || label->wordWrap() || label->text().isEmpty()) continue;
                if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
                    cut.insert(std::string(table->form) + " " + label->objectName().toStdString() + ": " +
                               label->text().toStdString());
            }
            for (const QCheckBox* box : panel->findChildren<QCheckBox*>()) {
                if (!box->isVisibleTo(panel) || box->text().isEmpty()) continue;
                if (box->sizeHint().width() > box->width())
                    cut.insert(std::string(table->form) + " " + box->objectName().toStdString() + ": " +
                               box->text().toStdString());
            }
        }
    }
    form.PanelHost().RunCommand(ToolCommandId(0));
    std::string all;
    for (const std::string& line : cut) all += line + "\n";
    EXPECT_TRUE(cut.empty()) << cut.size() << " captions cut:\n" << all;
}

} // namespace
} // namespace kiln
