// Started in Chinese, the Gaussian blur's dialog opens in Chinese from the Filter menu, and once
// it ran, "Last Filter" is named after it in Chinese without its accelerator group.
#include "app/docwindow/mdi_child.h"
#include "app/filterdialogs/filter_gauss_dialog.h"
#include "core/base/config_file.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kiln {
namespace {

// The language is picked up from the settings file, so the constructor writes that file before the
// test calls FormCreate; the base fixture has by then pointed XDG_DATA_HOME at the private folder.
class LastFilterInChineseTest : public MainFormFixture {
protected:
    LastFilterInChineseTest() {
        const std::filesystem::path settings = data.path() / "Tolvex++";
        std::filesystem::create_directories(settings);
        CConfigFile config;
        ConfigSetNum(config, "MainWindow", "LangIndex", 3);
        config.Save(settings / "config.xml");
        InstallRasterServices();
        InstallMangaView();
    }
    ~LastFilterInChineseTest() override { SetSLocale(kLanguageJapanese); }

    QAction* Item(const char* name) const { return form.menuBar()->findChild<QAction*>(name); }
    // Menu text carries its shortcut after a tab, so "X...\tCtrl+N" gives "X..."; text without a
    // tab comes back whole.
    static QString Caption(const QAction* item) { return item->text().section(QLatin1Char('\t'), 0, 0); }
};

TEST_F(LastFilterInChineseTest, TheRepeatEntryTakesTheChineseCaptionOfTheGaussianBlur) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    // Replaces the base fixture's fake windows, and must come before CreateDocument so that the
    // blur gets a real page.
    form.Workspace().SetDocWindowMaker(
        [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
    TNewDocument page;
    page.width = 64;
    page.height = 48;
    form.Workspace().CreateDocument(page);
    ASSERT_NE(form.AC(), nullptr);

    // Emitted by hand, this refreshes the entries as opening the menu would, with no popup to
    // block the test.
    emit Item("FilterItem")->menu()->aboutToShow();
    EXPECT_EQ(Caption(Item("FilterBlurGaussItem")), QStringLiteral("高斯模糊(&G)..."));
    QString title, cancel;
    // Set up before the trigger, which returns only once the dialog is answered; the texts are
    // copied while the dialog still exists.
    WhenDialogOpens<TFormFilterGauss>([&title, &cancel](TFormFilterGauss* d) {
        title = d->windowTitle();
        cancel = d->BitBtnCancel->text();
        d->BitBtnOk->click();
    });
    Item("FilterBlurGaussItem")->trigger();
    EXPECT_EQ(title, QStringLiteral("高斯模糊"));
    EXPECT_EQ(cancel, QStringLiteral("取消"));

    // The repeat entry is renamed when the menu opens, hence the second signal: "(&G)" goes, the
    // dots stay.
    emit Item("FilterItem")->menu()->aboutToShow();
    EXPECT_TRUE(Item("FilterRetryItem")->isEnabled());
    EXPECT_EQ(Caption(Item("FilterRetryItem")), QStringLiteral("高斯模糊..."));
}

} // namespace
} // namespace kiln
