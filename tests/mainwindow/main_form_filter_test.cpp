// The Filter menu in the real main window over a real document: an entry's filter and Ctrl+F,
// which repeats it with the menu closed, after a dialog closed with Cancel too, and only while
// the filter rule allows it; monochrome repeated at once as one undo step each; "Last Filter"
// named after the filter it repeats.
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_data.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kiln {
namespace {

int g_filterMonoRuns = 0;
bool CountingMono(const CFilterInfo*, CImageTile32*) {
    ++g_filterMonoRuns;
    return true;
}

class MainFormFilterTest : public MainFormWithPanelsFixture {
protected:
    MainFormFilterTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        TNewDocument page;
        page.width = 300;
        page.height = 200;
        form.Workspace().CreateDocument(page);
        document = form.ActiveChild();
    }
    ~MainFormFilterTest() override {
        filters.SetMonoFilters(nullptr, nullptr);
        filters.SetExecute(11, nullptr);
        SetSLocale(language);
    }

    QAction* Item(const char* name) const { return form.menuBar()->findChild<QAction*>(name); }
    void Open() const { emit Item("FilterItem")->menu()->aboutToShow(); }
    static QString Caption(const QAction* item) { return item->text().section(QLatin1Char('\t'), 0, 0); }
    void CtrlF() { QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier); }
    std::string NextUndo() const {
        const TUndoData* record = document->Document().History().NextUndo();
        return record ? record->m_label : std::string();
    }

    const int language = SLocale();
    CFilterCommands& filters = form.Commands().Filter();
    TMDIChild* document = nullptr;
};

TEST_F(MainFormFilterTest, CtrlFReopensTheCancelledGaussianBlurWhileTheRuleAllows) {
    ASSERT_NE(document, nullptr);
    int opened = 0;
    filters.SetExecute(11, [&opened] { ++opened; });
    filters.SetExecute(1, nullptr); // as a row whose dialog is not built
    Open();
    EXPECT_TRUE(Item("FilterBlurGaussItem")->isEnabled());
    EXPECT_FALSE(Item("FilterColorLevelItem")->isEnabled());
    EXPECT_FALSE(Item("FilterRetryItem")->isEnabled());
    CtrlF();
    EXPECT_EQ(opened, 0);

    // The fake dialog is closed at once, as with Cancel.
    Item("FilterBlurGaussItem")->trigger();
    EXPECT_EQ(opened, 1);
    Open();
    EXPECT_TRUE(Item("FilterRetryItem")->isEnabled());
    EXPECT_EQ(Caption(Item("FilterRetryItem")), QStringLiteral("Gaussian Blur..."));
    CtrlF();
    EXPECT_EQ(opened, 2);

    document->PageRef().ActiveLayer()->prop.locked = true;
    CtrlF();
    EXPECT_EQ(opened, 2);
    Open();
    EXPECT_FALSE(Item("FilterRetryItem")->isEnabled());
}

TEST_F(MainFormFilterTest, RepeatedMonochromeRunsAtOnceAsOneUndoStepEach) {
    ASSERT_NE(document, nullptr);
    g_filterMonoRuns = 0;
    filters.SetMonoFilters(nullptr, nullptr);
    Open();
    EXPECT_FALSE(Item("FilterColorMonoYItem")->isEnabled());
    filters.SetMonoFilters(CountingMono, CountingMono);
    Open();
    ASSERT_TRUE(Item("FilterColorMonoYItem")->isEnabled());
    Item("FilterColorMonoYItem")->trigger();
    CtrlF();
    EXPECT_EQ(g_filterMonoRuns, 2);
    EXPECT_EQ(filters.RetryCode(), 8);
    EXPECT_EQ(NextUndo(), "Filter (Mono/Y)");
    ASSERT_TRUE(form.Commands().Registry().Run("ActionEditUndo"));
    EXPECT_EQ(NextUndo(), "Filter (Mono/Y)");
    ASSERT_TRUE(form.Commands().Registry().Run("ActionEditUndo"));
    EXPECT_EQ(NextUndo(), "");
}

} // namespace
} // namespace kiln
