// The menus speak the language chosen at start: "LangIndex" 2 English, 1 Japanese, 0 the locale's.
#include "core/base/config_file.h"
#include "core/text/language_index.h"
#include "main_form_fixture.h"

#include <QAction>

namespace kiln {
namespace {

class MainFormLanguageTest : public MainFormFixture {
protected:
    ~MainFormLanguageTest() override { SetSLocale(kLanguageJapanese); }
    QString Caption(const char* name) { return form.findChild<QAction*>(QLatin1String(name))->text(); }
    void StartWith(int langIndex) {
        const std::filesystem::path settings = data.path() / "Tolvex++";
        std::filesystem::create_directories(settings);
        CConfigFile config;
        ConfigSetNum(config, "MainWindow", "LangIndex", langIndex);
        config.Save(settings / "config.xml");
        ASSERT_TRUE(form.FormCreate());
    }
};

TEST_F(MainFormLanguageTest, EnglishMenusKeepTheirKeys) {
    StartWith(2);
    EXPECT_EQ(Caption("FileItem"), QStringLiteral("&File"));
    EXPECT_EQ(Caption("FileNewItem"), QStringLiteral("&New...\tCtrl+N"));
    EXPECT_EQ(Caption("FilterItem"), QStringLiteral("Fil&ter"));
    // Kept in every language.
    EXPECT_EQ(Caption("ViewZoom100Item"), QStringLiteral("100%"));
}

TEST_F(MainFormLanguageTest, JapaneseMenusAsTheLayoutHasThem) {
    StartWith(1);
    EXPECT_EQ(Caption("FileItem"), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Caption("FileQuitItem"), QStringLiteral("終了(&X)"));
}

} // namespace
} // namespace kiln
