// The menus speak the language chosen at start ("LangIndex" 2 English, 3 Chinese, 1 Japanese, 0
// the locale's) from the main window's first showing on.
#include "core/base/config_file.h"
#include "core/text/language_index.h"
#include "main_form_fixture.h"

#include <QAction>

#include <utility>

namespace kiln {
namespace {

class MainFormLanguageTest : public MainFormFixture {
protected:
    // A program starts in the layout's Japanese, whatever a test before this one chose.
    MainFormLanguageTest() { SetSLocale(kLanguageJapanese); }
    ~MainFormLanguageTest() override { SetSLocale(kLanguageJapanese); }
    QString Caption(const char* name) { return form.findChild<QAction*>(QLatin1String(name))->text(); }
    void StartWith(int langIndex) {
        const std::filesystem::path settings = data.path() / "Tolvex++";
        std::filesystem::create_directories(settings);
        CConfigFile config;
        ConfigSetNum(config, "MainWindow", "LangIndex", langIndex);
        config.Save(settings / "config.xml");
        ASSERT_TRUE(form.FormCreate());
        ShowActive();
    }
};

TEST_F(MainFormLanguageTest, EnglishMenusKeepTheirKeys) {
    StartWith(2);
    EXPECT_EQ(Caption("FileItem"), QStringLiteral("&File"));
    EXPECT_EQ(Caption("FileNewItem"), QStringLiteral("&New...\tCtrl+N"));
    EXPECT_EQ(Caption("FilterItem"), QStringLiteral("Fi&lter"));
    // Kept in every language.
    EXPECT_EQ(Caption("ViewZoom100Item"), QStringLiteral("100%"));
}

TEST_F(MainFormLanguageTest, ChineseMenusBracketTheJapaneseKeysAndKeepTheirOddities) {
    StartWith(3);
    EXPECT_EQ(Caption("FileItem"), QStringLiteral("文件(&F)"));
    EXPECT_EQ(Caption("FileNewItem"), QStringLiteral("新建(&N)...\tCtrl+N"));
    EXPECT_EQ(Caption("EditUndoItem"), QStringLiteral("撤销(&Z)\tCtrl+Z"));
    EXPECT_EQ(Caption("FileTabletInitItem"), QStringLiteral("初始化数位板(&I) "));
    EXPECT_EQ(Caption("FilterColorARGBItem"), QStringLiteral("Channel Operation..."));
    EXPECT_EQ(Caption("HelpItem"), QStringLiteral("帮助(&H)"));
    // The language entry reads the same in every language, so that an artist who cannot read
    // the interface finds it; so do the entries no language changes.
    const std::pair<const char*, QString> kept[] = {
        {"HelpLangItem", QStringLiteral("Language")},
        {"HelpLangChineseItem", QStringLiteral("Chinese (Simplified)")},
        {"SnapOffItem", QStringLiteral("Off")},
        {"ViewZoom100Item", QStringLiteral("100%")}};
    for (const auto& [name, text] : kept)
        EXPECT_EQ(Caption(name).section(QLatin1Char('\t'), 0, 0), text) << name;
}

TEST_F(MainFormLanguageTest, JapaneseMenusAsTheLayoutHasThem) {
    StartWith(1);
    EXPECT_EQ(Caption("FileItem"), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Caption("FileQuitItem"), QStringLiteral("終了(&X)"));
    EXPECT_EQ(Caption("HelpItem"), QStringLiteral("ヘルプ(&H)"));
}

} // namespace
} // namespace kiln
